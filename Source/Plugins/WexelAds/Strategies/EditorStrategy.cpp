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

void EditorStrategy::DisplayAd(AdType type, const std::string& placement) {
    const auto zone = std::ranges::find(m_adZones, placement, &AdZone::m_placementName);
    const std::string reward = zone == m_adZones.end() ? std::string() : zone->RewardCurrencyType();
    const auto close = [this, type, reward] {
        if (type == AdType::k_rewardedVideo) {
            WexelAds::RaiseIncentivePerformed(reward, 100);
        }
        OnAdClosed();
    };
    if (m_adDialog) {
        m_adDialog->Show(type, placement, close);
    } else {
        close();
    }
}

void EditorStrategy::OnAdClosed() {
    m_isShowingAd = false;
    WexelAds::RaiseAdClosed();
}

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
