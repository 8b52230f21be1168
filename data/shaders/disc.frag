#version 110

// Colours the disc rings. The ring's own colour comes from the fixed-function stage;
// rings further from the eye sink into shadow, and with pattern 1 a soft sheen of
// light sweeps diagonally across the screen, catching every ring it crosses.

uniform float time;
uniform int pattern;

const float NEAR = 0.1;
const float FAR = 1000.0;

// Eye distance from the window depth of the perspective the rings are drawn with.
float eyeDistance(float windowDepth) {
  float ndc = 2.0 * windowDepth - 1.0;
  return 2.0 * NEAR * FAR / (FAR + NEAR - ndc * (FAR - NEAR));
}

void main() {
  vec3 colour = gl_Color.rgb;
  float shade = mix(1.0, 0.6, smoothstep(1.2, 4.0, eyeDistance(gl_FragCoord.z)));
  colour *= shade;

  if (pattern == 1) {
    float wave = 0.5 + 0.5 * sin(dot(gl_FragCoord.xy, vec2(0.0085, 0.0045)) - 2.2 * time);
    float sheen = pow(wave, 8.0);
    colour += sheen * (0.25 + 0.35 * colour);
  }

  gl_FragColor = vec4(colour, gl_Color.a);
}
