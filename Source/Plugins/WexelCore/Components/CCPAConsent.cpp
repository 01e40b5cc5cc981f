/*
 * Stores the player's decision first and then tells the enabled components, so a handler that
 * reads the decision back already sees the new one.
 */
#include "Plugins/WexelCore/Components/CCPAConsent.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(CCPAConsent, Component);

void CCPAConsent::DontLimitDataUse() {
    SetDecision(CCPADecision::DontLimitDataUse);
}

void CCPAConsent::LimitDataUse() {
    SetDecision(CCPADecision::LimitedDataUse);
}

void CCPAConsent::SetDecision(CCPADecision decision) {
    *m_ccpaDecision = decision;
    // Handlers may enable or disable components, which changes the shared list; looping over a
    // copy keeps the iterators valid.
    const std::vector<Ref<CCPAConsent>> listeners = *m_consentListeners;
    for (const Ref<CCPAConsent>& listener : listeners) {
        if (CCPAConsent* consent = listener.Get(); consent && consent->CCPAConsentUpdated.HasListeners()) {
            consent->CCPAConsentUpdated(decision);
        }
    }
}

void CCPAConsent::OnEnable() {
    m_consentListeners->emplace_back(this);
}

void CCPAConsent::OnDisable() {
    std::erase(*m_consentListeners, Ref<CCPAConsent>(this));
}

} // namespace Axle
