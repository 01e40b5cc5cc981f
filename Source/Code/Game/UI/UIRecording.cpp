/*
 * Answers the screens' questions about gameplay recording. The player is looked up anew on each
 * call and nothing is cached, so the answers follow a player that comes or goes.
 */
#include "Code/Game/UI/UIRecording.h"

#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Plugins/WexelBroadcast/WexelBroadcast.h"

namespace Axle::UIRecording {

RecordingManager* Manager() {
    const Ref<Player> player = FindByType<Player>();
    return player ? player->GetRecordingManager() : nullptr;
}

bool IsEnabled() {
    const RecordingManager* recording = Manager();
    return recording && recording->RecordingEnabled();
}

bool HasProvider() {
    // Exists is tested first, so Get is reached only when there is a WexelBroadcast.
    return WexelBroadcast::Exists() && WexelBroadcast::Get()->ProvidersActive() != EBroadcastProvider::k_eNone;
}

} // namespace Axle::UIRecording
