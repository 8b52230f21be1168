#version 110
// Burst apart by "explosion" (0 = intact): every face flies off as one piece, the
// distance growing with "explosion" itself, so the burst speeds up as the scene's
// values do. Lit passes use GL's light 0 with the current colour as the material.

uniform float explosion;
// The index of the quad this corner belongs to, which the mesh supplies: gl_VertexID / 4
// is not the same on every driver for GL_QUADS draws.
attribute float face;

// A hash every driver computes alike: whole numbers below 2^24 are exact in any float
// arithmetic, and the modulo takes its quotient half a step away from a whole number,
// beyond any division's rounding ("sin" of large arguments differs between drivers).
float Mod509(float x) { return x - 509.0 * floor((x + 0.5) / 509.0); }
// x^3 mod 509 for a whole number x: a permutation of 0..508 that scatters neighbours.
float Cube(float x) { float m = Mod509(x); return Mod509(Mod509(m * m) * m); }
// 0..1 in 509 steps for a whole-numbered key and a salt.
float Hash(vec3 key, float salt) {
  return Cube(Cube(Cube(Cube(key.x + 101.0) + key.y + 101.0) + key.z + 101.0) + salt + 101.0) / 509.0;
}

// GLSL cannot see whether lighting is on. The scene lights only its grey solid passes
// (0.4 and 0.8); its light-blue wire, black outlines and light-blue-to-white beams are
// drawn with lighting off and keep their own colours.
bool Lit(vec4 color) {
  return color.r == color.g && color.g == color.b && color.r > 0.0 && color.r < 1.0;
}

void main() {
  vec3 n = normalize(gl_Normal);

  vec4 position = gl_Vertex;
  // One random flight per face, named by the quad's index. The heading depends on the
  // face alone: corners that flew along their own smooth normals would spread apart,
  // and the growing faces would soon fill the screen.
  vec3 faceKey = vec3(Mod509(face), floor((face + 0.5) / 509.0), 0.0);
  vec3 heading = vec3(Hash(faceKey, 1.0), Hash(faceKey, 2.0), Hash(faceKey, 3.0)) - 0.5;
  heading = normalize(heading + vec3(1e-4, 0.0, 0.0));
  position.xyz += heading * max(explosion, 0.0) * (0.2 + 0.6 * Hash(faceKey, 0.0));
  gl_Position = gl_ModelViewProjectionMatrix * position;

  vec4 color = gl_Color;
  if (Lit(gl_Color)) {
    vec4 eye = gl_ModelViewMatrix * position;
    vec3 eyeNormal = normalize(gl_NormalMatrix * n);
    vec4 light = gl_LightSource[0].position;
    vec3 toLight = normalize(light.xyz - eye.xyz * light.w);
    float diffuse = max(dot(eyeNormal, toLight), 0.0);
    vec4 shade = gl_LightModel.ambient + gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse;
    color.rgb *= shade.rgb;
  }
  gl_FrontColor = color;
  gl_BackColor = color;
}
