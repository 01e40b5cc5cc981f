#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The remote-configuration service. The values it serves are the "remote.<Key>" settings. A fetch answers on a
/// later frame; the setting "remoteValues.fetch" makes it succeed, fail or never answer. Activated values are kept
/// in "Services/remotevalues.json" and served from there at the next launch until the next activation. Each call is
/// logged to "Services/remotevalues.jsonl". Main thread only.
namespace Axle::RemoteValues {

enum class FetchStatus { NoFetchYet = 0, Success = 1, Failure = 2, Pending = 3 };
enum class FetchOutcome { Succeeded, Failed, Cancelled };

/// Fetches the values into a store apart from the active ones. `cacheExpirationHours` is accepted and ignored:
/// every fetch asks the server.
void Fetch(int cacheExpirationHours, std::function<void(FetchOutcome)> onComplete);
/// The status of the last fetch that answered.
FetchStatus LastFetchStatus();
/// Makes the fetched values the active ones; the callback hears on a later frame whether anything changed.
void Activate(std::function<void(bool)> onComplete);

/// The active keys in the service's order; nothing before any activation on this install.
std::optional<std::vector<std::string>> Keys();
/// The active value of a key, empty for a key it does not know; nothing before any activation.
std::optional<std::string> Value(const std::string& key);

} // namespace Axle::RemoteValues
