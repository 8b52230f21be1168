#version 110
#extension GL_ARB_texture_rectangle : enable
// Two tinted copies of the offscreen picture, shifted apart by a few pixels.
uniform sampler2DRect picture;
uniform vec3 color0;
uniform vec3 color1;
uniform vec2 offset0;  // pixels
uniform vec2 offset1;  // pixels
uniform float time;    // seconds

void main()
{
  vec2 p = gl_TexCoord[0].st;
  vec4 a = texture2DRect(picture, p + offset0);
  vec4 b = texture2DRect(picture, p + offset1);

  // A faint, fast flicker, like an old screen.
  float flicker = 0.96 + 0.04 * sin(61.0 * time) * sin(17.0 * time);

  vec3 rgb = (color0 * a.rgb + color1 * b.rgb) * flicker;
  // Alpha 0 where neither copy covers anything, so the backdrop shows there.
  gl_FragColor = vec4(rgb, max(a.a, b.a));
}
