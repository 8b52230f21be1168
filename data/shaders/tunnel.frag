#version 110
// The creatures as the vertex stage lit them: white surfaces, black wire.
void main()
{
  gl_FragColor = gl_Color;
}
