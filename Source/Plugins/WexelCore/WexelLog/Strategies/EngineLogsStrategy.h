#pragma once

#include "Plugins/WexelCore/WexelLog/Interface/ILoggingProvider.h"

#include <array>
#include <cstdint>

namespace Axle {

/// The hash of a text's UTF-16 units in two interleaved lanes, which gives each log section its colour and each
/// remote message its spam key. Wraps as 32-bit signed arithmetic does.
std::int32_t TextHash(std::string_view text);

/// Writes coloured lines to the engine's console: the section in its own colour, then the message. The hub
/// registers this one itself.
class EngineLogsStrategy : public LoggingProviderBase {
public:
    static constexpr std::size_t k_colourCount = 20;

    EngineLogsStrategy();

    /// The bare message without a section, else "<color=#rrggbb>[section]</color> message".
    std::string FormatLog(std::string_view section, std::string_view logMessage) const;

    void Log(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogWarning(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogError(std::string_view logSection, std::string_view logMessage, const Object* referenceObject) override;
    void LogException(const std::exception& e) override;
    void LogException(std::string_view logSection, const std::exception& e) override;

private:
    std::array<std::string, k_colourCount> kLogColours;
};

} // namespace Axle
