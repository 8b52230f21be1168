/*
 * Builds closed quad surfaces and appends them to a model with normals. Tube is the common base:
 * it turns a grid of points into shared vertices and quads, and Sweep and Ellipsoid only supply
 * the points. Limb prepares the rings for Sweep by smoothing a few knots and rounding both ends.
 * AddSmooth and AddFlat come last; they check that the surface faces outward and then copy its
 * corners out, so the model itself holds no indices.
 */
#include "Surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Area-weighted normal of a quad (also right for a quad with two coinciding corners).
Vec3 QuadNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  // Half the cross product of the diagonals: for a unit square, (1,1,0) x (-1,1,0) = (0,0,2),
  // halved to length 1, its area.
  return Cross(p2 - p0, p3 - p1) * 0.5;
}

bool AllCoincide(const std::vector<Vec3>& points) {
  for (const Vec3& p : points) {
    // The tolerance absorbs rounding, such as sin(pi) coming out near 1e-16 at the top of an
    // ellipsoid.
    if (Length(p - points[0]) > 1e-9) return false;
  }
  return true;
}

// Sweep direction at ring i, looking past neighbours that share its centre.
Vec3 Direction(const std::vector<Ring>& rings, int i) {
  const int last = static_cast<int>(rings.size()) - 1;
  for (int reach = 1; reach <= last; ++reach) {
    // Clamping makes the difference one-sided at the ends of the sweep and centred elsewhere.
    const Vec3 d = rings[std::min(i + reach, last)].centre - rings[std::max(i - reach, 0)].centre;
    if (Length(d) > 1e-9) return Normalize(d);
  }
  // Reached when no pair of centres differs, as with a single ring; any fixed direction will do.
  return {0, 0, 1};
}

// Signed power keeps the quadrant: |c|^e with the sign of c.
double SignedPow(double c, double e) { return c < 0 ? -std::pow(-c, e) : std::pow(c, e); }

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes. Values 0,
// 1, 2, 3 at t = 0.5 give 1.5.
double CatmullRom(double p0, double p1, double p2, double p3, double t) {
  return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

Ring InterpolateRing(const Ring& r0, const Ring& r1, const Ring& r2, const Ring& r3, double t) {
  auto cr = [t](double a, double b, double c, double d) { return CatmullRom(a, b, c, d, t); };
  Ring r;
  r.centre = {cr(r0.centre.x, r1.centre.x, r2.centre.x, r3.centre.x),
              cr(r0.centre.y, r1.centre.y, r2.centre.y, r3.centre.y),
              cr(r0.centre.z, r1.centre.z, r2.centre.z, r3.centre.z)};
  // Radii must not dip to zero between knots, or the tube would pinch into a pole.
  r.a = std::max(cr(r0.a, r1.a, r2.a, r3.a), 0.25 * std::min(r1.a, r2.a));
  r.b = std::max(cr(r0.b, r1.b, r2.b, r3.b), 0.25 * std::min(r1.b, r2.b));
  return r;
}

// Rings of a rounded end beyond `end`, ordered outward and ending in a pole.
std::vector<Ring> Cap(const Ring& end, Vec3 outward, double capLength) {
  constexpr int kSteps = 2;  // the limbs end only a few pixels wide, even in close-ups
  std::vector<Ring> rings;
  const double radius = 0.5 * (end.a + end.b);
  for (int k = 1; k <= kSteps; ++k) {
    const double angle = 0.5 * kPi * k / kSteps;
    // The last ring gets an exact zero, so all its points coincide and Tube makes it a pole. The
    // ring before it, at 45 degrees, keeps 0.71 of the radii.
    const double shrink = k == kSteps ? 0 : std::cos(angle);
    rings.push_back({end.centre + outward * (capLength * radius * std::sin(angle)), end.a * shrink,
                     end.b * shrink});
  }
  return rings;
}

// Splits each quad into two triangles and sums six times the signed volume they span with the
// origin. On a closed surface the sum is positive when the corners run counter-clockwise seen from
// outside: the cube of side 2 gives 48. An empty surface gives 0 and ends the program too.
void RequireOutward(const Surface& surface) {
  double volume = 0;
  for (const auto& q : surface.quads) {
    const Vec3& p0 = surface.vertices[q[0]];
    volume += Dot(p0, Cross(surface.vertices[q[1]], surface.vertices[q[2]])) +
              Dot(p0, Cross(surface.vertices[q[2]], surface.vertices[q[3]]));
  }
  if (volume <= 0) {
    std::fprintf(stderr, "make-meshes: a part is inside out\n");
    std::exit(1);
  }
}

}  // namespace

Surface Tube(int rows, int cols, const std::function<Vec3(int row, int col)>& point) {
  Surface s;
  std::vector<std::vector<int>> index(rows, std::vector<int>(cols));
  std::vector<bool> pole(rows);
  for (int r = 0; r < rows; ++r) {
    std::vector<Vec3> ring;
    for (int c = 0; c < cols; ++c) ring.push_back(point(r, c));
    pole[r] = AllCoincide(ring);
    for (int c = 0; c < cols; ++c) {
      // A pole stores one vertex, and every column of its row refers to it, so the normals around
      // it gather in one place.
      if (!pole[r] || c == 0) s.vertices.push_back(ring[c]);
      index[r][c] = static_cast<int>(s.vertices.size()) - 1;
    }
  }
  for (int r = 0; r + 1 < rows; ++r) {
    // Between two poles the quads would have no area.
    if (pole[r] && pole[r + 1]) continue;
    for (int c = 0; c < cols; ++c) {
      const int next = (c + 1) % cols;
      // Columns run first, then rows, so the outside is where column direction x row direction
      // points. Next to a pole two corners share an index and the quad is really a triangle.
      s.quads.push_back({index[r][c], index[r][next], index[r + 1][next], index[r + 1][c]});
    }
  }
  return s;
}

Surface Sweep(const std::vector<Ring>& rings, const SweepShape& shape) {
  // Power 2 gives exponent 1, a plain ellipse; a higher power makes the section boxier, and power
  // 1 a diamond.
  const double exponent = 2.0 / shape.power;
  return Tube(static_cast<int>(rings.size()), shape.sides, [&](int row, int col) {
    const Ring& ring = rings[row];
    const Vec3 d = Direction(rings, row);
    // Takes the part of side across the sweep, so side must not run parallel to it. With v = d x
    // u, u x v is d again, which makes the quads face outward.
    const Vec3 u = Normalize(shape.side - d * Dot(shape.side, d));
    const Vec3 v = Cross(d, u);
    const double angle = 2 * kPi * col / shape.sides;
    return ring.centre + u * (ring.a * SignedPow(std::cos(angle), exponent)) +
           v * (ring.b * SignedPow(std::sin(angle), exponent));
  });
}

Surface Ellipsoid(Vec3 centre, Vec3 radii, int bands, int sides) {
  // Rows climb +y and columns turn from +z toward +x, so z x x = y keeps the outside out.
  return Tube(bands + 1, sides, [&](int row, int col) {
    const double polar = kPi * row / bands, azimuth = 2 * kPi * col / sides;
    return centre + Vec3{radii.x * std::sin(polar) * std::sin(azimuth), -radii.y * std::cos(polar),
                         radii.z * std::sin(polar) * std::cos(azimuth)};
  });
}

// Needs at least two knots. Four knots at 2 steps give 7 body rings, and the two caps add 2 each:
// 11 in all.
std::vector<Ring> Limb(const std::vector<Ring>& knots, int stepsPerSpan, double capLength) {
  const int n = static_cast<int>(knots.size());
  auto knot = [&](int i) {
    // The spline needs a neighbour beyond each end, so one is mirrored through the end knot, with
    // the radii held as they are.
    if (i < 0) return Ring{knots[0].centre * 2 - knots[1].centre, knots[0].a, knots[0].b};
    if (i >= n)
      return Ring{knots[n - 1].centre * 2 - knots[n - 2].centre, knots[n - 1].a, knots[n - 1].b};
    return knots[i];
  };
  std::vector<Ring> body;
  for (int k = 0; k + 1 < n; ++k) {
    for (int s = 0; s < stepsPerSpan; ++s) {
      body.push_back(InterpolateRing(knot(k - 1), knot(k), knot(k + 1), knot(k + 2),
                                     static_cast<double>(s) / stepsPerSpan));
    }
  }
  // Each span stops short of its far knot, which the next span supplies; the last knot has no next
  // span.
  body.push_back(knots[n - 1]);

  std::vector<Ring> start =
      Cap(body.front(), Normalize(body[0].centre - body[1].centre), capLength);
  // Cap runs outward to its pole, so the first one is reversed to begin the sweep at the pole.
  std::vector<Ring> rings(start.rbegin(), start.rend());
  rings.insert(rings.end(), body.begin(), body.end());
  const std::vector<Ring> end =
      Cap(body.back(), Normalize(body[body.size() - 1].centre - body[body.size() - 2].centre),
          capLength);
  rings.insert(rings.end(), end.begin(), end.end());
  return rings;
}

void AddSmooth(Model& model, const Surface& surface) {
  RequireOutward(surface);
  std::vector<Vec3> normals = surface.normals;
  if (normals.empty()) {
    normals.assign(surface.vertices.size(), Vec3{});
    for (const auto& q : surface.quads) {
      const Vec3 n = QuadNormal(surface.vertices[q[0]], surface.vertices[q[1]],
                                surface.vertices[q[2]], surface.vertices[q[3]]);
      // The sum weights each face by its area. At a pole each quad is added twice, which leaves
      // the direction unchanged after normalizing.
      for (int i : q) normals[i] += n;
    }
  }
  for (const auto& q : surface.quads) {
    Quad quad;
    for (int k = 0; k < 4; ++k) {
      quad.p[k] = surface.vertices[q[k]];
      quad.n[k] = Normalize(normals[q[k]]);
    }
    model.push_back(quad);
  }
}

void AddFlat(Model& model, const Surface& surface) {
  RequireOutward(surface);
  for (const auto& q : surface.quads) {
    Quad quad;
    for (int k = 0; k < 4; ++k) quad.p[k] = surface.vertices[q[k]];
    const Vec3 n = Normalize(QuadNormal(quad.p[0], quad.p[1], quad.p[2], quad.p[3]));
    // All four corners take the face's own normal, which keeps the edges hard; normals stored in
    // the surface are not used.
    quad.n = {n, n, n, n};
    model.push_back(quad);
  }
}
