#version 110
// The creature bursting apart: every face travels out along its normal by up to
// "explosion" (0..3), with a ripple running over the body with "time".
uniform float explosion;
uniform float time;

void main()
{
  vec3 n = normalize(gl_Normal);
  // The ripple depends on the normal only, so a flat face moves as one piece.
  float ripple = 1.0 + 0.4 * sin(3.0 * dot(n, vec3(1.7, 2.3, 1.1)) + 2.0 * time);
  vec4 p = gl_Vertex + vec4(0.3 * explosion * ripple * n, 0.0);
  gl_Position = gl_ModelViewProjectionMatrix * p;

  // GL's light 0, with the current colour as the material. GLSL cannot see whether
  // lighting is enabled; the unlit pass is black, which any light leaves black.
  vec3 eyeNormal = normalize(gl_NormalMatrix * n);
  vec4 eyePosition = gl_ModelViewMatrix * p;
  vec4 lightPosition = gl_LightSource[0].position;
  vec3 toLight = normalize(lightPosition.xyz - lightPosition.w * eyePosition.xyz);
  float diffuse = max(dot(eyeNormal, toLight), 0.0);
  vec4 light = gl_LightModel.ambient + gl_LightSource[0].ambient
             + gl_LightSource[0].diffuse * diffuse;
  gl_FrontColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
