#pragma once

// Every draw that sets its own view brackets itself with these, so it leaves both matrix
// stacks as it found them, with GL_MODELVIEW current.

// Pushes the projection, then the modelview, each loaded with the identity; GL_MODELVIEW
// is current. The caller multiplies in its own projection and view.
void PushScreenMatrices();

// The same, with the projection set to glOrtho(left, right, bottom, top, -1, 1):
// screen-aligned draws that the frame's camera must not move.
void PushScreenMatrices(double left, double right, double bottom, double top);

// Pops the projection, then the modelview, leaving GL_MODELVIEW current.
void PopScreenMatrices();
