#version 110
// The lit colour, fading into the dark far down the tunnel.
varying float eyeDistance;

void main()
{
  float fade = clamp(1.0 - (eyeDistance - 4.0) / 20.0, 0.0, 1.0);
  gl_FragColor = vec4(gl_Color.rgb * fade, gl_Color.a);
}
