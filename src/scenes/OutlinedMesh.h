#pragma once

class Mesh;

// The space scenes' figures: the mesh filled in the given colour with the lighting the
// caller set, then an unlit black wire of its quads' sides over it. Leaves lighting off
// and line polygon mode.
void DrawOutlinedMesh(const Mesh& mesh, float red, float green, float blue, float alpha);
