#version 110
// Passes on the colour the vertex shader computed.
void main()
{
  gl_FragColor = gl_Color;
}
