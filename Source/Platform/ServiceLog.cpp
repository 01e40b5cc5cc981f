#include "Platform/ServiceLog.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Axle::ServiceLog {

namespace {
/// Bytes a log may reach before its oldest half is dropped.
constexpr std::size_t k_capBytes = 256 * 1024;

Path ServiceFile(std::string_view service, std::string_view extension) {
    return Application::DataFolder() / "Services" / (std::string(service) + std::string(extension));
}
/// Adds the line with one write at the end of the file. Once the write returns the line is the system's, so a crash
/// of the game loses none; the file is not synced, which would cost a disk flush on every call.
std::error_code AppendLine(const Path& file, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return error;
    }
    const int handle = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) {
        return {errno, std::generic_category()};
    }
    while (!text.empty()) {
        const ssize_t written = ::write(handle, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? std::error_code(errno, std::generic_category())
                                : std::make_error_code(std::errc::no_space_on_device);
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(handle);
    return error;
}

/// Drops the oldest half of a full log, adds the line and replaces the file whole.
std::error_code TrimAndAppend(const Path& file, std::string_view line) {
    std::string text = Files::ReadText(file).value_or("");
    text += line;
    const std::size_t cut = text.find('\n', text.size() - std::min(text.size(), k_capBytes / 2));
    text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
    return Files::Write(file, text);
}

} // namespace

void Append(std::string_view service, std::string_view call, ValueMap details) {
    const Path file = ServiceFile(service, ".jsonl");
    ValueMap line{{"call", Value(call)},
                  {"time", Value(std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count())}};
    for (const auto& [key, value] : details) {
        line.Append(key, value);
    }
    const std::string text = Json::Write(Value(std::move(line))) + "\n";
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const std::error_code error =
        !sizeError && size + text.size() > k_capBytes ? TrimAndAppend(file, text) : AppendLine(file, text);
    if (error) {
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
