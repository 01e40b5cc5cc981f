#pragma once

#include <filesystem>
#include <string>

namespace Axle {

/// The game's two promotion requests, boot and button, kept across launches in one file of the data folder.
namespace PromotionStartup {

/// Sets the promotion client's player id, creates the client, restores the request cache from `cacheFile` and
/// fetches every request that needs it. An unreadable cache file is logged and replaced by an empty cache.
void Start(const std::string& userId, const std::filesystem::path& cacheFile);
/// Writes the request cache to `cacheFile`; a failure is logged and the game goes on.
void Save(const std::filesystem::path& cacheFile);

} // namespace PromotionStartup

} // namespace Axle
