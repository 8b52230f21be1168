#version 110
#extension GL_ARB_texture_rectangle : enable
// Outlines what was drawn offscreen in black; "blender" (0..1) fades the outlines in.
uniform sampler2DRect picture;
uniform float blender;

// Brightness plus coverage, so an edge shows against the empty background as well.
float Level(vec2 at)
{
  vec4 c = texture2DRect(picture, at);
  return dot(c.rgb, vec3(0.299, 0.587, 0.114)) + c.a;
}

void main()
{
  vec2 p = gl_TexCoord[0].st;
  // Two-texel steps: the picture is squeezed to the screen without filtering,
  // and a one-texel outline would lose every other line.
  float s = 2.0;
  float tl = Level(p + vec2(-s, s));
  float t = Level(p + vec2(0.0, s));
  float tr = Level(p + vec2(s, s));
  float l = Level(p + vec2(-s, 0.0));
  float r = Level(p + vec2(s, 0.0));
  float bl = Level(p + vec2(-s, -s));
  float b = Level(p + vec2(0.0, -s));
  float br = Level(p + vec2(s, -s));

  // Sobel gradient.
  float gx = (tr + 2.0 * r + br) - (tl + 2.0 * l + bl);
  float gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
  float edge = clamp(0.5 * length(vec2(gx, gy)), 0.0, 1.0) * blender;

  vec4 c = texture2DRect(picture, p);
  gl_FragColor = vec4(c.rgb * (1.0 - edge), max(c.a, edge));
}
