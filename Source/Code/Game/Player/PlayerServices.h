#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Colour.h"
#include "Engine/Base/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Axle {

/// Where the player's code meets the menus, remote tuning, the elite opponents and the race. Each side hands in its
/// end when it starts; until then the player takes the defaults named below.
namespace PlayerServices {

/// The screen manager's first menu colour; white until one is handed in.
Colour MenuColour();
/// Null forgets the source.
void SetMenuColourSource(std::function<Colour()> source);

/// The remote tuning values that the player reads; without them every read answers its default.
class IRemoteValues {
public:
    virtual ~IRemoteValues() = default;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    /// May throw, as a value that is no whole number does, which ends that tuning pass.
    virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback) const = 0;
};
/// Null when none is handed in. It must outlive its registration.
IRemoteValues* RemoteValues();
void SetRemoteValues(IRemoteValues* values);

/// Where the heartbeat's end of the elite season goes; dropped until the elite opponents take it.
void SetEliteSeasonEnd(DateTime end);
void SetEliteSeasonEndSink(std::function<void(DateTime)> sink);

/// Plays downloaded replay bytes as the player's run; dropped until a level takes them.
void ApplyReplayToPlayer(const Bytes& replay);
void SetReplayReceiver(std::function<void(const Bytes&)> receiver);

} // namespace PlayerServices

} // namespace Axle
