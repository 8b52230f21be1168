#version 110
#extension GL_ARB_texture_rectangle : enable

// The opening's soft glow. Each lit pixel spreads a cool halo: a tight bright core
// and a wide faint bloom. A dim haze drifts behind the grid, so the black bands
// still read as silhouettes when the dots have shrunk to nothing.

uniform sampler2DRect image;  // offscreen picture, pixel coordinates (unit 0)
uniform float time;

const float GOLDEN_ANGLE = 2.39996323;

// Light a tap carries: colour times coverage (the background is alpha 0).
vec3 lightAt(vec2 p) {
  vec4 c = texture2DRect(image, p);
  return c.rgb * c.a;
}

// Cheap per-pixel hash: turns the sparse taps' ghost copies into fine grain.
float hash(vec2 p) {
  return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

// Taps on a golden-angle spiral of the given radius, Gaussian-weighted.
vec3 bloom(vec2 centre, float radius, float spin) {
  vec3 sum = vec3(0.0);
  float total = 0.0;
  for (int i = 0; i < 12; i++) {
    float f = (float(i) + 0.5) / 12.0;
    float r = radius * sqrt(f);
    float a = float(i) * GOLDEN_ANGLE + spin;
    float w = exp(-3.0 * f);
    sum += w * lightAt(centre + r * vec2(cos(a), sin(a)));
    total += w;
  }
  return sum / total;
}

void main() {
  vec2 p = gl_TexCoord[0].xy;
  vec4 base = texture2DRect(image, p);
  float spin = 6.2831853 * hash(floor(p));

  vec3 core = bloom(p, 7.0, spin);
  vec3 wide = bloom(p, 28.0, spin + 1.3);
  // The bloom breathes a little against the dots' own breathing.
  float breath = 0.85 + 0.15 * sin(0.9 * time + 1.0);
  vec3 glow = (1.1 * core + 0.9 * wide) * breath * vec3(0.75, 0.88, 1.0);

  // A slow, very dark blue haze centred on the screen.
  vec2 uv = p / vec2(1280.0, 720.0) - 0.5;
  uv.x *= 1.7777778;
  float haze = 0.07 * exp(-4.0 * dot(uv, uv)) * (0.75 + 0.25 * sin(0.5 * time));
  vec3 behind = haze * vec3(0.35, 0.5, 0.9);

  // Premultiplied: the picture, its glow, and the haze where nothing covers it.
  vec3 light = base.rgb * base.a + glow + behind * (1.0 - base.a);
  float alpha = clamp(max(base.a, max(light.r, max(light.g, light.b))), 0.0, 1.0);
  gl_FragColor = alpha > 0.0 ? vec4(light / alpha, alpha) : vec4(0.0);
}
