// Draws the scene's depth for soft particles: each point's distance in front of the camera, divided by the depth
// camera's far plane, so 0 at the camera and 1 (the white background) at the far plane and beyond.
#tags RenderType=Opaque
#pass
#state cull=back zwrite=on ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat4 u_view;
out float v_depth;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_depth = -(u_view * world).z;
    gl_Position = u_viewProjection * world;
}
#fragment
uniform float _CameraDepthRange;
in float v_depth;
out vec4 o_colour;
void main() { o_colour = vec4(clamp(v_depth / max(_CameraDepthRange, 0.001), 0.0, 1.0), 0.0, 0.0, 1.0); }
