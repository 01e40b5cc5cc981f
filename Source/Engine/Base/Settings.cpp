#include "Engine/Base/Settings.h"

#include "Engine/Base/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>

namespace Axle::Settings {
namespace {

struct Entry {
    Detail::Declaration declaration;
    Value value;
};

struct Family {
    std::string prefix;
    std::string help;
    ValueMap values;
};

// Settings are declared during static initialisation, so the registry is built on first use. Deques keep the
// values where they are, for the Setting objects that hold references to them.
struct Registry {
    std::deque<Entry> entries;
    std::map<std::string, Entry*, std::less<>> byKey;
    std::deque<Family> families;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

[[noreturn]] void Refuse(const Entry& entry, std::string_view text, std::string_view expected) {
    if (entry.declaration.secret) {
        throw SetupError(fmt::format("Setting {}: the value is not {}", entry.declaration.key, expected));
    }
    throw SetupError(fmt::format("Setting {}: \"{}\" is not {}", entry.declaration.key, text, expected));
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty() ? std::optional(number) : std::nullopt;
}

std::string ChoiceList(std::span<const EnumEntry> choices) {
    std::string list;
    for (const EnumEntry& choice : choices) {
        list += (list.empty() ? "" : "|") + choice.name;
    }
    return list;
}

Value ParseAs(const Entry& entry, std::string_view text) {
    const Value& model = entry.declaration.defaultValue;
    switch (model.GetKind()) {
    case Value::Kind::Bool:
        if (text == "true" || text == "1") {
            return Value(true);
        }
        if (text == "false" || text == "0") {
            return Value(false);
        }
        Refuse(entry, text, "true or false");
    case Value::Kind::Int:
        if (const auto number = ParseNumber<std::int32_t>(text)) {
            return Value(*number);
        }
        Refuse(entry, text, "a whole number");
    case Value::Kind::Long:
        if (const auto number = ParseNumber<std::int64_t>(text)) {
            return Value(*number);
        }
        Refuse(entry, text, "a whole number");
    case Value::Kind::Float:
        if (const auto number = ParseNumber<float>(text)) {
            return Value(*number);
        }
        Refuse(entry, text, "a number");
    case Value::Kind::Double:
        if (const auto number = ParseNumber<double>(text)) {
            return Value(*number);
        }
        Refuse(entry, text, "a number");
    case Value::Kind::Enumerator:
        if (const auto value = ParseEnum(entry.declaration.choices, text)) {
            const Enumerator& enumerator = *model.GetIf<Enumerator>();
            return Value(Enumerator{enumerator.type, *value, std::string(text)});
        }
        Refuse(entry, text, "one of " + ChoiceList(entry.declaration.choices));
    default: return Value(std::string(text));
    }
}

// A JSON value for the setting: text is parsed as on the command line, other kinds must fit.
Value Convert(const Entry& entry, const Value& value) {
    if (value.IsText()) {
        return ParseAs(entry, value.AsText());
    }
    const Value::Kind kind = entry.declaration.defaultValue.GetKind();
    try {
        switch (kind) {
        case Value::Kind::Bool: return Value(value.AsBool());
        case Value::Kind::Int: return Value(value.AsInt());
        case Value::Kind::Long: return Value(value.AsLong());
        case Value::Kind::Float: return Value(value.AsFloat());
        case Value::Kind::Double: return Value(value.AsDouble());
        default: break;
        }
    } catch (const ValueError&) {
    }
    Refuse(entry, Json::Write(value), "of the setting's kind");
}

Family* FamilyOf(std::string_view key) {
    for (Family& family : TheRegistry().families) {
        if (key.size() > family.prefix.size() && key.starts_with(family.prefix)) {
            return &family;
        }
    }
    return nullptr;
}

std::string Shown(const Value& value) {
    if (const Enumerator* enumerator = value.GetIf<Enumerator>()) {
        return enumerator->name;
    }
    return Json::Write(value);
}

std::string DescribeEntry(const Entry& entry) {
    const Detail::Declaration& declaration = entry.declaration;
    const std::string value = declaration.secret ? "(hidden)" : Shown(entry.value);
    const std::string choices =
        declaration.choices.empty() ? "" : fmt::format(" ({})", ChoiceList(declaration.choices));
    const std::string fallback =
        declaration.secret ? "" : fmt::format(" [default {}]", Shown(declaration.defaultValue));
    return fmt::format("{} = {}{}{}  {}", declaration.key, value, fallback, choices, declaration.help);
}

} // namespace

void Set(std::string_view key, std::string_view text) {
    Registry& registry = TheRegistry();
    if (const auto found = registry.byKey.find(key); found != registry.byKey.end()) {
        found->second->value = ParseAs(*found->second, text);
    } else if (Family* family = FamilyOf(key)) {
        family->values[key.substr(family->prefix.size())] = Value(std::string(text));
    } else {
        throw SetupError(fmt::format("Unknown setting {}", key));
    }
}

void Apply(const ValueMap& values) {
    Registry& registry = TheRegistry();
    for (const auto& [key, value] : values) {
        if (const auto found = registry.byKey.find(key); found != registry.byKey.end()) {
            found->second->value = Convert(*found->second, value);
        } else if (Family* family = FamilyOf(key)) {
            family->values[key.substr(family->prefix.size())] = value.IsText() ? value : Value(Json::Write(value));
        } else {
            throw SetupError(fmt::format("Unknown setting {}", key));
        }
    }
}

void ResetToDefaults() {
    Registry& registry = TheRegistry();
    for (Entry& entry : registry.entries) {
        entry.value = entry.declaration.defaultValue;
    }
    for (Family& family : registry.families) {
        family.values = ValueMap();
    }
}

std::string Describe() {
    std::vector<std::string> lines;
    for (const auto& [key, entry] : TheRegistry().byKey) {
        lines.push_back(DescribeEntry(*entry));
    }
    for (const Family& family : TheRegistry().families) {
        lines.push_back(fmt::format("{}<name> = text  {}", family.prefix, family.help));
        for (const auto& [name, value] : family.values) {
            lines.push_back(fmt::format("{}{} = {}", family.prefix, name, Json::Write(value)));
        }
    }
    std::ranges::sort(lines);
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

namespace Detail {

const Value& Declare(Declaration declaration) {
    Registry& registry = TheRegistry();
    if (const auto found = registry.byKey.find(declaration.key); found != registry.byKey.end()) {
        return found->second->value; // the same setting seen from a second place
    }
    Value initial = declaration.defaultValue;
    Entry& entry = registry.entries.emplace_back(Entry{std::move(declaration), std::move(initial)});
    registry.byKey.emplace(entry.declaration.key, &entry);
    return entry.value;
}

const ValueMap& DeclareFamily(std::string prefix, std::string help) {
    Registry& registry = TheRegistry();
    for (const Family& family : registry.families) {
        if (family.prefix == prefix) {
            return family.values;
        }
    }
    return registry.families.emplace_back(Family{std::move(prefix), std::move(help), {}}).values;
}

} // namespace Detail
} // namespace Axle::Settings
