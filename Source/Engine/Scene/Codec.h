#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Resources.h"

#include <map>
#include <unordered_map>

// How each type of field is read from content and copied. Readers throw std::exception for a value that won't do.
namespace Axle {

/// Where a value stands in content, for resolving what it names.
struct ReadContext {
    /// The object whose component is being read; null in an asset file.
    SceneObject* object = nullptr;
    /// The roots of the templates that the value was written in, outermost first.
    std::span<SceneObject* const> scopes;

    /// "Name" or "Parent/Name" (the only match in the nearest template that has one), "." (this object), "./Child",
    /// "../Sibling", "/" (this template's root), or "@Name" for another template.
    SceneObject& FindObject(std::string_view reference) const;
    /// The component of the object named; "Name#2" picks its second of the type.
    Component& FindComponent(std::string_view reference, const std::type_info& type,
                             bool (*isWanted)(Component*)) const;
    std::shared_ptr<Asset> ReadAsset(const Value& value, const std::type_info& type) const;
};

/// The originals of a copy in progress and their counterparts.
using CopyMap = std::unordered_map<const Object*, Object*>;

template <class T>
struct Codec;

/// One declared field of one object, with its type erased.
struct Field {
    std::string_view name;
    void* address;
    void (*read)(void* address, const Value& value, const ReadContext& context);
    void (*copy)(void* to, const void* from, const CopyMap& copies);
};

namespace Detail {

template <class T>
void RemapField(T& field, const CopyMap& copies) {
    if constexpr (requires { Codec<T>::Remap(field, copies); }) {
        Codec<T>::Remap(field, copies);
    }
}

template <class T>
void ReadErased(void* address, const Value& value, const ReadContext& context) {
    Codec<T>::Read(*static_cast<T*>(address), value, context);
}

template <class T>
void CopyErased(void* to, const void* from, const CopyMap& copies) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
    RemapField(*static_cast<T*>(to), copies);
}

std::string_view TakeFieldName(std::string_view& names);

struct FieldCollector {
    std::vector<Field>& fields;

    template <class... Members>
    void operator()([[maybe_unused]] std::string_view names, Members&... members) {
        (fields.push_back({TakeFieldName(names), &members, &ReadErased<Members>, &CopyErased<Members>}), ...);
    }
};

/// Reads a map of field names; a list sets the fields in their declared order.
void ReadFields(std::span<const Field> fields, const Value& value, const ReadContext& context);
void ReadFloats(std::span<float> floats, std::size_t least, const Value& value);
/// Rethrows the current exception with this step added to the front of its path.
[[noreturn]] void RethrowAt(std::string_view step);

template <class T>
concept Record = requires(T record, FieldCollector collector) { record.VisitFields(collector); };

template <class T>
concept SelfReading = requires(const Value& value) { T::FromValue(value); };

} // namespace Detail

/// Plain values, records with AXLE_FIELDS, and types with a `static T FromValue(const Value&)`.
template <class T>
struct Codec {
    static void Read(T& field, const Value& value, const ReadContext& context) {
        if constexpr (std::same_as<T, bool>) {
            field = value.AsBool();
        } else if constexpr (std::integral<T>) {
            if (!std::in_range<T>(value.AsLong())) {
                throw ValueError("the number is out of range");
            }
            field = static_cast<T>(value.AsLong());
        } else if constexpr (std::floating_point<T>) {
            field = value == "Infinity" ? std::numeric_limits<T>::infinity() : static_cast<T>(value.AsDouble());
        } else if constexpr (std::same_as<T, std::string>) {
            field = value.AsText();
        } else if constexpr (std::same_as<T, Value> || std::same_as<T, ValueMap>) {
            Assign(field, value);
        } else if constexpr (Enumeration<T>) {
            field = value.AsEnum<T>();
        } else if constexpr (Detail::SelfReading<T>) {
            field = T::FromValue(value);
        } else {
            static_assert(Detail::Record<T>, "Give this type AXLE_FIELDS, a FromValue function or a Codec");
            Detail::ReadFields(FieldsOf(field), value, context);
        }
    }

    static void Remap(T& record, const CopyMap& copies)
        requires Detail::Record<T>
    {
        auto remap = [&](std::string_view, auto&... members) { (Detail::RemapField(members, copies), ...); };
        record.VisitFields(remap);
    }

private:
    static void Assign(Value& field, const Value& value) { field = value; }
    static void Assign(ValueMap& field, const Value& value) { field = value.AsMap(); }

    static std::vector<Field> FieldsOf(T& record) {
        std::vector<Field> fields;
        Detail::FieldCollector collector{fields};
        record.VisitFields(collector);
        return fields;
    }
};

/// A list of numbers, or one number for all. A Vec3 may leave z out.
template <glm::length_t N>
struct Codec<glm::vec<N, float>> {
    static void Read(glm::vec<N, float>& field, const Value& value, const ReadContext&) {
        Detail::ReadFloats({&field.x, N}, N == 3 ? 2 : N, value);
    }
};

/// Euler angles, or one angle about z.
template <>
struct Codec<Quat> {
    static void Read(Quat& field, const Value& value, const ReadContext&);
};

/// As Colour::Parse, or three or four numbers.
template <>
struct Codec<Colour> {
    static void Read(Colour& field, const Value& value, const ReadContext&);
};

/// [x, y, width, height]
template <>
struct Codec<Rect> {
    static void Read(Rect& field, const Value& value, const ReadContext&);
};

template <>
struct Codec<LayerMask> {
    static void Read(LayerMask& field, const Value& value, const ReadContext&);
};

/// See ReadContext::FindObject.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& field, const Value& value, const ReadContext& context) {
        if (value.IsNull()) {
            field = nullptr;
        } else if constexpr (std::same_as<T, SceneObject>) {
            field = context.FindObject(value.AsText());
        } else {
            const auto isWanted = [](Component* component) { return dynamic_cast<T*>(component) != nullptr; };
            field = static_cast<T&>(context.FindComponent(value.AsText(), typeid(T), isWanted));
        }
    }

    static void Remap(Ref<T>& field, const CopyMap& copies) {
        if (const auto copy = copies.find(field.Get()); copy != copies.end()) {
            field = static_cast<T*>(copy->second);
        }
    }
};

/// An asset's name, or its fields written in place. Copies share the asset.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& field, const Value& value, const ReadContext& context) {
        field = value.IsNull() ? nullptr : std::dynamic_pointer_cast<T>(context.ReadAsset(value, typeid(T)));
        if (!field && !value.IsNull()) {
            throw ValueError("the asset is no " + TypeName<T>());
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& field, const Value& value, const ReadContext& context) {
        if (value.IsNull()) {
            field.reset();
        } else {
            Codec<T>::Read(field ? *field : field.emplace(), value, context);
        }
    }

    static void Remap(std::optional<T>& field, const CopyMap& copies) {
        if (field) {
            Detail::RemapField(*field, copies);
        }
    }
};

/// An overriding list replaces the inherited one.
template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& field, const Value& value, const ReadContext& context) {
        field.clear();
        for (const Value& item : value.AsList()) {
            T element{};
            try {
                Codec<T>::Read(element, item, context);
            } catch (const std::exception&) {
                Detail::RethrowAt(std::to_string(field.size()));
            }
            field.push_back(std::move(element));
        }
    }

    static void Remap(std::vector<T>& field, const CopyMap& copies)
        requires(!std::same_as<T, bool>)
    {
        for (T& element : field) {
            Detail::RemapField(element, copies);
        }
    }
};

/// An overriding map adds to the inherited one.
template <class T, class Compare>
struct Codec<std::map<std::string, T, Compare>> {
    static void Read(std::map<std::string, T, Compare>& field, const Value& value, const ReadContext& context) {
        for (const auto& [key, item] : value.AsMap()) {
            try {
                Codec<T>::Read(field[key], item, context);
            } catch (const std::exception&) {
                Detail::RethrowAt(key);
            }
        }
    }

    static void Remap(std::map<std::string, T, Compare>& field, const CopyMap& copies) {
        for (auto& entry : field) {
            Detail::RemapField(entry.second, copies);
        }
    }
};

} // namespace Axle
