/*
 * Checks and reads the values of a recipe, and throws with the path of the offending value at the
 * first one that does not fit. The free functions judge a single value; Fields looks a key up in
 * one object and either checks what it finds or returns the caller's fallback when the key is
 * absent. A nested object becomes a new Fields whose path is one key longer, so a fault deep
 * inside still names the whole way to it.
 */
#include "Tools/Baker/Fields.h"

#include <fmt/format.h>

#include <cmath>

namespace Axle::Baker::Detail {
namespace {

// An empty path is the top of the recipe, where the key stands alone without a leading slash: ""
// and "size" give "size", while "outline" and "width" give "outline/width".
std::string Join(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}/{}", path, key);
}

template <int N>
glm::vec<N, float> VectorAt(const Value& value, std::string_view path) {
    if (!value.IsList() || value.AsList().size() != N) {
        Refuse(path, fmt::format("not a list of {} numbers", N));
    }
    glm::vec<N, float> vector{0.0f};
    for (int i = 0; i < N; ++i) {
        // Each element is named by its index, so a fault in the third number of "nodes/0/1" is
        // reported at "nodes/0/1/2".
        vector[i] = NumberAt(value.AsList()[static_cast<std::size_t>(i)], Join(path, std::to_string(i)), -1e4f, 1e4f);
    }
    return vector;
}

} // namespace

void Refuse(std::string_view path, std::string_view why) {
    throw ValueError(fmt::format("{}: {}", path, why));
}

float NumberAt(const Value& value, std::string_view path, float least, float most) {
    if (!value.IsNumber()) {
        Refuse(path, "not a number");
    }
    const double number = value.AsDouble();
    // NaN compares false with both limits, so only the finiteness test stops it. The limits
    // themselves are allowed, and the test runs on the double before it is narrowed to float.
    if (!std::isfinite(number) || number < least || number > most) {
        Refuse(path, fmt::format("{} is outside {} to {}", number, least, most));
    }
    return static_cast<float>(number);
}

Vec2 Vec2At(const Value& value, std::string_view path) {
    return VectorAt<2>(value, path);
}

Vec3 Vec3At(const Value& value, std::string_view path) {
    return VectorAt<3>(value, path);
}

Colour ColourAt(const Value& value, std::string_view path) {
    // A value that is not a text and a text that does not parse both end as an empty optional, so
    // one refusal serves both.
    const std::optional<Colour> colour = value.IsText() ? Colour::Parse(value.AsText()) : std::nullopt;
    if (!colour) {
        Refuse(path, "not a colour such as \"#e84a2c\"");
    }
    return *colour;
}

// Keeps a pointer to the value's map and copies nothing, so the value must outlive this object and
// every Fields made from it by Object.
Fields::Fields(const Value& value, std::string path) : m_path(std::move(path)) {
    if (!value.IsMap()) {
        Refuse(m_path.empty() ? "(top)" : m_path, "not an object");
    }
    m_map = &value.AsMap();
}

std::string Fields::PathOf(std::string_view key) const {
    return Join(m_path, key);
}

// The readers treat an unknown key like an absent one and return their fallback, so without this
// call a misspelt key would go unnoticed.
void Fields::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : *m_map) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            Refuse(PathOf(key), "no such field");
        }
    }
}

// The limits apply to a value found in the recipe; the fallback is returned unchecked.
float Fields::Number(std::string_view key, float fallback, float least, float most) const {
    const Value* value = Find(key);
    return value ? NumberAt(*value, PathOf(key), least, most) : fallback;
}

int Fields::Whole(std::string_view key, int fallback, int least, int most) const {
    const Value* value = Find(key);
    if (!value) {
        return fallback;
    }
    if (!value->IsInteger()) {
        Refuse(PathOf(key), "not a whole number");
    }
    const std::int64_t number = value->AsLong();
    // Compared as 64 bits, before the cast: with limits 0 to 10, 4294967297 is refused here
    // instead of wrapping round to 1. Passing also proves that the number fits an int.
    if (number < least || number > most) {
        Refuse(PathOf(key), fmt::format("{} is outside {} to {}", number, least, most));
    }
    return static_cast<int>(number);
}

bool Fields::Flag(std::string_view key, bool fallback) const {
    const Value* value = Find(key);
    if (value && value->GetKind() != Value::Kind::Bool) {
        Refuse(PathOf(key), "not true or false");
    }
    return value ? value->AsBool() : fallback;
}

Vec2 Fields::Vector2(std::string_view key, Vec2 fallback) const {
    const Value* value = Find(key);
    return value ? Vec2At(*value, PathOf(key)) : fallback;
}

Vec3 Fields::Vector3(std::string_view key, Vec3 fallback) const {
    const Value* value = Find(key);
    return value ? Vec3At(*value, PathOf(key)) : fallback;
}

Colour Fields::ColourOf(std::string_view key, Colour fallback) const {
    const Value* value = Find(key);
    return value ? ColourAt(*value, PathOf(key)) : fallback;
}

std::string Fields::Text(std::string_view key, std::string fallback) const {
    const Value* value = Find(key);
    if (value && !value->IsText()) {
        Refuse(PathOf(key), "not a text");
    }
    return value ? value->AsText() : fallback;
}

const Value& Fields::Required(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) {
        Refuse(PathOf(key), "missing");
    }
    return *value;
}

Fields Fields::Object(std::string_view key) const {
    return Fields(Required(key), PathOf(key));
}

// The result is a position in `names`, so the caller's list must keep the order of whatever the
// index is turned into. A value that is not a text matches no name and gets the same refusal,
// which lists the known names.
int Fields::Choice(std::string_view key, int fallback, std::span<const std::string_view> names) const {
    const Value* value = Find(key);
    if (!value) {
        return fallback;
    }
    int index = 0;
    for (const std::string_view name : names) {
        if (value->IsText() && value->AsText() == name) {
            return index;
        }
        ++index;
    }
    std::string known;
    for (const std::string_view name : names) {
        known += known.empty() ? std::string(name) : ", " + std::string(name);
    }
    Refuse(PathOf(key), fmt::format("not one of {}", known));
}

} // namespace Axle::Baker::Detail
