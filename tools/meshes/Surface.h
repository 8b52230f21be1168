#pragma once
#include <array>
#include <functional>
#include <vector>

#include "Vec3.h"

// A quad as written to a raw mesh file: corners counter-clockwise seen from outside.
struct Quad {
  std::array<Vec3, 4> p;
  std::array<Vec3, 4> n;
};
using Model = std::vector<Quad>;

// Quads over shared vertices, so smooth normals blend across neighbouring quads.
struct Surface {
  std::vector<Vec3> vertices;
  std::vector<std::array<int, 4>> quads;
  std::vector<Vec3> normals;  // one per vertex; left empty to have them derived from the shape
};

// Closed tube of `rows` rings with `cols` points each, columns wrapping around. A ring whose
// points all coincide becomes one shared vertex, closing that end. The outside is the side
// that (step to next column) x (step to next row) points to.
Surface Tube(int rows, int cols, const std::function<Vec3(int row, int col)>& point);

// One cross-section of a sweep: centre and half-widths along the ring's side and up axes.
struct Ring {
  Vec3 centre;
  double a = 0, b = 0;
};

struct SweepShape {
  int sides = 16;
  double power = 2;       // 2: ellipse; larger: a box with rounded corners
  Vec3 side = {1, 0, 0};  // hint for each ring's side axis, kept off the sweep direction
};

// Tube through the rings in order; rings with zero half-widths become poles.
Surface Sweep(const std::vector<Ring>& rings, const SweepShape& shape);

// Dense rings along a smooth curve through the knots (centres and half-widths
// interpolated), with a rounded cap of length capLength × radius at both ends.
std::vector<Ring> Limb(const std::vector<Ring>& knots, int stepsPerSpan, double capLength = 1);

// Ellipsoid with the given half-axes, `bands` rings from bottom to top and `sides` points each.
Surface Ellipsoid(Vec3 centre, Vec3 radii, int bands, int sides);

// Both add a closed surface and end the program if it is inside out (encloses a negative
// volume): its normals would face inward and light it from behind.
// Adds the surface with per-vertex normals (its own, or area-weighted averages of its quads).
void AddSmooth(Model& model, const Surface& surface);
// Adds the surface with one normal per quad.
void AddFlat(Model& model, const Surface& surface);
