/*
 * Adds the "Ads" section to the developer panel and draws it. Its buttons call the same methods as
 * the game, so the usual advert rules still decide unless the force switch is on.
 */
#include "Code/Game/AdsManager.h"
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Game.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"
#include "Platform/Mediation/Mediation.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

// The "Ads" section of the developer panel.

namespace Axle {

void AdsManager::DebugPanelSection() {
    // The callback keeps a reference to the manager and tests it at each draw, so a section that
    // outlasts the manager draws nothing.
    const Ref<AdsManager> self(this);
    DebugPanel::RegisterSection("Ads", 100, [self] {
        if (AdsManager* manager = self.Get()) {
            manager->DrawDebugSection();
        }
    });
}

void AdsManager::DrawDebugSection() {
    if (WexelCore::IsDeviceTV()) {
        Gui::Text("Ads disabled on TV devices.");
        return;
    }
    if (Gui::Button("Show MaxAds Debugger")) {
        Mediation::ShowMediationDebugger();
    }
    Gui::Checkbox("Force show ads", m_bForceShowAds);
    if (!m_bForceShowAds) {
        const int sessions = AnalyticsCollector::NumSessions();
        // Launches are counted up to the first session that passes the strict comparison in
        // ShouldShowAds: in session 1 with a limit of 1, the text says 1 launch.
        Gui::Text(sessions > m_sessionsBeforeAdsAfterInstall
                      ? fmt::format("Next ad in: {0} races", m_nInterstitialSkipsLeft)
                      : fmt::format("Next ad in: {0} launches", m_sessionsBeforeAdsAfterInstall - sessions + 1));
    }
    if (Gui::Button("Show Interstitial")) {
        if (const Ref<AdsManager> manager = Game::AdsManager()) {
            manager->ShowAdIfRequired(ZoneType::AfterRace, true);
        }
    }
    Gui::Text("Interstitial ads:");
    Gui::Text("Show banner ADs");
    Gui::SameLine();
    if (Gui::Button("Show/Hide Banner")) {
        if (m_isBannerShowing) {
            HideBannerAd();
        } else {
            ShowBannerAd();
        }
    }
}

} // namespace Axle
