#pragma once

#include "Engine/Base/Value.h"

namespace Axle {

/// A bad option, setting or content file. Its text is one line that names the culprit.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The program's settings: each one's default, overridden by the user's file and then by the command line.
namespace Settings {

/// Parses the text as the setting's kind. Throws SetupError for an unknown key or a value that does not fit.
void Set(std::string_view key, std::string_view text);
/// Applies a JSON object of keys and values.
void Apply(const ValueMap& values);
void ResetToDefaults();
/// One line for each setting, sorted: key, value and help.
std::string Describe();

namespace Detail {
struct Declaration {
    std::string key;
    Value defaultValue;
    std::string help;
    std::span<const EnumEntry> choices;
    bool secret = false;
};
const Value& Declare(Declaration declaration);
const ValueMap& DeclareFamily(std::string prefix, std::string help);
} // namespace Detail

} // namespace Settings

enum class Secrecy { Shown, Hidden };

/// One setting, declared at namespace scope beside the code that reads it. T is bool, int, float, std::string or an
/// enumeration. The value of a hidden setting is never listed.
///
///     const Setting k_online{"device.online", true, "Whether the device has a network"};   // if (k_online()) ...
template <class T>
class Setting {
public:
    Setting(std::string key, T defaultValue, std::string help, Secrecy secrecy = Secrecy::Shown)
        : m_value(Settings::Detail::Declare(
              {std::move(key), Value(defaultValue), std::move(help), Choices(), secrecy == Secrecy::Hidden})) {}

    T operator()() const {
        if constexpr (Enumeration<T>) {
            return m_value.AsEnum<T>();
        } else {
            return *m_value.GetIf<T>();
        }
    }

private:
    static std::span<const EnumEntry> Choices() {
        if constexpr (Enumeration<T>) {
            return EnumEntries<T>();
        } else {
            return {};
        }
    }

    const Value& m_value;
};

Setting(std::string, const char*, std::string, Secrecy = Secrecy::Shown) -> Setting<std::string>;

/// Text settings that share a prefix, such as "remote.", and may have any name after it.
class SettingFamily {
public:
    SettingFamily(std::string prefix, std::string help)
        : m_values(Settings::Detail::DeclareFamily(std::move(prefix), std::move(help))) {}

    /// The members that were set, by their name after the prefix.
    const ValueMap& operator()() const { return m_values; }

private:
    const ValueMap& m_values;
};

} // namespace Axle
