#include "Plugins/WexelCore/Privacy/UserDetails.h"

#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(UserDetails, Component);

void UserDetails::SetId(const std::string& userId) {
    *g_userId = userId;
    // A listener may switch listeners off while it hears the id, so walk a copy.
    const std::vector<Ref<UserDetails>> listeners = *g_listeners;
    for (const Ref<UserDetails>& listener : listeners) {
        if (UserDetails* details = listener.Get(); details && details->IsRunning()) {
            details->OnUserIdUpdated(userId);
        }
    }
}

void UserDetails::OnEnable() {
    g_listeners->push_back(Ref<UserDetails>(this));
}

void UserDetails::OnDisable() {
    std::erase_if(*g_listeners, [this](const Ref<UserDetails>& listener) { return listener.Get() == this; });
}

} // namespace Axle
