#pragma once

// Screen-aligned draws bracket themselves with these, so the camera of the frame does
// not move them.

// Pushes the projection, set to glOrtho(left, right, bottom, top, -1, 1), then pushes an
// identity modelview.
void PushScreenMatrices(double left, double right, double bottom, double top);

// Pops the projection, then the modelview, leaving GL_MODELVIEW current.
void PopScreenMatrices();
