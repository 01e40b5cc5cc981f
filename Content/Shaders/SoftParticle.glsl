// Particles that fade as they near the scene behind them: with soft particles on, the scene's depth from the
// depth pass (_CameraDepthTexture, 0 to 1 over _CameraDepthRange metres) thins each particle over _Softness
// metres in front of whatever it would cut into. DEBUG_SOFT_PARTICLES shows that fade in red.
#tags RenderType=Transparent Queue=3000
#keywords USING_SOFT_PARTICLES DEBUG_SOFT_PARTICLES NO_FOG
#pass
#state blend=alpha cull=off zwrite=off
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat4 u_view;
uniform vec4 _Color;
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_clip;
out float v_depth;
out vec3 v_world;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv = a_uv;
    v_colour = a_colour * _Color;
    v_depth = -(u_view * world).z;
    gl_Position = u_viewProjection * world;
    v_clip = gl_Position.xyw;
}
#fragment
uniform sampler2D _MainTex;
uniform float _Softness;
uniform vec4 u_eye;
uniform vec4 _FogColour;
uniform vec4 _FogParams;
#ifdef USING_SOFT_PARTICLES
uniform sampler2D _CameraDepthTexture;
uniform float _CameraDepthRange;
#endif
in vec2 v_uv;
in vec4 v_colour;
in vec3 v_clip;
in float v_depth;
in vec3 v_world;
out vec4 o_colour;
void main() {
    // A round puff: the quad's corners fall away.
    vec2 centred = v_uv * 2.0 - 1.0;
    float puff = clamp(1.0 - dot(centred, centred), 0.0, 1.0);
    vec4 colour = texture(_MainTex, v_uv) * v_colour;
    colour.a *= puff * puff;
#ifdef USING_SOFT_PARTICLES
    vec2 screen = v_clip.xy / v_clip.z * 0.5 + 0.5;
    float scene = texture(_CameraDepthTexture, screen).r * _CameraDepthRange;
    float fade = clamp((scene - v_depth) / max(_Softness, 0.01), 0.0, 1.0);
#ifdef DEBUG_SOFT_PARTICLES
    colour.rgb = mix(vec3(1.0, 0.0, 0.0), colour.rgb, fade);
#endif
    colour.a *= fade;
#endif
#ifndef NO_FOG
    float fog = clamp((distance(v_world, u_eye.xyz) - _FogParams.x) * _FogParams.y, 0.0, 1.0) * _FogParams.z;
    colour.rgb = mix(colour.rgb, _FogColour.rgb, fog);
#endif
    o_colour = colour;
}
