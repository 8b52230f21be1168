// Turns the sprites' screen-space normals into shiny beads: the normal looks up the
// environment map "envmap" (unit 1), the shade dims it, a highlight is added. The
// offscreen picture (unit 0) is read at pixel coordinates; its alpha is passed on.
#extension GL_ARB_texture_rectangle : enable

uniform sampler2DRect normals;
uniform sampler2D envmap;

void main() {
  vec4 texel = texture2DRect(normals, gl_TexCoord[0].st);
  vec2 nxy = texel.rg * 2.0 - 1.0;
  vec3 n = vec3(nxy, sqrt(max(1.0 - dot(nxy, nxy), 0.0)));
  vec3 env = texture2D(envmap, n.xy * 0.5 + 0.5).rgb;
  float highlight = pow(max(dot(n, vec3(-0.36, 0.48, 0.8)), 0.0), 24.0);
  vec3 color = env * (0.35 + 0.65 * texel.b) + vec3(0.8 * highlight);
  gl_FragColor = vec4(color, texel.a);
}
