#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <variant>

namespace Axle {

/// A value that a material or a global gives to a shader's uniform. Colours go as sRGB in a Vec4.
using ShaderValue = std::variant<float, Vec4, Mat4, std::shared_ptr<Texture>>;

/// A shader with its parameters, keywords and textures. An asset shared by the renderers that name it; a renderer
/// that changes its own look takes a copy (Renderer::OwnMaterial), so the others keep theirs.
///
///     { "type": "Material", "shader": "Lit", "colour": "#e84a2c", "textures": { "_MainTex": "Wood" },
///       "floats": { "_Gloss": 0.4 }, "keywords": ["FOG_ON"] }
class Material : public Asset {
public:
    AXLE_FIELDS(m_shader, m_colour, m_floats, m_colours, m_vectors, m_textures, m_keywords, m_renderQueue)

    Material();
    explicit Material(std::shared_ptr<Shader> shader);
    /// A copy with its own parameters and keywords, sharing shader and textures.
    std::shared_ptr<Material> Clone() const;
    /// Magenta and unlit: what draws in place of a shader that is missing or does not compile.
    static const std::shared_ptr<Material>& Error();

    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    /// True when the shader declares the uniform, or the material has a value for it.
    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColour(std::string_view name, Colour colour);
    void SetMatrix(std::string_view name, const Mat4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Vec4> GetVector(std::string_view name) const;
    /// "_Color" answers the colour field.
    std::optional<Colour> GetColour(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    /// The main colour, "_Color" in the shader.
    Colour MainColour() const { return m_colour; }
    void SetMainColour(Colour colour);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& Keywords() const { return m_keywordSet; }

    /// The shader's queue unless one is set here.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    /// Every value by uniform name, the main colour as "_Color".
    const std::map<std::string, ShaderValue, std::less<>>& Values() const { return m_values; }
    /// Changes with every change to values or keywords.
    std::uint32_t Version() const { return m_version; }
    std::uint64_t Serial() const { return m_serial; }

    void OnLoaded() override;

private:
    void Changed() { ++m_version; }

    std::shared_ptr<Shader> m_shader;
    Colour m_colour = k_white;
    std::map<std::string, float> m_floats;
    std::map<std::string, Colour> m_colours;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    std::vector<std::string> m_keywords;
    int m_renderQueue = -1;

    std::map<std::string, ShaderValue, std::less<>> m_values;
    std::set<std::string, std::less<>> m_keywordSet;
    std::uint32_t m_version = 0;
    std::uint64_t m_serial;
};

/// Values and keywords that every material sees unless it sets its own: the fog, the sun, the shadow texture.
namespace ShaderGlobals {

void SetFloat(std::string_view name, float value);
void SetVector(std::string_view name, Vec4 value);
void SetColour(std::string_view name, Colour colour);
void SetMatrix(std::string_view name, const Mat4& value);
void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
std::optional<float> GetFloat(std::string_view name);
std::optional<Vec4> GetVector(std::string_view name);
std::shared_ptr<Texture> GetTexture(std::string_view name);
const std::map<std::string, ShaderValue, std::less<>>& Values();

void EnableKeyword(std::string_view keyword);
void DisableKeyword(std::string_view keyword);
bool IsKeywordEnabled(std::string_view keyword);
const std::set<std::string, std::less<>>& Keywords();
/// Changes with every change to a global.
std::uint32_t Version();

} // namespace ShaderGlobals
} // namespace Axle
