/*
 * Keeps the values and keywords that shaders are given, per material and globally. Both sides
 * store them in a map of ShaderValue through the shared helpers Put and Find, and raise a version
 * number on a change so that a reader can tell its earlier view is stale. A loaded material first
 * has its authored fields merged into m_values by OnLoaded; from then on the setters work on
 * m_values directly.
 */
#include "Engine/Render/Material.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {
namespace Detail {
std::uint64_t NextSerial();
}
namespace {

constexpr std::string_view k_mainColour = "_Color";

// The transparent comparator lets a string_view be looked up without building a std::string.
struct Globals {
    std::map<std::string, ShaderValue, std::less<>> values;
    std::set<std::string, std::less<>> keywords;
    std::uint32_t version = 0;
};
WorldLocal<Globals> g_globals;

// Gives nothing both for a missing name and for a value of another type: after SetFloat("_Gloss",
// 0.4f), asking for a Vec4 finds the entry but get_if returns null.
template <class T>
std::optional<T> Find(const std::map<std::string, ShaderValue, std::less<>>& values, std::string_view name) {
    const auto found = values.find(name);
    if (found == values.end()) {
        return std::nullopt;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? std::optional<T>(*value) : std::nullopt;
}

// Replaces the whole variant, so a name may change type from one call to the next. The key string
// is built only for a new name.
void Put(std::map<std::string, ShaderValue, std::less<>>& values, std::string_view name, ShaderValue value) {
    if (const auto found = values.find(name); found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(name), std::move(value));
    }
}

} // namespace

// The main colour is in m_values from the start, so a material that was never loaded still
// supplies white.
Material::Material() : m_serial(Detail::NextSerial()) {
    m_values.emplace(std::string(k_mainColour), m_colour.ToVec4());
}

Material::Material(std::shared_ptr<Shader> shader) : Material() {
    m_shader = std::move(shader);
}

// The constructor gives the copy a serial of its own, so it can be told apart from this material.
// m_values is copied and not the authored lists, which brings along what was set after loading.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(m_shader);
    copy->SetName(Name() + " (own)");
    copy->m_colour = m_colour;
    copy->m_renderQueue = m_renderQueue;
    copy->m_values = m_values;
    copy->m_keywordSet = m_keywordSet;
    return copy;
}

// The values stay as they are, including those that the new shader does not declare.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    Changed();
}

bool Material::HasProperty(std::string_view name) const {
    return (m_shader && m_shader->HasProperty(name)) || m_values.contains(name);
}

void Material::SetFloat(std::string_view name, float value) {
    Put(m_values, name, value);
    Changed();
}

void Material::SetVector(std::string_view name, Vec4 value) {
    // The main colour lives in both m_colour and m_values; updating the two together keeps
    // MainColour() in step with what the shader gets.
    if (name == k_mainColour) {
        m_colour = {value.x, value.y, value.z, value.w};
    }
    Put(m_values, name, value);
    Changed();
}

void Material::SetColour(std::string_view name, Colour colour) {
    SetVector(name, colour.ToVec4());
}

void Material::SetMatrix(std::string_view name, const Mat4& value) {
    Put(m_values, name, value);
    Changed();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(m_values, name, std::move(texture));
    Changed();
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    return Find<float>(m_values, name);
}

std::optional<Vec4> Material::GetVector(std::string_view name) const {
    return Find<Vec4>(m_values, name);
}

// Colours are stored as Vec4, so this also answers for a name that was set with SetVector.
std::optional<Colour> Material::GetColour(std::string_view name) const {
    const std::optional<Vec4> value = GetVector(name);
    return value ? std::optional<Colour>(Colour{value->x, value->y, value->z, value->w}) : std::nullopt;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Find<std::shared_ptr<Texture>>(m_values, name).value_or(nullptr);
}

void Material::SetMainColour(Colour colour) {
    SetColour(k_mainColour, colour);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling a keyword that is already on leaves the version alone, which spares readers
    // needless work.
    if (m_keywordSet.emplace(keyword).second) {
        Changed();
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (const auto found = m_keywordSet.find(keyword); found != m_keywordSet.end()) {
        m_keywordSet.erase(found);
        Changed();
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return m_keywordSet.contains(keyword);
}

// Any negative queue means that none is set. With the initial -1 the shader decides, and without a
// shader the answer is 2000.
int Material::RenderQueue() const {
    if (m_renderQueue >= 0) {
        return m_renderQueue;
    }
    return m_shader ? m_shader->RenderQueue() : 2000;
}

void Material::OnLoaded() {
    // The fields as authored become the values that the shader is given.
    m_values.clear();
    // Goes in first, so that an authored "_Color" entry below replaces it.
    m_values.emplace(std::string(k_mainColour), m_colour.ToVec4());
    for (const auto& [name, value] : m_floats) {
        Put(m_values, name, value);
    }
    for (const auto& [name, value] : m_vectors) {
        Put(m_values, name, value);
    }
    for (const auto& [name, value] : m_colours) {
        // Goes through SetColour, unlike the other lists, so that an authored "_Color" also
        // reaches m_colour. For a name in both lists the colour replaces the vector.
        SetColour(name, value);
    }
    for (const auto& [name, value] : m_textures) {
        Put(m_values, name, value);
    }
    // The set drops keywords that were authored twice.
    m_keywordSet = {m_keywords.begin(), m_keywords.end()};
    Changed();
}

namespace ShaderGlobals {

// Every global setter raises the version, even when the value is the same as before.
void SetFloat(std::string_view name, float value) {
    Put(g_globals->values, name, value);
    ++g_globals->version;
}
void SetVector(std::string_view name, Vec4 value) {
    Put(g_globals->values, name, value);
    ++g_globals->version;
}
void SetColour(std::string_view name, Colour colour) {
    SetVector(name, colour.ToVec4());
}
void SetMatrix(std::string_view name, const Mat4& value) {
    Put(g_globals->values, name, value);
    ++g_globals->version;
}
void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(g_globals->values, name, std::move(texture));
    ++g_globals->version;
}
std::optional<float> GetFloat(std::string_view name) {
    return Find<float>(g_globals->values, name);
}
std::optional<Vec4> GetVector(std::string_view name) {
    return Find<Vec4>(g_globals->values, name);
}
std::shared_ptr<Texture> GetTexture(std::string_view name) {
    return Find<std::shared_ptr<Texture>>(g_globals->values, name).value_or(nullptr);
}
// A live reference: later setters show through it, and no copy is made.
const std::map<std::string, ShaderValue, std::less<>>& Values() {
    return g_globals->values;
}
void EnableKeyword(std::string_view keyword) {
    if (g_globals->keywords.emplace(keyword).second) {
        ++g_globals->version;
    }
}
void DisableKeyword(std::string_view keyword) {
    // Only a keyword that was really on counts as a change.
    if (const auto found = g_globals->keywords.find(keyword); found != g_globals->keywords.end()) {
        g_globals->keywords.erase(found);
        ++g_globals->version;
    }
}
bool IsKeywordEnabled(std::string_view keyword) {
    return g_globals->keywords.contains(keyword);
}
const std::set<std::string, std::less<>>& Keywords() {
    return g_globals->keywords;
}
std::uint32_t Version() {
    return g_globals->version;
}

} // namespace ShaderGlobals
} // namespace Axle
