// Lit with GL's light 0 and the current colour (standing in for the material), and
// burst apart by "explosion" (0 = intact): faces fly outward along their normals.
#extension GL_EXT_gpu_shader4 : enable

uniform float explosion;

float Hash(vec3 p) {
  return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

void main() {
  vec3 n = normalize(gl_Normal);

  // One random value per face, so a face's corners travel together. The quad's index
  // names the face where the driver tells it; otherwise the normal, which a flat face
  // shares among its corners.
#ifdef GL_EXT_gpu_shader4
  vec3 faceKey = vec3(float(gl_VertexID / 4), 0.37, 0.11);
#else
  vec3 faceKey = floor(n * 128.0 + 0.5);
#endif
  float speed = Hash(faceKey);
  float swerve = Hash(faceKey + 1.7) - 0.5;
  vec3 side = normalize(cross(n, vec3(0.48, 0.6, 0.64)) + 1e-4);
  vec3 direction = normalize(n + 0.5 * swerve * side);

  // The flight slows as "explosion" grows: smooth normals fan out, so a face swells
  // with the distance it has flown, and unbounded swelling would flood the screen.
  vec4 position = gl_Vertex;
  position.xyz += direction * log(1.0 + max(explosion, 0.0)) * (0.2 + 0.6 * speed);
  gl_Position = gl_ModelViewProjectionMatrix * position;

  vec4 eye = gl_ModelViewMatrix * position;
  vec3 eyeNormal = normalize(gl_NormalMatrix * n);
  vec4 light = gl_LightSource[0].position;
  vec3 toLight = normalize(light.xyz - eye.xyz * light.w);
  float diffuse = max(dot(eyeNormal, toLight), 0.0);
  vec4 shade = gl_LightModel.ambient + gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse;
  gl_FrontColor = vec4(gl_Color.rgb * shade.rgb, gl_Color.a);
  gl_BackColor = gl_FrontColor;
}
