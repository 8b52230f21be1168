#version 110
// The creature bursting apart: its faces fly out along their normals, each at its own
// speed, by up to "explosion" (0..3), and bob in and out with "time".
uniform float explosion;
uniform float time;
// The index of the quad this corner belongs to, which the mesh supplies, so each face
// flies as one piece (gl_VertexID / 4 is not the same on every driver for GL_QUADS draws).
attribute float face;

// A hash every driver computes alike: whole numbers below 2^24 are exact in any float
// arithmetic, and the modulo takes its quotient half a step away from a whole number,
// beyond any division's rounding ("sin" of large arguments differs between drivers).
float Mod509(float x) { return x - 509.0 * floor((x + 0.5) / 509.0); }
// x^3 mod 509 for a whole number x: a permutation of 0..508 that scatters neighbours.
float Cube(float x) { float m = Mod509(x); return Mod509(Mod509(m * m) * m); }
// 0..1 in 509 steps for a whole-numbered face key and a salt.
float Hash(vec3 key, float salt)
{
  return Cube(Cube(Cube(Cube(key.x + 101.0) + key.y + 101.0) + key.z + 101.0) + salt + 101.0) / 509.0;
}

// The black wire pass is drawn over the same surface: pulled a little toward the eye,
// it wins the depth test instead of breaking into dashes.
vec4 WireNudged(vec4 eyePosition)
{
  float wire = 1.0 - step(0.001, gl_Color.r + gl_Color.g + gl_Color.b);
  return vec4(eyePosition.xyz * (1.0 - 0.003 * wire), eyePosition.w);
}

void main()
{
  vec3 n = normalize(gl_Normal);
  vec3 key = vec3(Mod509(face), floor((face + 0.5) / 509.0), 0.0);
  float speed = 0.4 + 0.6 * Hash(key, 0.0);
  float ripple = 1.0 + 0.3 * sin(2.0 * time + 6.2832 * Hash(key, 1.0));
  vec4 p = gl_Vertex + vec4(0.3 * explosion * speed * ripple * n, 0.0);
  vec4 eyePosition = gl_ModelViewMatrix * p;
  gl_Position = gl_ProjectionMatrix * WireNudged(eyePosition);

  // GL's light 0, with the current colour as the material. GLSL cannot see whether
  // lighting is enabled; the unlit pass is black, which any light leaves black.
  vec3 eyeNormal = normalize(gl_NormalMatrix * n);
  vec4 lightPosition = gl_LightSource[0].position;
  vec3 toLight = normalize(lightPosition.xyz - lightPosition.w * eyePosition.xyz);
  float diffuse = max(dot(eyeNormal, toLight), 0.0);
  vec4 light = gl_LightModel.ambient + gl_LightSource[0].ambient
             + gl_LightSource[0].diffuse * diffuse;
  gl_FrontColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
