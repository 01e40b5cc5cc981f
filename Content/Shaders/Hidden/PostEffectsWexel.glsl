// Utility passes over a full-screen image: 0 copies, 1 shows luminance, 2 the alpha, 3 the red channel, 4 inverts,
// 5 tints by _Color, 6 shows _FinalBlur, 7 shows _ProjectedShadowTexture, 8 shows the main camera's depth from
// _MainDepthTexture, 9 lays _MainTex over _FinalBlur, 10 is the final copy to the screen, and 11 shows the soft
// particles' depth. Both depth textures hold the distance over the camera's range: 0 at the camera, 1 at its far plane.
#tags RenderType=Opaque
#shared vertex
#include "FullScreen.glslinc"
#shared fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 o_colour;
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = texture(_MainTex, v_uv); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { float l = dot(texture(_MainTex, v_uv).rgb, vec3(0.299, 0.587, 0.114)); o_colour = vec4(vec3(l), 1.0); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = vec4(vec3(texture(_MainTex, v_uv).a), 1.0); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = vec4(vec3(texture(_MainTex, v_uv).r), 1.0); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { vec4 c = texture(_MainTex, v_uv); o_colour = vec4(1.0 - c.rgb, c.a); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform vec4 _Color;
void main() { o_colour = texture(_MainTex, v_uv) * _Color; }
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform sampler2D _FinalBlur;
void main() { o_colour = texture(_FinalBlur, v_uv); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform sampler2D _ProjectedShadowTexture;
void main() { o_colour = texture(_ProjectedShadowTexture, v_uv); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform sampler2D _MainDepthTexture;
// Grey from white at the camera towards black at the far plane, falling by about e over each 24th of the range:
// 25 m for the race camera, so the trucks, the track and the ground behind them part clearly.
void main() {
    float d = clamp(texture(_MainDepthTexture, v_uv).r, 0.0, 1.0);
    o_colour = vec4(vec3(pow(1.0 - d, 24.0)), 1.0);
}
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform sampler2D _FinalBlur;
void main() { vec4 c = texture(_MainTex, v_uv); o_colour = vec4(mix(texture(_FinalBlur, v_uv).rgb, c.rgb, c.a), 1.0); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = vec4(texture(_MainTex, v_uv).rgb, 1.0); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform sampler2D _CameraDepthTexture;
// The soft particles' depth, stretched so that the near metres fill the ramp: near is white, far is dark blue.
void main() {
    float d = clamp(texture(_CameraDepthTexture, v_uv).r, 0.0, 1.0);
    float near = pow(1.0 - d, 0.25);
    o_colour = vec4(mix(vec3(0.05, 0.08, 0.3), vec3(1.0), near), 1.0);
}
