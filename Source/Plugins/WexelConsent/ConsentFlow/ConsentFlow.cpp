#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/DeviceProfile.h"
#include "Platform/RegionRules/RegionRules.h"
#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"
#include "Plugins/WexelConsent/Age/AgeRangeDebugUtility.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/ConsentFlowDebugOptions.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelConsent/Region/RegionStrategies.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(ConsentFlow, Component);

namespace {

/// A component's gate, owned by its scene object rather than by the manager.
std::shared_ptr<IAgeGate> Unowned(AgeGateAdultVerified& gate) {
    return std::shared_ptr<IAgeGate>(std::shared_ptr<void>(), &gate);
}

} // namespace

void ConsentFlow::OnCreate() {
    WexelSingleton<WexelCore>::Get();
    AgeSignals::Create().Initialize();
    WexelSingleton<ConsentManager>::Get();
    Owner().MarkPersistent();
}

void ConsentFlow::OnFirstFrame() {
    StartRoutine(Run());
}

void ConsentFlow::Reset() {
    if (const Ref<ConsentManager> manager = WexelSingleton<ConsentManager>::Get()) {
        manager->Reset();
    }
}

void ConsentFlow::SetConsentDebugMenu(bool enable) {
    if (!m_consentDebugMenu) {
        return;
    }
    m_consentDebugMenu->Owner().SetActive(enable);
    if (enable) {
        m_consentDebugMenu->SetApplyRegionRestrictions(m_applyRegionRestrictions);
        m_consentDebugMenu->SetAlwaysDisplayAgeGate(m_alwaysDisplayAgeGate);
        m_consentDebugMenu->SetForceAppstoreAgeRange(m_forceAppstoreAgeRangeFlow);
    }
}

Routine ConsentFlow::DoDebug() {
    if (!AgeRangeDebugUtility::HasMockPlayerData()) {
        AgeRangeDebugUtility::SetMockPlayerLowerAge(0);
        AgeRangeDebugUtility::SetMockPlayerVerificationStatus(AgeSignals::AgeRangeRequestState::declinedSharing);
    }
    co_return;
}

Routine ConsentFlow::Run() {
    std::shared_ptr<IRegionRestrictions> region;
    if (m_applyRegionRestrictions) {
        region = std::make_shared<RegionRestrictedStrategy>(RegionRules::RulesAddress(DeviceProfile::AppIdentifier()));
    } else {
        region = std::make_shared<DefaultRestrictionsStrategy>();
    }
    CMPRestrictionsModel rules;
    co_await region->FetchRestrictions([&rules](const CMPRestrictionsModel& model) { rules = model; });

    AgeGateAdultVerified* picker = m_ageGateObject ? m_ageGateObject->Find<AgeGateAdultVerified>().Get() : nullptr;
    AgeGateType type = rules.AgeGateType;
    if (m_forceAppstoreAgeRangeFlow) {
        type = AgeGateType::AppStoreSignals;
    } else if (m_alwaysDisplayAgeGate && type == AgeGateType::None) {
        type = AgeGateType::SelfDeclared;
    }
    std::shared_ptr<IAgeGate> gate;
    if (type == AgeGateType::None) {
        gate = std::make_shared<NoAgeGateStrategy>();
    } else if (!picker) {
        Console::Error("[ConsentFlow] AgeGateAdultVerified component not found on m_ageGateObject - falling back to "
                       "NoAgeGateStrategy.");
        gate = std::make_shared<NoAgeGateStrategy>();
    } else {
        const bool trySignals = type == AgeGateType::AppStoreSignals || type == AgeGateType::AdultVerified;
        picker->SetAgeVerificationRules(type, rules.MinAgeToPlayGroup, trySignals,
                                        type == AgeGateType::AppStoreSignals);
        gate = Unowned(*picker);
    }
    std::shared_ptr<IAge> storage;
    if (m_alwaysDisplayAgeGate) {
        storage = std::make_shared<AgeGateAlwaysStrategy>();
    } else {
        storage = std::make_shared<AgeQuarnellStorageStrategy>();
    }
    std::shared_ptr<ICmpProvider> provider;
    if (rules.IsCMPRequired) {
        provider = std::make_shared<UsercentricsCmpProvider>();
    } else {
        provider = std::make_shared<DefaultCmpProvider>();
    }
    const Ref<ConsentManager> manager = WexelSingleton<ConsentManager>::Get();
    manager->Initialize({.AgeGate = gate,
                         .Age = storage,
                         .Processors = std::make_shared<DataProcessors>(),
                         .CmpProvider = provider,
                         .RegionRestrictions = region,
                         .VerboseLogging = m_debugLogs});
    const Ref<ConsentFlow> self(this);
    co_await manager->StartConsentFlow(
        [self] {
            Console::Log("Consent Flow Done. Continuing on to the game.");
            if (ConsentFlow* flow = self.Get()) {
                flow->m_done = true;
                if (flow->m_main) {
                    flow->m_main->SetActive(true);
                }
            }
        },
        {});
}

} // namespace Axle
