// Exhaust flames: the model's colours added to the scene, bright toward the axis of the flame and fading at the
// rim as it turns away from the eye, so the tongue reads as glowing gas rather than a solid cone.
#tags RenderType=Transparent Queue=3050
#keywords NO_FOG
#pass
#state blend=add cull=off zwrite=off ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 u_eye;
out vec4 v_colour;
out float v_facing;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_model) * a_normal);
    v_facing = abs(dot(n, normalize(u_eye.xyz - world.xyz)));
    v_colour = a_colour;
    gl_Position = u_viewProjection * world;
}
#fragment
uniform vec4 _Color;
in vec4 v_colour;
in float v_facing;
out vec4 o_colour;
void main() {
    float glow = pow(v_facing, 1.5) * _Color.a;
    o_colour = vec4(v_colour.rgb * _Color.rgb * glow, 1.0);
}
