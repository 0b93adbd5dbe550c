#version 100
precision mediump float;
// The picture where painted, tinted by the colour of the paint: one shaded picture, any brush colour.
// Colours are premultiplied; u_texture is the picture, u_texture1 the mask.
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord) * v_color;
    vec4 paint = texture2D(u_texture1, v_texCoord);
    gl_FragColor = picture * paint;
}
