/*
 * Holds the callbacks and the pointer through which the player's code reaches the rest of the
 * game. Each setter replaces the single entry of its kind, and each call forwards to the current
 * entry or falls back when there is none.
 */
#include "Code/Game/Player/PlayerServices.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {

struct Services {
    std::function<Colour()> menuColour;
    // Not owned: nothing here deletes it, and passing null to SetRemoteValues forgets it.
    PlayerServices::IRemoteValues* remoteValues = nullptr;
    std::function<void(DateTime)> eliteSeasonEnd;
    std::function<void(const Bytes&)> replayReceiver;
};

WorldLocal<Services> g_services{};

} // namespace

Colour PlayerServices::MenuColour() {
    return g_services->menuColour ? g_services->menuColour() : k_white;
}

void PlayerServices::SetMenuColourSource(std::function<Colour()> source) {
    g_services->menuColour = std::move(source);
}

PlayerServices::IRemoteValues* PlayerServices::RemoteValues() {
    return g_services->remoteValues;
}

void PlayerServices::SetRemoteValues(IRemoteValues* values) {
    g_services->remoteValues = values;
}

void PlayerServices::SetEliteSeasonEnd(DateTime end) {
    // Calling an empty std::function throws std::bad_function_call, so the time is dropped when no
    // sink is set.
    if (g_services->eliteSeasonEnd) {
        g_services->eliteSeasonEnd(end);
    }
}

void PlayerServices::SetEliteSeasonEndSink(std::function<void(DateTime)> sink) {
    g_services->eliteSeasonEnd = std::move(sink);
}

void PlayerServices::ApplyReplayToPlayer(const Bytes& replay) {
    if (g_services->replayReceiver) {
        g_services->replayReceiver(replay);
    }
}

void PlayerServices::SetReplayReceiver(std::function<void(const Bytes&)> receiver) {
    g_services->replayReceiver = std::move(receiver);
}

} // namespace Axle
