/*
 * Registers the menu sound component with the engine.
 */
#include "Code/Game/Audio/FrontEndAudio.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(FrontEndAudio, Component);

} // namespace Axle
