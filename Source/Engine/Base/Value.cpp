#include "Engine/Base/Value.h"

#include <fmt/format.h>

#include <array>
#include <limits>

namespace Axle {
namespace {

constexpr std::array<std::string_view, 11> k_kindNames{"null", "bool",  "int",        "long", "float", "double",
                                                       "text", "bytes", "enumerator", "list", "map"};

std::string_view KindName(Value::Kind kind) {
    return k_kindNames[static_cast<std::size_t>(kind)];
}

const Value& NullValue() {
    static const Value null;
    return null;
}

} // namespace

// ValueMap

ValueMap::ValueMap() = default;
ValueMap::ValueMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        (*this)[entry.first] = entry.second;
    }
}
ValueMap::ValueMap(const ValueMap&) = default;
ValueMap::ValueMap(ValueMap&&) noexcept = default;
ValueMap& ValueMap::operator=(const ValueMap&) = default;
ValueMap& ValueMap::operator=(ValueMap&&) noexcept = default;
ValueMap::~ValueMap() = default;

Value& ValueMap::operator[](std::string_view key) {
    if (Value* found = Find(key)) {
        return *found;
    }
    return m_entries.emplace_back(std::string(key), Value()).second;
}

const Value* ValueMap::Find(std::string_view key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

Value* ValueMap::Find(std::string_view key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
}

bool ValueMap::Remove(std::string_view key) {
    return std::erase_if(m_entries, [key](const Entry& entry) { return entry.first == key; }) > 0;
}

void ValueMap::Append(std::string key, Value value) {
    m_entries.emplace_back(std::move(key), std::move(value));
}

std::size_t ValueMap::size() const {
    return m_entries.size();
}
bool ValueMap::empty() const {
    return m_entries.empty();
}
const ValueMap::Entry* ValueMap::begin() const {
    return m_entries.data();
}
const ValueMap::Entry* ValueMap::end() const {
    return m_entries.data() + m_entries.size();
}
bool ValueMap::operator==(const ValueMap& other) const {
    return m_entries == other.m_entries;
}

// Value

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(std::int32_t value) : m_data(value) {}
Value::Value(std::int64_t value) : m_data(value) {}
Value::Value(float value) : m_data(value) {}
Value::Value(double value) : m_data(value) {}
Value::Value(const char* text) : m_data(std::string(text)) {}
Value::Value(std::string_view text) : m_data(std::string(text)) {}
Value::Value(std::string text) : m_data(std::move(text)) {}
Value::Value(Bytes bytes) : m_data(std::move(bytes)) {}
Value::Value(Enumerator enumerator) : m_data(std::move(enumerator)) {}
Value::Value(ValueList list) : m_data(std::move(list)) {}
Value::Value(ValueMap map) : m_data(std::move(map)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::AsBool() const {
    if (const bool* value = GetIf<bool>()) {
        return *value;
    }
    ThrowNot("a bool");
}

std::int32_t Value::AsInt() const {
    if (const std::int32_t* value = GetIf<std::int32_t>()) {
        return *value;
    }
    if (const std::int64_t* value = GetIf<std::int64_t>()) {
        if (*value >= std::numeric_limits<std::int32_t>::min() && *value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(*value);
        }
        throw ValueError(fmt::format("{} does not fit an int", *value));
    }
    ThrowNot("an int");
}

std::int64_t Value::AsLong() const {
    if (const std::int32_t* value = GetIf<std::int32_t>()) {
        return *value;
    }
    if (const std::int64_t* value = GetIf<std::int64_t>()) {
        return *value;
    }
    ThrowNot("a long");
}

float Value::AsFloat() const {
    return static_cast<float>(AsDouble());
}

double Value::AsDouble() const {
    switch (GetKind()) {
    case Kind::Int: return *GetIf<std::int32_t>();
    case Kind::Long: return static_cast<double>(*GetIf<std::int64_t>());
    case Kind::Float: return *GetIf<float>();
    case Kind::Double: return *GetIf<double>();
    default: ThrowNot("a number");
    }
}

const std::string& Value::AsText() const {
    if (const std::string* text = GetIf<std::string>()) {
        return *text;
    }
    ThrowNot("a text");
}

const ValueList& Value::AsList() const {
    if (const ValueList* list = GetIf<ValueList>()) {
        return *list;
    }
    ThrowNot("a list");
}

ValueList& Value::AsList() {
    return const_cast<ValueList&>(std::as_const(*this).AsList());
}

const ValueMap& Value::AsMap() const {
    if (const ValueMap* map = GetIf<ValueMap>()) {
        return *map;
    }
    ThrowNot("a map");
}

ValueMap& Value::AsMap() {
    return const_cast<ValueMap&>(std::as_const(*this).AsMap());
}

const Value& Value::operator[](std::string_view key) const {
    const ValueMap* map = GetIf<ValueMap>();
    const Value* found = map ? map->Find(key) : nullptr;
    return found ? *found : NullValue();
}

bool Value::operator==(const Value& other) const {
    return m_data == other.m_data;
}

int Value::AsEnumValue(std::span<const EnumEntry> entries) const {
    if (const Enumerator* enumerator = GetIf<Enumerator>()) {
        return enumerator->value;
    }
    if (IsInteger()) {
        return AsInt();
    }
    if (const std::string* name = GetIf<std::string>()) {
        if (const std::optional<int> value = ParseEnum(entries, *name)) {
            return *value;
        }
        std::string names;
        for (const EnumEntry& entry : entries) {
            names += (names.empty() ? "" : ", ") + entry.name;
        }
        throw ValueError(fmt::format("\"{}\" is none of {}", *name, names));
    }
    ThrowNot("an enumerator");
}

void Value::ThrowNot(std::string_view expected) const {
    throw ValueError(fmt::format("Expected {}, found {}", expected, KindName(GetKind())));
}

} // namespace Axle
