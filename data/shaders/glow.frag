#version 110
#extension GL_ARB_texture_rectangle : enable

// The disc scene's glow: only the brighter ring colours bloom, in their own hue, so
// the pale rings shine while the dark ones and the grey cage stay crisp.

uniform sampler2DRect image;  // offscreen picture, pixel coordinates (unit 0)

const float GOLDEN_ANGLE = 2.39996323;

// The part of a tap bright enough to bloom, premultiplied by its coverage.
vec3 brightAt(vec2 p) {
  vec4 c = texture2DRect(image, p);
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  return c.rgb * c.a * smoothstep(0.45, 0.95, luma);
}

float hash(vec2 p) {
  return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
  vec2 p = gl_TexCoord[0].xy;
  vec4 base = texture2DRect(image, p);

  // Golden-angle spiral, turned per pixel so the few taps give grain, not ghosts.
  float spin = 6.2831853 * hash(floor(p));
  vec3 glow = vec3(0.0);
  float total = 0.0;
  for (int i = 0; i < 14; i++) {
    float f = (float(i) + 0.5) / 14.0;
    float r = 16.0 * sqrt(f);
    float a = float(i) * GOLDEN_ANGLE + spin;
    float w = exp(-2.5 * f);
    glow += w * brightAt(p + r * vec2(cos(a), sin(a)));
    total += w;
  }
  glow *= 0.8 / total;

  // Premultiplied: the picture with its glow added as light.
  vec3 light = base.rgb * base.a + glow;
  float alpha = clamp(max(base.a, max(light.r, max(light.g, light.b))), 0.0, 1.0);
  gl_FragColor = alpha > 0.0 ? vec4(light / alpha, alpha) : vec4(0.0);
}
