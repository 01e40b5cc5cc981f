#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Value.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Axle::Baker::Detail {

/// Throws ValueError as "path: why".
[[noreturn]] void Refuse(std::string_view path, std::string_view why);

/// Reads a number, a vector or a colour from one value of a recipe; `path` names it in a fault.
float NumberAt(const Value& value, std::string_view path, float least, float most);
Vec2 Vec2At(const Value& value, std::string_view path);
Vec3 Vec3At(const Value& value, std::string_view path);
/// "#rrggbb" and the other forms of Colour::Parse.
Colour ColourAt(const Value& value, std::string_view path);

/// One object of a recipe with the path of keys that leads to it, so that every fault names its field.
class Fields {
public:
    /// Throws when the value is not an object.
    Fields(const Value& value, std::string path);

    const std::string& Path() const { return m_path; }
    const ValueMap& Map() const { return *m_map; }
    std::string PathOf(std::string_view key) const;
    const Value* Find(std::string_view key) const { return m_map->Find(key); }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    /// Refuses a key outside this list, which is most often a misspelt one.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    float Number(std::string_view key, float fallback, float least, float most) const;
    int Whole(std::string_view key, int fallback, int least, int most) const;
    bool Flag(std::string_view key, bool fallback) const;
    Vec2 Vector2(std::string_view key, Vec2 fallback) const;
    Vec3 Vector3(std::string_view key, Vec3 fallback) const;
    Colour ColourOf(std::string_view key, Colour fallback) const;
    std::string Text(std::string_view key, std::string fallback) const;
    /// The value that must be there.
    const Value& Required(std::string_view key) const;
    Fields Object(std::string_view key) const;
    /// The index of the text among the names, refusing any other.
    int Choice(std::string_view key, int fallback, std::span<const std::string_view> names) const;

private:
    const ValueMap* m_map;
    std::string m_path;
};

} // namespace Axle::Baker::Detail
