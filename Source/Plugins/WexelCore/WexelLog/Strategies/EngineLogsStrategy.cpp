#include "Plugins/WexelCore/WexelLog/Strategies/EngineLogsStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Utf8.h"

#include <cstdlib>

namespace Axle {
namespace {

constexpr std::uint32_t k_hashStart = 5381;
constexpr std::uint32_t k_laneMultiplier = 33;
constexpr std::uint32_t k_laneMix = 1566083941;

constexpr std::array<std::string_view, EngineLogsStrategy::k_colourCount> k_palette = {
    "ff0000", "ffff00", "ff8800", "FFD400", "66ff00", "00ff00", "32CD32", "4F8F23", "00ffff", "00EAFF",
    "0095FF", "2242FF", "FF00AA", "CCAAFF", "8F6A23", "B9EDE0", "EDB9B9", "E7E9B9", "B9D7ED", "DCB9ED",
};

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t c : Utf8::ToCodePoints(text)) {
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

/// The object the message is about joins the line, as the console has no place of its own for it.
std::string WithContext(std::string line, const Object* referenceObject) {
    if (referenceObject) {
        line += " (" + ReferenceText(referenceObject) + ")";
    }
    return line;
}

} // namespace

std::int32_t TextHash(std::string_view text) {
    std::uint32_t first = k_hashStart;
    std::uint32_t second = k_hashStart;
    const std::u16string units = ToUtf16(text);
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        std::uint32_t& lane = i % 2 == 0 ? first : second;
        lane = (lane * k_laneMultiplier) ^ units[i];
    }
    return static_cast<std::int32_t>(first + second * k_laneMix);
}

EngineLogsStrategy::EngineLogsStrategy() {
    for (std::size_t i = 0; i < k_colourCount; ++i) {
        kLogColours[i] = k_palette[i];
    }
}

std::string EngineLogsStrategy::FormatLog(std::string_view section, std::string_view logMessage) const {
    if (section.empty()) {
        return std::string(logMessage);
    }
    const std::int32_t index = std::abs(TextHash(section) % static_cast<std::int32_t>(k_colourCount));
    return "<color=#" + kLogColours[static_cast<std::size_t>(index)] + ">[" + std::string(section) + "]</color> " +
           std::string(logMessage);
}

void EngineLogsStrategy::Log(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) {
    if (PassesInfo(m_localLoggingThreshold)) {
        Console::Log(WithContext(FormatLog(logSection, logMessage), referenceObject));
    }
}

void EngineLogsStrategy::LogWarning(std::string_view logSection, std::string_view logMessage,
                                    const Object* referenceObject) {
    if (PassesWarning(m_localLoggingThreshold)) {
        Console::Warning(WithContext(FormatLog(logSection, logMessage), referenceObject));
    }
}

void EngineLogsStrategy::LogError(std::string_view logSection, std::string_view logMessage,
                                  const Object* referenceObject) {
    if (PassesError(m_localLoggingThreshold)) {
        Console::Error(WithContext(FormatLog(logSection, logMessage), referenceObject));
    }
}

void EngineLogsStrategy::LogException(const std::exception& e) {
    if (PassesError(m_localLoggingThreshold)) {
        Console::Exception(e);
    }
}

void EngineLogsStrategy::LogException(std::string_view /*logSection*/, const std::exception& e) {
    LogException(e);
}

} // namespace Axle
