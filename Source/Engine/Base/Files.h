#pragma once

#include "Engine/Base/Bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace Axle {

using Path = std::filesystem::path;

namespace Files {

/// The whole file; nothing when it is missing, unreadable, no regular file or larger than 256 MiB.
std::optional<std::string> ReadText(const Path& path);
std::optional<Bytes> ReadBytes(const Path& path);

/// Replaces the file through a synced temporary file, making its folders, so that a crash or a full disk leaves the
/// old content whole. Only the owner may read it. Every file of the player's is written by this function.
[[nodiscard]] std::error_code Write(const Path& path, ByteView content);
[[nodiscard]] std::error_code Write(const Path& path, std::string_view content);

/// As Write, and the file's former content stays beside it as PreviousCopy(path) until the next write, for a reader
/// to fall back on should the file itself ever be damaged. For the player's progress.
[[nodiscard]] std::error_code WriteKeepingPrevious(const Path& path, std::string_view content);
/// "<name>.previous" beside the file.
Path PreviousCopy(const Path& path);

bool Exists(const Path& path);
/// True when the file is gone afterwards.
bool Remove(const Path& path);

} // namespace Files
} // namespace Axle
