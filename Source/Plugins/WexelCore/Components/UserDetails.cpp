/*
 * Records the user id, then passes it to each enabled component that has handlers; setting the
 * same id again notifies them again.
 */
#include "Plugins/WexelCore/Components/UserDetails.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(UserDetails, Component);

void UserDetails::SetId(const std::string& userId) {
    *m_userId = userId;
    // Copied because a handler may enable or disable a component and so alter the shared list
    // during the loop.
    const std::vector<Ref<UserDetails>> listeners = *m_userDetailsListeners;
    for (const Ref<UserDetails>& listener : listeners) {
        if (UserDetails* details = listener.Get(); details && details->OnUserIdUpdated.HasListeners()) {
            details->OnUserIdUpdated(userId);
        }
    }
}

void UserDetails::OnEnable() {
    m_userDetailsListeners->emplace_back(this);
}

void UserDetails::OnDisable() {
    std::erase(*m_userDetailsListeners, Ref<UserDetails>(this));
}

} // namespace Axle
