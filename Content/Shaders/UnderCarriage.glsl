// The under-carriage between the axles: lit as the rest of the truck, with its ends carried by the two axles as they
// ride their springs (UNDERCARRIAGE_LOD_ON), from the axle matrices and heights that its controller publishes.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG UNDERCARRIAGE_LOD_ON UNDERCARRIAGE_LOD_OFF
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat4 _AxleFront;
uniform mat4 _AxleRear;
uniform vec4 _AxleSuspension;
uniform vec4 _AxlePositions;
uniform vec4 _AxleRest;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    vec3 position = a_position;
#ifdef UNDERCARRIAGE_LOD_ON
    // Each end rides with its axle: the axle's movement from rest, blended along the length between the axles'
    // rest places (_AxleRest.x front, .y rear, authored on the material), and tilted side to side by how far each
    // wheel has risen.
    float along = clamp((position.x - _AxleRest.y) / max(_AxleRest.x - _AxleRest.y, 0.001), 0.0, 1.0);
    vec3 front = (_AxleFront * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vec3 rear = (_AxleRear * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float side = clamp(position.z / 1.3 + 0.5, 0.0, 1.0);
    float frontTilt = mix(_AxleSuspension.x, _AxleSuspension.y, side) - 0.5 * (_AxleSuspension.x + _AxleSuspension.y);
    float rearTilt = mix(_AxleSuspension.z, _AxleSuspension.w, side) - 0.5 * (_AxleSuspension.z + _AxleSuspension.w);
    position.yz += mix(rear.yz, front.yz, along);
    position.y -= mix(rearTilt, frontTilt, along);
    position.x += mix(_AxlePositions.y, _AxlePositions.x, along);
#endif
    vec4 world = u_model * vec4(position, 1.0);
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
