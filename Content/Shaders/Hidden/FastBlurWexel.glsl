// The background's blur, on small textures. Pass 0 downsamples with a box of four bilinear taps; 1 and 2 blur down
// and across with seven gaussian taps spread by twice _Parameter.x texels; 3 and 4 do the same with three wide taps at
// _TapOffset for weaker GPUs; 5 lays the sharp image over the blurred one, _FinalBlur, by the sharp image's alpha.
#tags RenderType=Opaque
#shared vertex
#include "FullScreen.glslinc"
#shared fragment
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
uniform float _TapOffset;
in vec2 v_uv;
out vec4 o_colour;
// Seven taps `step` apart, weighted as a gaussian.
vec4 Gauss7(vec2 step) {
    return texture(_MainTex, v_uv) * 0.2270 +
           (texture(_MainTex, v_uv + step) + texture(_MainTex, v_uv - step)) * 0.1945 +
           (texture(_MainTex, v_uv + 2.0 * step) + texture(_MainTex, v_uv - 2.0 * step)) * 0.1216 +
           (texture(_MainTex, v_uv + 3.0 * step) + texture(_MainTex, v_uv - 3.0 * step)) * 0.0541;
}
// Three taps `step` apart.
vec4 Gauss3(vec2 step) {
    return texture(_MainTex, v_uv) * 0.4 + (texture(_MainTex, v_uv + step) + texture(_MainTex, v_uv - step)) * 0.3;
}
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() {
    vec2 d = _MainTex_TexelSize.xy * 0.5;
    o_colour = 0.25 * (texture(_MainTex, v_uv + vec2(d.x, d.y)) + texture(_MainTex, v_uv + vec2(-d.x, d.y)) +
                       texture(_MainTex, v_uv + vec2(d.x, -d.y)) + texture(_MainTex, v_uv + vec2(-d.x, -d.y)));
}
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = Gauss7(vec2(0.0, _MainTex_TexelSize.y * _Parameter.x * 2.0)); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = Gauss7(vec2(_MainTex_TexelSize.x * _Parameter.x * 2.0, 0.0)); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = Gauss3(vec2(0.0, _MainTex_TexelSize.y * _Parameter.x * _TapOffset)); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
void main() { o_colour = Gauss3(vec2(_MainTex_TexelSize.x * _Parameter.x * _TapOffset, 0.0)); }
#pass
#state cull=off zwrite=off ztest=always
#fragment
uniform sampler2D _FinalBlur;
void main() {
    vec4 sharp = texture(_MainTex, v_uv);
    vec4 blurred = texture(_FinalBlur, v_uv);
    o_colour = vec4(mix(blurred.rgb, sharp.rgb, sharp.a), 1.0);
}
