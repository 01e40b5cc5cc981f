/*
 * Plays out an advert's life in the editor without a network. Initialize announces availability
 * and builds the dialog, ShowAd picks a zone and fills the dialog, and the close callback raises
 * the reward and close events before ShowAd returns. Shutdown destroys the dialog; a show without
 * one still raises the events.
 */
#include "Plugins/WexelAds/Strategies/EditorStrategy.h"

#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Plugins/WexelAds/MockAd.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>

namespace Axle {

namespace {

std::string TrueOrFalse(bool flag) {
    return flag ? "True" : "False";
}

} // namespace

void EditorStrategy::Initialize(const WexelAds::Configuration& configuration) {
    m_adZones = configuration.AdZones;
    if (m_adZones.empty()) {
        WexelCore::LogError("No Adzones have been setup.");
    }
    // Every kind of advert is at hand at once in the editor.
    for (const AdType type : {AdType::k_rewardedVideo, AdType::k_interstitial, AdType::k_banner, AdType::k_offerWall}) {
        WexelAds::RaiseAdAvailabilityChanged(type, true);
    }
    const Ref<SceneObject> dialog = Resources::LoadTemplate("MockAd")->Instantiate();
    dialog->MarkPersistent();
    m_adDialog = dialog->Find<MockAd>();
    m_adDialog->Hide();
}

void EditorStrategy::Shutdown() {
    if (m_adDialog) {
        m_adDialog->Owner().Destroy();
        m_adDialog = nullptr;
    }
}

WexelAds::ShowAdResult EditorStrategy::ShowAd(const std::string& placement, AdType type) {
    DisplayAd(type, placement);
    return ShowAdResult::Success;
}

// The first zone of the type wins when placement is empty; otherwise the name must match too. With
// no match, or an invalid zone, the dialog reads "None" and a warning is logged, but the close
// still follows. Banners return early and raise nothing.
void EditorStrategy::DisplayAd(AdType type, const std::string& placement) {
    if (type == AdType::k_banner) {
        return;
    }
    const auto zone = std::ranges::find_if(m_adZones, [&](const AdZone& candidate) {
        return candidate.Type() == type && (placement.empty() || candidate.PlacementName() == placement);
    });
    const bool found = zone != m_adZones.end();
    std::string shown = "None";
    if (found && zone->IsValid()) {
        shown = zone->PlacementName();
    } else {
        WexelCore::LogWarning("WexelAds[Editor] - No ad zones set up for the type or placement.");
    }
    // Copied out of the zone, so that close depends on no iterator into m_adZones. A rewarded
    // video without a matching zone closes with no reward.
    const std::string reward = found ? zone->RewardCurrencyType() : std::string();
    // The reward is reported before the close, as the mediation provider does, so that a listener of the close
    // already knows what was earned.
    const auto close = [this, type, found, reward] {
        if (type == AdType::k_rewardedVideo && found) {
            WexelAds::RaiseIncentivePerformed(reward, 100);
        }
        OnAdClosed();
        if (type == AdType::k_interstitial) {
            WexelAds::RaiseInterstitialClosed();
        }
    };
    if (m_adDialog) {
        m_adDialog->Show(type, shown, close);
    } else {
        close();
    }
}

// The flag goes down first, so that a listener asking IsShowingAd already gets false.
void EditorStrategy::OnAdClosed() {
    m_isShowingAd = false;
    WexelAds::RaiseAdClosed();
}

// A banner has no dialog here, so hiding one just reports success. Hiding raises no close event,
// since showing the advert has already raised it.
bool EditorStrategy::HideAd(AdType type) {
    if (type != AdType::k_banner && m_adDialog) {
        m_adDialog->Hide();
    }
    return true;
}

void EditorStrategy::SetDoNotSellData(bool doNotSell) {
    WexelCore::Log("Do not sell data: " + TrueOrFalse(doNotSell));
}

void EditorStrategy::SetAgeRestricted(bool ageRestricted) {
    WexelCore::Log("Age restricted: " + TrueOrFalse(ageRestricted));
}

void EditorStrategy::OptOutOfPersonalizedAds(bool optOut) {
    WexelCore::Log("Opting out of personalized ads: " + TrueOrFalse(optOut));
}

} // namespace Axle
