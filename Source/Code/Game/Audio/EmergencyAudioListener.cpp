/*
 * Checks on each update whether an enabled camera carries a listener, and adds or destroys its own
 * to match.
 */
#include "Code/Game/Audio/EmergencyAudioListener.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(EmergencyAudioListener, Component);

void EmergencyAudioListener::OnUpdate() {
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        if (camera->Owner().Find<AudioListener>()) {
            if (m_listener) {
                m_listener->Destroy();
                m_listener = {};
            }
            return;
        }
    }
    // The check keeps later updates from adding a second listener while the first is still in
    // place.
    if (!m_listener) {
        m_listener = Owner().Add<AudioListener>();
    }
}

} // namespace Axle
