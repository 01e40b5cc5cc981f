#pragma once

namespace Axle {

class RecordingManager;

/// The player's gameplay recording as the screens see it.
namespace UIRecording {

/// Null without a player.
RecordingManager* Manager();
bool IsEnabled();
/// Whether any recording provider is there to answer; without one, nothing is recorded and nobody calls back.
bool HasProvider();

} // namespace UIRecording
} // namespace Axle
