#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Names.h"

#include <initializer_list>
#include <stdexcept>
#include <variant>

namespace Axle {

class Value;
using ValueList = std::vector<Value>;

/// Raised when a Value is read as a kind that it is not.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An enumerator that remembers its enumeration.
struct Enumerator {
    const std::type_info* type;
    int value;
    std::string name;

    bool operator==(const Enumerator& other) const { return *type == *other.type && value == other.value; }
};

/// A map from text to Value that keeps the order of insertion.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    ValueMap();
    ValueMap(std::initializer_list<Entry> entries);
    ValueMap(const ValueMap&);
    ValueMap(ValueMap&&) noexcept;
    ValueMap& operator=(const ValueMap&);
    ValueMap& operator=(ValueMap&&) noexcept;
    ~ValueMap();

    /// The key's value, added as null at the end when the key is new.
    Value& operator[](std::string_view key);
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);
    /// Adds an entry without looking for an earlier one, for callers that know the key to be new.
    void Append(std::string key, Value value);

    std::size_t size() const;
    bool empty() const;
    const Entry* begin() const;
    const Entry* end() const;
    bool operator==(const ValueMap& other) const;

private:
    std::vector<Entry> m_entries;
};

/// A dynamically typed value: a payload, a parsed document, a message's argument. Kinds never blur: 1, 1L, 1.0f,
/// 1.0 and "1" all differ. Write `Value(list)`, not `Value{list}`.
class Value {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, Text, Bytes, Enumerator, List, Map };

    Value();
    Value(std::nullptr_t);
    Value(std::same_as<bool> auto value) : m_data(value) {}
    Value(std::int32_t value);
    Value(std::int64_t value);
    Value(float value);
    Value(double value);
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    Value(Bytes bytes);
    Value(Enumerator enumerator);
    Value(ValueList list);
    Value(ValueMap map);
    template <Enumeration E>
    Value(E value) : Value(Enumerator{&typeid(E), static_cast<int>(value), EnumName(value)}) {}
    /// An absent optional is null.
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind GetKind() const { return static_cast<Kind>(m_data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsInteger() const { return GetKind() == Kind::Int || GetKind() == Kind::Long; }
    bool IsNumber() const { return IsInteger() || GetKind() == Kind::Float || GetKind() == Kind::Double; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    /// The content when it is exactly a T, else null.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&m_data);
    }

    // These throw ValueError for another kind. Integers must fit; any number reads as a float or a double.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const ValueList& AsList() const;
    ValueList& AsList();
    const ValueMap& AsMap() const;
    ValueMap& AsMap();

    /// Reads an enumerator, its number or its name.
    template <Enumeration E>
    E AsEnum() const {
        return static_cast<E>(AsEnumValue(EnumEntries<E>()));
    }

    /// The key's value; null when the key is missing or this is no map, so that look-ups can be chained.
    const Value& operator[](std::string_view key) const;

    bool operator==(const Value& other) const;

private:
    int AsEnumValue(std::span<const EnumEntry> entries) const;
    [[noreturn]] void ThrowNot(std::string_view expected) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Bytes, Enumerator,
                 ValueList, ValueMap>
        m_data;
};

} // namespace Axle
