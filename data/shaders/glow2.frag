#version 110
#extension GL_ARB_texture_rectangle : enable

// The opening's soft glow. Every lit pixel spreads a cool halo: a tight bright core
// and a wide faint bloom that breathes slowly. A dim haze lies behind the grid, so
// the black bands still read as silhouettes when the dots have shrunk to nothing.

uniform sampler2DRect image;  // offscreen picture, pixel coordinates (unit 0)
uniform float time;

// Each spiral tap turns the previous direction by the golden angle (2.39996 rad).
const mat2 GOLDEN_TURN = mat2(-0.7373689, 0.6754903, -0.6754903, -0.7373689);

// Light a pixel carries: colour times coverage (the empty background is alpha 0).
vec3 lightAt(vec2 p) {
  vec4 c = texture2DRect(image, p);
  return c.rgb * c.a;
}

// A hash every driver computes alike: whole numbers below 2^24 are exact in any float
// arithmetic, and the modulo takes its quotient half a step away from a whole number,
// beyond any division's rounding ("sin" of large arguments differs between drivers).
float Mod509(float x) { return x - 509.0 * floor((x + 0.5) / 509.0); }
// x^3 mod 509 for a whole number x: a permutation of 0..508 that scatters neighbours.
float Cube(float x) { float m = Mod509(x); return Mod509(Mod509(m * m) * m); }
// Per-pixel noise in 0..1 for a pixel's whole-numbered place: turns the sparse taps'
// ghost copies into fine grain.
float hash(vec2 p) {
  return Cube(Cube(Cube(p.x + 101.0) + floor((p.x + 0.5) / 509.0) + 101.0) + p.y + 101.0) / 509.0;
}

// Weighted mean light on an equal-area spiral of the given radius.
// Weights fall off along the spiral by `falloff` per tap, roughly a Gaussian.
vec3 bloom(vec2 centre, vec2 dir, float radius, int taps, float falloff) {
  vec3 sum = vec3(0.0);
  float total = 0.0;
  float w = 1.0;
  for (int i = 0; i < taps; i++) {
    float f = (float(i) + 0.5) / float(taps);
    sum += w * lightAt(centre + radius * sqrt(f) * dir);
    total += w;
    w *= falloff;
    dir = GOLDEN_TURN * dir;
  }
  return sum / total;
}

void main() {
  vec2 p = gl_TexCoord[0].xy;
  vec4 base = texture2DRect(image, p);
  float noise = hash(floor(p));
  // Nine spiral turns interleaved over 3 x 3 pixels: the eye blends them into one
  // kernel of nine times the taps, so each pixel needs only a few.
  vec2 cell = mod(floor(p), 3.0);
  float spin = 0.6981317 * (cell.x + 3.0 * cell.y);
  vec2 dir = vec2(cos(spin), sin(spin));

  float breath = 0.8 + 0.2 * sin(0.9 * time + 1.0);
  vec3 core = bloom(p, dir, 6.0, 4, 0.49);
  vec3 wide = bloom(p, vec2(-dir.y, dir.x), 22.0, 8, 0.7225);
  vec3 glow = (0.9 * core + 1.4 * breath * wide) * vec3(0.7, 0.85, 1.0);

  // Dark blue haze centred on the screen, dithered so its faint slope shows no steps.
  vec2 uv = p / vec2(1280.0, 720.0) - 0.5;
  uv.x *= 1.7777778;
  float haze = 0.06 * exp(-3.0 * dot(uv, uv)) * (0.8 + 0.2 * sin(0.5 * time));
  vec3 behind = haze * vec3(0.35, 0.5, 0.9) + (noise - 0.5) / 255.0;

  // Premultiplied: the picture, its glow, and the haze where nothing covers it.
  vec3 light = base.rgb * base.a + glow + behind * (1.0 - base.a);
  light = max(light, 0.0);
  float alpha = clamp(max(base.a, max(light.r, max(light.g, light.b))), 0.0, 1.0);
  gl_FragColor = alpha > 0.0 ? vec4(light / alpha, alpha) : vec4(0.0);
}
