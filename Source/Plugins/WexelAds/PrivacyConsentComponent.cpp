/*
 * Saves the launch count, raises the consent event when it is due, and hands the player's later
 * answer to the advert facade, dropping it if none exists.
 */
#include "Plugins/WexelAds/PrivacyConsentComponent.h"

#include "Engine/Scene/Register.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <string>

namespace Axle {

AXLE_REGISTER(PrivacyConsentComponent, Component);
AXLE_REGISTER(GooglePlayReview, Component);

namespace {

void SetFacadeConsent(WexelAds::GDPRConsent consent) {
    if (WexelAds::Exists()) {
        WexelAds::Get()->SetGDPRConsent(consent);
    }
}

} // namespace

void PrivacyConsentComponent::OnCreate() {
    const std::string key(k_numSessionsKey);
    // A missing key reads as 0, so the first launch gives 1 and stays quiet under the default
    // threshold of 2; the second gives 2 and asks.
    m_currentSession = WexelPlayerPrefs::GetInt(key, 0, true) + 1;
    WexelPlayerPrefs::SetInt(key, m_currentSession, true);
    if (CanAskForConsent() && AskForConsent().HasListeners()) {
        AskForConsent()();
    }
}

void PrivacyConsentComponent::HasGivenConsent() {
    SetFacadeConsent(WexelAds::GDPRConsent::Given);
}

void PrivacyConsentComponent::HasNotGivenConsent() {
    SetFacadeConsent(WexelAds::GDPRConsent::NotGiven);
}

} // namespace Axle
