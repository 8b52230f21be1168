#version 110
// Round sprite that writes its normal: red and green hold the normal's x and y (mapped to
// 0..1), blue the point's shade, alpha 1 inside the disc and 0 outside for the alpha test.
varying vec2 corner;
varying vec2 tilt;

void main() {
  float r2 = dot(corner, corner);
  if (r2 > 1.0) {
    gl_FragColor = vec4(0.0);
    return;
  }
  vec3 normal = normalize(vec3(corner + tilt, sqrt(1.0 - r2)));
  gl_FragColor = vec4(normal.xy * 0.5 + 0.5, gl_Color.g, 1.0);
}
