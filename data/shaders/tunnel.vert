#version 110
// The tunnel creatures: swelling along their normals by "explosion" (0..0.3) and
// pulsing in size with "extra" (1 + the loudness of the low spectrum).
uniform float explosion;
uniform float extra;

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
  // Grows with the music but levels off, however loud it gets; 1 in silence.
  float pulse = 1.0 + 0.35 * (1.0 - 1.0 / max(extra, 1.0));
  vec4 p = vec4(gl_Vertex.xyz * pulse + explosion * n, 1.0);
  vec4 eyePosition = gl_ModelViewMatrix * p;
  gl_Position = gl_ProjectionMatrix * WireNudged(eyePosition);

  // GL's light 0, with the current colour as the material: white surfaces, black wire.
  vec3 eyeNormal = normalize(gl_NormalMatrix * n);
  vec4 lightPosition = gl_LightSource[0].position;
  vec3 toLight = normalize(lightPosition.xyz - lightPosition.w * eyePosition.xyz);
  float diffuse = max(dot(eyeNormal, toLight), 0.0);
  vec4 light = gl_LightModel.ambient + gl_LightSource[0].ambient
             + gl_LightSource[0].diffuse * diffuse;
  gl_FrontColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
