#include "Code/Game/Game.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Preferences.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"TARGETED_ADS_BODY_TEXT", "TERMS_AND_CONDITIONS_PRIVACY_BUTTON"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

std::string Key(std::string_view key) {
    return std::string(key);
}

/// The targeted-adverts question has been put in this run of the game: the start-up and the age gate both offer
/// it, and a player asks once.
WorldLocal<bool> g_targetedAdsOffered{false};

} // namespace

bool Game::ShouldShowTermsOfServicePopup() const {
    const std::int32_t required =
        WexelPlayerPrefs::GetInt(Key(kTermsOfServiceVersionKey), m_termsOfServiceVersion, true);
    const std::int32_t accepted = WexelPlayerPrefs::GetInt(Key(kTermsOfServiceAcceptanceKey), -1, true);
    return accepted < required && WexelCore::IsInternetAvailable();
}

void Game::ShowTermsOfServicePopups(bool force) {
    if (!force && !ShouldShowTermsOfServicePopup()) {
        return;
    }
    const Ref<Game> self(this);
    OpenTermsOfService("RATE_APP_TITLE", "SPLASH_SCREEN_TERMS_OF_SERVICE_MESSAGE", [self] {
        if (Game* game = self.Get()) {
            game->AcceptTermsOfService();
        }
    });
}

void Game::AcceptTermsOfService() {
    WexelPlayerPrefs::SetInt(Key(kTermsOfServiceAcceptanceKey), m_termsOfServiceVersion, true);
}

void Game::UpdateTermsOfServiceVersion(std::int32_t remoteTOSVersion) {
    if (m_termsOfServiceVersion < remoteTOSVersion) {
        m_termsOfServiceVersion = remoteTOSVersion;
        WexelPlayerPrefs::SetInt(Key(kTermsOfServiceVersionKey), m_termsOfServiceVersion, true);
    }
}

bool Game::ShouldShowAgeGate(bool force) const {
    return force || (!WexelPlayerPrefs::GetBool(Key(kShowAgeGateKey), false, true) && m_ageGateIndex != -1);
}

void Game::SetAgeGateValue() {
    WexelPlayerPrefs::SetBool(Key(kShowAgeGateKey), true, true);
}

void Game::ShowGDPRPopup() {
    if (std::exchange(*g_targetedAdsOffered, true)) {
        return;
    }
    const Ref<Game> self(this);
    const auto decide = [self](GDPRConsent consent) {
        return [self, consent] {
            if (Game* game = self.Get()) {
                game->SaveGDPRDecision(consent);
            }
        };
    };
    // The texts are localised here already; the popup shows them as they stand.
    OpenTargetedAds("~" + WexelCore::Localise("TARGETED_ADS_BODY_TEXT"),
                    "~" + WexelCore::Localise("TERMS_AND_CONDITIONS_PRIVACY_BUTTON"), decide(GDPRConsent::Given),
                    decide(GDPRConsent::NotGiven));
}

void Game::SaveGDPRDecision(GDPRConsent consent) {
    Preferences::SetInt(k_gdprShownKey, 1);
    Preferences::SetInt(k_gdprStateKey, static_cast<std::int32_t>(consent));
    // A television has no advert facade, and looking for one must not make it.
    if (WexelAds::Exists()) {
        WexelAds::Get()->SetGDPRConsent(static_cast<WexelAds::GDPRConsent>(consent));
    }
}

} // namespace Axle
