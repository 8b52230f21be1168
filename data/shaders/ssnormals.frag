#version 110
// Turns the sprites' screen-space normals into shiny beads: the view ray reflected off
// the normal looks up the latitude-longitude environment map "envmap" (unit 1, wrapping
// around), the point's shade dims it and a highlight is added. The offscreen picture
// (unit 0) is read at pixel coordinates; its alpha is passed on for the alpha test.
#extension GL_ARB_texture_rectangle : enable

uniform sampler2DRect normals;
uniform sampler2D envmap;

const float kPi = 3.14159265;

void main() {
  vec4 texel = texture2DRect(normals, gl_TexCoord[0].st);
  vec2 nxy = texel.rg * 2.0 - 1.0;
  vec3 n = vec3(nxy, sqrt(max(1.0 - dot(nxy, nxy), 0.0)));
  vec3 r = reflect(vec3(0.0, 0.0, -1.0), n);
  // Row 0 of the picture is its top: the sky above, the water below.
  vec2 uv = vec2(atan(r.x, -r.z) / (2.0 * kPi) + 0.5, acos(clamp(r.y, -1.0, 1.0)) / kPi);
  vec3 env = texture2D(envmap, uv).rgb;
  float highlight = pow(max(dot(n, vec3(-0.36, 0.48, 0.8)), 0.0), 24.0);
  vec3 color = env * (0.45 + 0.55 * texel.b) + vec3(0.7 * highlight);
  gl_FragColor = vec4(color, texel.a);
}
