#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class AudioListener;

/// Makes sure that something hears the game: adds a listener of its own while no active camera carries one, and
/// removes it again as soon as one does.
class EmergencyAudioListener : public Component {
public:
    bool HasOwnListener() const { return static_cast<bool>(m_listener); }

protected:
    void OnUpdate() override;

private:
    Ref<AudioListener> m_listener;
};

} // namespace Axle
