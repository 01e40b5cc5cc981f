/*
 * Holds the source of eight shaders as text and turns it into shared Shader objects on first use.
 * Each source is split by directive lines: tags, passes, fixed state, keywords, then a vertex and
 * a fragment part. A table ties every source to its Builtin value, and BuiltinShader compiles the
 * whole table into one static array that callers index by that value. A soft round texture and the
 * error material are made in the same lazy way and live until the process ends.
 */
#include "Engine/Render/Private/Pipeline.h"

// The engine's plumbing shaders. They live in code so that an error, a copy or a menu still draws when content is
// missing or damaged; everything a scene looks like comes from Content/Shaders.
namespace Axle::Pipeline {
namespace {

// Needs nothing beyond a position and two matrices, so it can stand in for a shader whatever
// textures, colours or other vertex data the material had. The output is a constant opaque
// magenta.
constexpr std::string_view k_error = R"(#tags RenderType=Opaque
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
#fragment
out vec4 o_colour;
void main() { o_colour = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Positions arrive already in clip space, as the corners of Device::DrawFullScreenQuad do, and the
// texture coordinate follows from them: -1 gives 0 and 1 gives 1. With the depth test at always
// and depth writes off, the copy covers the whole target and leaves its depth as it was.
constexpr std::string_view k_copy = R"(#tags RenderType=Opaque
#pass
#state cull=off zwrite=off ztest=always
#vertex
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 o_colour;
void main() { o_colour = texture(_MainTex, v_uv); }
)";

// The sky is drawn after the opaque things at the far plane, so only the pixels they left are shaded.
constexpr std::string_view k_sky = R"(#tags RenderType=Background
#pass
#state cull=off zwrite=off ztest=lequal
#vertex
layout(location = 0) in vec2 a_position;
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
void main() {
    vec4 far = u_inverseViewProjection * vec4(a_position, 1.0, 1.0);
    vec4 near = u_inverseViewProjection * vec4(a_position, -1.0, 1.0);
    v_direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(a_position, 1.0, 1.0);
}
#fragment
uniform vec4 _SkyTop;
uniform vec4 _Horizon;
uniform vec4 _GroundColour;
uniform vec4 _SunDirection;
uniform vec4 _SunColour;
in vec3 v_direction;
out vec4 o_colour;
void main() {
    vec3 d = normalize(v_direction);
    float up = d.y;
    vec3 sky = mix(_Horizon.rgb, _SkyTop.rgb, pow(clamp(up, 0.0, 1.0), 0.6));
    vec3 ground = mix(_Horizon.rgb, _GroundColour.rgb, clamp(-up * 4.0, 0.0, 1.0));
    vec3 colour = up >= 0.0 ? sky : ground;
    float glow = pow(max(dot(d, _SunDirection.xyz), 0.0), 24.0);
    colour += _SunColour.rgb * glow * 0.25;
    o_colour = vec4(colour, 1.0);
}
)";

// Depth is written out as z = w = 1, the far plane, so with lequal the picture passes only where
// the depth is still at its cleared value of 1. A strict less test would reject it everywhere.
// Alpha is forced to 1, whatever the texture holds.
constexpr std::string_view k_backdrop = R"(#tags RenderType=Background
#pass
#state cull=off zwrite=off ztest=lequal
#vertex
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 1.0, 1.0);
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 o_colour;
void main() { o_colour = vec4(texture(_MainTex, v_uv).rgb, 1.0); }
)";

// Output is premultiplied to suit the blend state: the vertex colour (1, 0, 0, 0.5) becomes (0.5,
// 0, 0, 0.5), and a texel is multiplied by its own alpha before tinting. Mode 0 is a plain fill, 1
// a coloured picture, and other values use the red channel as coverage. The mode reaches the
// shader as a float, hence the 0.5 added before truncation.
constexpr std::string_view k_canvas = R"(#tags RenderType=Transparent Queue=4000
#pass
#state blend=premultiplied cull=off zwrite=off ztest=always
#vertex
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_modeSlot;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_colour;
flat out int v_mode;
void main() {
    v_uv = a_uv;
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    v_mode = int(a_modeSlot.x + 0.5);
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
#fragment
uniform sampler2D u_textures[1];
in vec2 v_uv;
in vec4 v_colour;
flat in int v_mode;
out vec4 o_colour;
void main() {
    // The renderer binds the texture of each run of quads to the first slot; a plain fill ignores it.
    vec4 texel = texture(u_textures[0], v_uv);
    if (v_mode == 0) {
        o_colour = v_colour;
    } else if (v_mode == 1) {
        o_colour = vec4(texel.rgb * texel.a, texel.a) * v_colour;
    } else {
        o_colour = v_colour * texel.r;
    }
}
)";

// In _ShadowPlane, x is the plane's height, y the opacity and z the height over which the shadow
// fades. With the sun straight up, a point 2 above the plane moves down 2. Capping light.y at
// -0.05 limits the slide to 20 times the height when the sun is near or below the horizon. The
// 0.004 lift keeps the shadow from fighting with ground at the same height. A point 1 up with z =
// 2 fades to 0.5, and the fade stops at 0.35.
constexpr std::string_view k_shadow = R"(#tags RenderType=Shadow
#pass
#state blend=alpha cull=off zwrite=off ztest=lequal
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 _SunDirection;
uniform vec4 _ShadowPlane;
out float v_height;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    // Slide each point along the sunlight onto the plane y = h; a point below the plane stays where it is.
    vec3 light = -normalize(_SunDirection.xyz);
    float above = max(world.y - _ShadowPlane.x, 0.0);
    v_height = above;
    vec3 onPlane = world.xyz - light * (above / min(light.y, -0.05));
    onPlane.y = _ShadowPlane.x + 0.004;
    gl_Position = u_viewProjection * vec4(onPlane, 1.0);
}
#fragment
uniform vec4 _ShadowPlane;
uniform vec4 _ShadowColour;
in float v_height;
out vec4 o_colour;
void main() {
    float fade = clamp(1.0 - v_height / max(_ShadowPlane.z, 0.01), 0.35, 1.0);
    o_colour = vec4(_ShadowColour.rgb, _ShadowPlane.y * fade);
}
)";

// GLYPHS reads the red channel as coverage instead of the texel as a colour; NO_FOG leaves the fog
// out. _FogParams holds the start distance, the rate per unit and the greatest strength: with (10,
// 0.1, 0.5), a point 15 away gets 5 * 0.1 * 0.5 = 0.25 of the fog colour. Vertex location 1 is not
// read.
constexpr std::string_view k_sprite = R"(#tags RenderType=Transparent Queue=3000
#keywords GLYPHS NO_FOG
#pass
#state blend=alpha cull=off zwrite=off
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 _Color;
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_world;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv = a_uv;
    v_colour = a_colour * _Color;
    gl_Position = u_viewProjection * world;
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 u_eye;
uniform vec4 _FogColour;
uniform vec4 _FogParams;
in vec2 v_uv;
in vec4 v_colour;
in vec3 v_world;
out vec4 o_colour;
void main() {
    vec4 texel = texture(_MainTex, v_uv);
#ifdef GLYPHS
    vec4 colour = vec4(v_colour.rgb, v_colour.a * texel.r);
#else
    vec4 colour = texel * v_colour;
#endif
#ifndef NO_FOG
    float fog = clamp((distance(v_world, u_eye.xyz) - _FogParams.x) * _FogParams.y, 0.0, 1.0) * _FogParams.z;
    colour.rgb = mix(colour.rgb, _FogColour.rgb, fog);
#endif
    o_colour = colour;
}
)";

// A camera's depth texture: each point's distance in front of the camera over "_MainDepthRange" (its far plane).
// Both faces are drawn, as a material may show either; the depth test keeps the nearest.
constexpr std::string_view k_depth = R"(#tags RenderType=Opaque
#pass
#state blend=off cull=off zwrite=on ztest=lequal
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
uniform float _MainDepthRange;
in float v_depth;
out vec4 o_colour;
void main() { o_colour = vec4(clamp(v_depth / max(_MainDepthRange, 0.001), 0.0, 1.0), 0.0, 0.0, 1.0); }
)";

struct Entry {
    // Decides the slot in BuiltinShader's array, so the order of the table's rows does not matter.
    Builtin which;
    std::string_view name;
    std::string_view source;
};
// Each value of `which` must be distinct and below the table's size, because it is used unchecked
// as an index into an array of that size. Raise the 8 together with a new row: too small does not
// compile, and too large leaves a zeroed row that overwrites slot 0 with an empty source.
constexpr std::array<Entry, 8> k_builtins{{
    {Builtin::Error, "Hidden/Error", k_error},
    {Builtin::Copy, "Hidden/Copy", k_copy},
    {Builtin::Sky, "Hidden/Sky", k_sky},
    {Builtin::Canvas, "Hidden/Canvas", k_canvas},
    {Builtin::Shadow, "Hidden/PlanarShadow", k_shadow},
    {Builtin::Sprite, "Sprite", k_sprite},
    {Builtin::Backdrop, "Hidden/Backdrop", k_backdrop},
    {Builtin::Depth, "Hidden/CameraDepth", k_depth},
}};

} // namespace

const std::shared_ptr<Shader>& BuiltinShader(Builtin which) {
    // The first call makes all the shaders, whichever one was asked for; later calls only index
    // the array. The returned reference stays valid because the array is static.
    static const auto shaders = [] {
        std::array<std::shared_ptr<Shader>, k_builtins.size()> made;
        for (const Entry& entry : k_builtins) {
            made[static_cast<std::size_t>(entry.which)] =
                Shader::FromSource(std::string(entry.name), entry.source, "(built in) " + std::string(entry.name));
        }
        return made;
    }();
    return shaders[static_cast<std::size_t>(which)];
}

const std::shared_ptr<Texture>& SoftDisc() {
    static const std::shared_ptr<Texture> disc = [] {
        constexpr int k_size = 64;
        Image image(k_size, k_size, k_clear);
        for (int y = 0; y < k_size; ++y) {
            for (int x = 0; x < k_size; ++x) {
                // Maps the pixel's centre to -1..1 across the image: x = 0 gives 0.5 / 32 - 1 =
                // -0.984 and x = 63 gives 0.984, so the disc is symmetrical.
                const Vec2 d = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / (k_size * 0.5f) - 1.0f;
                // 1 at the centre, falling to 0 at the circle that touches the image's sides; the
                // corners lie outside it and clamp to 0.
                const float edge = Clamp01(1.0f - glm::length(d));
                // A smoothstep of the edge, flat at both ends so that neither the rim nor the
                // centre shows a crease: 0.25 gives 0.156 and 0.5 gives 0.5. The colour stays
                // white throughout and only alpha varies.
                image.Set(x, y, k_white.WithAlpha(edge * edge * (3.0f - 2.0f * edge)));
            }
        }
        return Texture::FromImage(image, true);
    }();
    return disc;
}

} // namespace Axle::Pipeline

namespace Axle {

const std::shared_ptr<Material>& Material::Error() {
    // Every caller shares this one material, so a property set on it shows wherever the error
    // material is drawn.
    static const std::shared_ptr<Material> error = [] {
        auto material = std::make_shared<Material>(Pipeline::BuiltinShader(Pipeline::Builtin::Error));
        material->SetName("Error");
        return material;
    }();
    return error;
}

} // namespace Axle
