/*
 * Describes the device from settings that are read anew on each call, with nothing cached here.
 * Most answers are the setting itself. The locale and the secure id are worked out when their
 * settings are empty: the locale from the environment, the id from a hash of the machine's own id.
 */
#include "Platform/DeviceProfile.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Axle {
namespace {

const Setting k_platform{"device.platform", DevicePlatform::Android, "The platform that the device runs"};
const Setting k_tv{"device.tv", false, "Whether the device is a TV device, driven by a remote or a gamepad"};
const Setting k_tablet{"device.tablet", false, "Whether the device is a tablet"};
const Setting k_online{"device.online", true, "Whether the device has a network"};
const Setting k_locale{"device.locale", "", "The device's language and region, such as pt-BR; empty for the user's"};
const Setting k_secureId{"device.secureId", "", "The platform's secure id of the install; empty for this machine's"};
const Setting k_development{"device.development", false, "Whether this is a development build"};
const Setting k_appIdentifier{"app.identifier", "com.wexel.axlebreak", "The application's identifier in the stores"};

constexpr std::string_view k_fallbackLocale = "en-US";

/// "pt_BR.UTF-8@euro" becomes "pt-BR"; the C locale has no language.
std::string LocaleFromEnvironment() {
    // The order is the usual precedence of these variables: the first one that is set and not
    // empty decides, and the later ones are not looked at.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || *value == '\0') {
            continue;
        }
        std::string_view text = value;
        text = text.substr(0, text.find_first_of(".@"));
        if (text == "C" || text == "POSIX" || text.empty()) {
            // A C locale ends the search instead of passing to the next variable: with LC_ALL=C
            // and LANG=pt_BR the result is the fallback, en-US.
            break;
        }
        std::string locale(text);
        std::ranges::replace(locale, '_', '-');
        return locale;
    }
    return std::string(k_fallbackLocale);
}

// The 64-bit FNV-1a hash, whose multiplication wraps by design. The cast keeps bytes above 127
// from being sign-extended into the upper bits. Any change here gives every machine that relies on
// the hash a new secure id.
std::uint64_t Fnv1a(std::string_view text) {
    constexpr std::uint64_t k_offset = 14695981039346656037ull;
    constexpr std::uint64_t k_prime = 1099511628211ull;
    std::uint64_t hash = k_offset;
    for (const char c : text) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * k_prime;
    }
    return hash;
}

} // namespace

namespace DeviceProfile {

DevicePlatform Platform() {
    return k_platform();
}
bool IsAndroid() {
    return Platform() == DevicePlatform::Android;
}
bool IsIPhone() {
    return Platform() == DevicePlatform::IPhone;
}
bool IsEditor() {
    return Platform() == DevicePlatform::Editor;
}
bool IsTV() {
    return k_tv();
}
bool IsTablet() {
    return k_tablet();
}
bool IsOnline() {
    return k_online();
}
bool IsDevelopmentBuild() {
    return k_development();
}

std::string Locale() {
    const std::string configured = k_locale();
    return configured.empty() ? LocaleFromEnvironment() : configured;
}

std::string AppIdentifier() {
    return k_appIdentifier();
}

std::string SecureId() {
    // A configured id is returned as it stands, neither hashed nor checked for length.
    if (std::string configured = k_secureId(); !configured.empty()) {
        return configured;
    }
    // Stable for the machine, as the platform's id is for an install, without showing the machine's own id.
    const std::string machine = Files::ReadText("/etc/machine-id").value_or("axlebreak");
    // Zero-padding keeps the length at 16 digits, so a hash of 0xab would give "00000000000000ab".
    // Where the machine's file cannot be read, the fixed word is hashed instead.
    return fmt::format("{:016x}", Fnv1a(machine));
}

} // namespace DeviceProfile
} // namespace Axle
