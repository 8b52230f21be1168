#version 110
// Every point arrives as four vertices at one position; texture coordinate 0 holds the
// corner (±1, ±1). The corners are spread by "pointSize" in eye space, so each quad
// faces the screen.
uniform float pointSize;
uniform float time;

varying vec2 corner;
varying vec2 tilt;

void main() {
  vec4 eye = gl_ModelViewMatrix * gl_Vertex;
  eye.xy += gl_MultiTexCoord0.xy * (0.06 * pointSize);
  gl_Position = gl_ProjectionMatrix * eye;

  corner = gl_MultiTexCoord0.xy;
  // Shimmer: the bead's normal wobbles gently, each point in its own phase (red = index).
  float phase = gl_Color.r * 331.0;
  tilt = 0.25 * vec2(sin(1.3 * time + phase), cos(1.7 * time + 0.7 * phase));
  gl_FrontColor = gl_Color;
}
