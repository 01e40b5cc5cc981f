// The look of the scene's solid things: a warm sun, a cool fill from the sky and a warm bounce from the ground,
// occlusion from the vertex colours, a soft rim, and fog toward the horizon. A receiving material (the ground)
// darkens under the trucks' projected shadow, softened over a few texels.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG USING_PROJECTED_SHADOW RECEIVE_PROJECTED_SHADOW
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normalize(transpose(inverse(mat3(u_model))) * a_normal);
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = u_viewProjection * world;
}
#fragment
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Gloss;
uniform vec4 u_eye;
uniform vec4 _SunDirection;
uniform vec4 _SunColour;
uniform vec4 _SkyFill;
uniform vec4 _GroundFill;
uniform vec4 _FogColour;
uniform vec4 _FogParams;
#if defined(USING_PROJECTED_SHADOW) && defined(RECEIVE_PROJECTED_SHADOW)
uniform sampler2D _ProjectedShadowTexture;
uniform mat4 _World2ProjectedShadowCamera;
uniform float _ProjectedShadowOrthographicSize;
#endif
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() {
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(u_eye.xyz - v_world);
    vec3 albedo = _Color.rgb * v_colour.rgb * texture(_MainTex, v_uv).rgb;
    float sun = max(dot(n, _SunDirection.xyz), 0.0);
    // A wrapped falloff keeps the turned-away faces of chunky shapes from going flat.
    float wrapped = clamp((dot(n, _SunDirection.xyz) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(_GroundFill.rgb, _SkyFill.rgb, n.y * 0.5 + 0.5);
    vec3 light = ambient + _SunColour.rgb * mix(wrapped * 0.6, sun, 0.7);
    float occlusion = v_colour.a;
#if defined(USING_PROJECTED_SHADOW) && defined(RECEIVE_PROJECTED_SHADOW)
    // The shadow texture is white where nothing casts; the ground under a truck keeps its sky light.
    vec2 shadowUv = (_World2ProjectedShadowCamera * vec4(v_world, 1.0)).xy * _ProjectedShadowOrthographicSize * 0.5 + 0.5;
    vec2 texel = vec2(1.5 / float(textureSize(_ProjectedShadowTexture, 0).x));
    float lit = 0.25 * (texture(_ProjectedShadowTexture, shadowUv + texel).r +
                        texture(_ProjectedShadowTexture, shadowUv - texel).r +
                        texture(_ProjectedShadowTexture, shadowUv + vec2(texel.x, -texel.y)).r +
                        texture(_ProjectedShadowTexture, shadowUv + vec2(-texel.x, texel.y)).r);
    // Beyond the shadow camera's square nothing is known to cast.
    bool inside = all(greaterThan(shadowUv, vec2(0.0))) && all(lessThan(shadowUv, vec2(1.0)));
    light = mix(ambient * 0.75, light, inside ? lit : 1.0);
#endif
    vec3 colour = albedo * light * occlusion;
    vec3 halfway = normalize(_SunDirection.xyz + toEye);
    colour += _SunColour.rgb * pow(max(dot(n, halfway), 0.0), 48.0) * _Gloss * sun;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    colour += _SkyFill.rgb * rim * 0.18;
#ifndef NO_FOG
    float fog = clamp((distance(v_world, u_eye.xyz) - _FogParams.x) * _FogParams.y, 0.0, 1.0) * _FogParams.z;
    colour = mix(colour, _FogColour.rgb, fog);
#endif
    o_colour = vec4(colour, 1.0);
}
