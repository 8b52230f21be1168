#version 110
#extension GL_ARB_texture_rectangle : enable

// The disc scene's glow: only the brighter ring colours bloom, each in its own hue,
// so the pale rings shine while the dark rings and the grey cage stay crisp.

uniform sampler2DRect image;  // offscreen picture, pixel coordinates (unit 0)

// Each spiral tap turns the previous direction by the golden angle (2.39996 rad).
const mat2 GOLDEN_TURN = mat2(-0.7373689, 0.6754903, -0.6754903, -0.7373689);
const int TAPS = 6;
const float RADIUS = 12.0;
const float FALLOFF = 0.64;  // weight kept from one tap to the next, outward

// The part of a tap bright enough to bloom, premultiplied by its coverage.
vec3 brightAt(vec2 p) {
  vec4 c = texture2DRect(image, p);
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  return c.rgb * c.a * smoothstep(0.45, 0.95, luma);
}

void main() {
  vec2 p = gl_TexCoord[0].xy;
  vec4 base = texture2DRect(image, p);

  // Nine turns of the spiral interleaved over 3 x 3 pixels: the eye blends them into
  // one kernel of nine times the taps, so each pixel needs only a few.
  vec2 cell = mod(floor(p), 3.0);
  float spin = 0.6981317 * (cell.x + 3.0 * cell.y);
  vec2 dir = vec2(cos(spin), sin(spin));

  vec3 glow = vec3(0.0);
  float total = 0.0;
  float w = 1.0;
  for (int i = 0; i < TAPS; i++) {
    float f = (float(i) + 0.5) / float(TAPS);
    glow += w * brightAt(p + RADIUS * sqrt(f) * dir);
    total += w;
    w *= FALLOFF;
    dir = GOLDEN_TURN * dir;
  }
  glow *= 0.9 / total;

  // Premultiplied: the picture with its glow added as light.
  vec3 light = base.rgb * base.a + glow;
  float alpha = clamp(max(base.a, max(light.r, max(light.g, light.b))), 0.0, 1.0);
  gl_FragColor = alpha > 0.0 ? vec4(light / alpha, alpha) : vec4(0.0);
}
