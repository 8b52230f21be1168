#pragma once

class Mesh;

// The space scenes' figures: the mesh filled in the given colour with the lighting the
// caller set, then an unlit black wireframe over it. Leaves lighting off, line polygon
// mode and no polygon offset.
void DrawOutlinedMesh(const Mesh& mesh, float red, float green, float blue, float alpha);
