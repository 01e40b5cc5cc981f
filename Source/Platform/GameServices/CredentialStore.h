#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The device's protected storage for credentials: tokens and codes by key, kept across restarts in
/// "Services/credentials.json" in the data folder, a file that only the player's own account may read (mode 0600).
/// Values are never logged: the call log "Services/credentials.jsonl" names keys only. Main thread only.
namespace Axle::CredentialStore {

void Set(std::string_view key, std::string_view value);
/// Nothing for a key that holds no value.
std::optional<std::string> Get(std::string_view key);
void Delete(std::string_view key);

} // namespace Axle::CredentialStore
