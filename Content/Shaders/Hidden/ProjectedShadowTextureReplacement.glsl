// Draws the shadow casters into the projected shadow texture, seen from the sun: black where a caster is, over the
// camera's white background. The receivers read how dark their point is from this texture.
#tags RenderType=Opaque
#pass
#state cull=off zwrite=on ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0)); }
#fragment
out vec4 o_colour;
void main() { o_colour = vec4(0.0, 0.0, 0.0, 1.0); }
