#include "Platform/ServiceLog.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"

namespace Axle::ServiceLog {

namespace {
/// Bytes a log may reach before its oldest half is dropped.
constexpr std::size_t k_capBytes = 256 * 1024;

Path ServiceFile(std::string_view service, std::string_view extension) {
    return Application::DataFolder() / "Services" / (std::string(service) + std::string(extension));
}
} // namespace

void Append(std::string_view service, std::string_view call, ValueMap details) {
    const Path file = ServiceFile(service, ".jsonl");
    std::string text = Files::ReadText(file).value_or("");
    ValueMap line{{"call", Value(call)},
                  {"time", Value(std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count())}};
    for (const auto& [key, value] : details) {
        line.Append(key, value);
    }
    text += Json::Write(Value(std::move(line))) + "\n";
    if (text.size() > k_capBytes) {
        const std::size_t cut = text.find('\n', text.size() - k_capBytes / 2);
        text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
    }
    if (const std::error_code error = Files::Write(file, text)) {
        Console::Warning("ServiceLog: could not write " + file.string() + ": " + error.message());
    }
}

std::optional<Value> ReadState(std::string_view service) {
    std::optional<Value> saved = Json::TryParse(Files::ReadText(ServiceFile(service, ".json")).value_or(""));
    return saved && saved->IsMap() ? saved : std::nullopt;
}

void WriteState(std::string_view service, const Value& state) {
    if (const std::error_code error = Files::Write(ServiceFile(service, ".json"), Json::Write(state))) {
        Append(service, "storeFailed", {{"error", Value(error.message())}});
    }
}

} // namespace Axle::ServiceLog
