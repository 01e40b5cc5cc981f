#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(ConsentManager, Component);

void ConsentManager::OnCreate() {
    SetInstance();
}

bool ConsentManager::IsPlayerAgeRestricted() {
    if (!Exists()) {
        return false;
    }
    const IAgeRestrictions* rules = Get()->AgeRestrictions();
    return rules && rules->IsAgeRestricted();
}

} // namespace Axle
