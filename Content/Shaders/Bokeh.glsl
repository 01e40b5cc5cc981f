// A bokeh highlight: a soft-edged disc with a brighter rim, in its vertex colour, added to what lies behind it.
#tags RenderType=Transparent Queue=3100
#keywords NO_FOG
#pass
#state blend=add cull=off zwrite=off ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv * 2.0 - 1.0;
    v_colour = a_colour;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() {
    float r = length(v_uv);
    // Faint in the middle and a little brighter at the rim, with a soft edge: added over a bright sky, more than a
    // quarter of full light would burn out into a flat white disc.
    float disc = 1.0 - smoothstep(0.7, 1.0, r);
    float rim = smoothstep(0.45, 0.9, r) * disc;
    float glow = disc * (0.13 + 0.17 * rim);
    o_colour = vec4(v_colour.rgb * _Color.rgb * glow * v_colour.a * _Color.a, 1.0);
}
