/*
 * Holds the game back at launch until the questions about region, age and consent are settled.
 * Creating the component brings up the core, the age signals and the consent manager; the first
 * frame then starts one routine that fetches the region's rules and derives a consent provider, an
 * age storage and an age gate from them. These go to the manager as one configuration, and the
 * routine waits for the manager's flow, whose completion callback activates the game's object. A
 * process-wide skip rule is consulted along the way and swaps in variants that ask nothing.
 */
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
#include "Plugins/WexelConsent/Region/WexelCmpEndpointCollection.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <utility>

namespace Axle {

AXLE_REGISTER(ConsentFlow, Component);

namespace {

/// A component's gate, owned by its scene object rather than by the manager.
std::shared_ptr<IAgeGate> Unowned(AgeGateAdultVerified& gate) {
    // The aliasing constructor with an empty owner gives a pointer without a control block:
    // dropping the last copy deletes nothing, and holding a copy keeps nothing alive. The
    // component must therefore outlast the manager's use of the gate.
    return std::shared_ptr<IAgeGate>(std::shared_ptr<void>(), &gate);
}

/// Set once while a test program starts, before its first world, and never after: a registry rather than state of
/// a world.
std::function<bool()>& SkipRule() {
    static std::function<bool()> rule;
    return rule;
}

} // namespace

void ConsentFlow::SetSkipRule(std::function<bool()> skip) {
    SkipRule() = std::move(skip);
}

bool ConsentFlow::IsSkipping() {
    // Calling an empty std::function throws, so the rule is tested first. It is asked again on
    // each call; its answer must stay the same during a launch, or the choices in Run would not
    // match each other.
    return SkipRule() && SkipRule()();
}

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
    // The copy goes one way: this class does not read the panel's switches back, so changing them
    // there leaves the running flow's choices alone.
    if (enable) {
        m_consentDebugMenu->SetApplyRegionRestrictions(m_applyRegionRestrictions);
        m_consentDebugMenu->SetAlwaysDisplayAgeGate(m_alwaysDisplayAgeGate);
        m_consentDebugMenu->SetForceAppstoreAgeRange(m_forceAppstoreAgeRangeFlow);
    }
}

Routine ConsentFlow::DoDebug() {
    // Existing mock values are kept, so an age chosen earlier on the debug panel is not reset to
    // 0.
    if (!AgeRangeDebugUtility::HasMockPlayerData()) {
        AgeRangeDebugUtility::SetMockPlayerLowerAge(0);
        AgeRangeDebugUtility::SetMockPlayerVerificationStatus(AgeSignals::AgeRangeRequestState::declinedSharing);
    }
    co_return;
}

std::shared_ptr<IRegionRestrictions> ConsentFlow::MakeRegionStrategy() const {
    // Tested before the region switch, which is on by default; otherwise a skipped launch would
    // still send a request.
    if (IsSkipping()) {
        return std::make_shared<EditorRestrictionsStrategy>();
    }
    if (!m_applyRegionRestrictions) {
        return std::make_shared<DefaultRestrictionsStrategy>();
    }
    const WexelCmpEndpointCollection endpoints(DeviceProfile::AppIdentifier());
    return std::make_shared<RegionRestrictedStrategy>(
        std::make_shared<RegionRestrictedStrategyNetworkHandler>(endpoints.ProdEnvironmentEndpoint));
}

std::shared_ptr<IAgeGate> ConsentFlow::ChooseAgeGate(const CMPRestrictionsModel& rules) const {
    if (IsSkipping()) {
        return std::make_shared<NoAgeGateStrategy>();
    }
    // The force switch overrides the region's type, so AdultVerified becomes AppStoreSignals. The
    // always switch only raises None to SelfDeclared and leaves the other types as they are.
    AgeGateType type = rules.AgeGateType;
    if (m_forceAppstoreAgeRangeFlow) {
        type = AgeGateType::AppStoreSignals;
    } else if (m_alwaysDisplayAgeGate && type == AgeGateType::None) {
        type = AgeGateType::SelfDeclared;
    }
    if (type == AgeGateType::None) {
        return std::make_shared<NoAgeGateStrategy>();
    }
    // A missing object and a missing component both give null here and lead to the same fallback.
    AgeGateAdultVerified* picker = m_ageGateObject ? m_ageGateObject->Find<AgeGateAdultVerified>().Get() : nullptr;
    if (!picker) {
        Console::Error("[ConsentFlow] AgeGateAdultVerified component not found on m_ageGateObject - falling back to "
                       "NoAgeGateStrategy.");
        return std::make_shared<NoAgeGateStrategy>();
    }
    // The store's signals settle the age where the region trusts the store; only its own store-declared rule treats
    // a device without the service as an adult's.
    const bool trySignals = type == AgeGateType::AppStoreSignals || type == AgeGateType::AdultVerified;
    // AppStoreSignals passes true for both flags, AdultVerified passes true then false, and
    // SelfDeclared passes false for both.
    picker->SetAgeVerificationRules(type, rules.MinAgeToPlayGroup, trySignals, type == AgeGateType::AppStoreSignals);
    return Unowned(*picker);
}

Routine ConsentFlow::Run() {
    if (IsSkipping()) {
        Console::Log("[ConsentFlow] Skipping the questions: no region request, no age gate, no consent dialog");
    }
    const std::shared_ptr<IRegionRestrictions> region = MakeRegionStrategy();
    CMPRestrictionsModel rules;
    // The callback writes into a local of this routine, which stays valid because the routine is
    // suspended until the fetch ends. The choices below read the rules, so they have to follow it.
    co_await region->FetchRestrictions([&rules](const CMPRestrictionsModel& model) { rules = model; });

    std::shared_ptr<ICmpProvider> provider;
    if (rules.IsCMPRequired) {
        provider = std::make_shared<UsercentricsCmpProvider>();
    } else {
        provider = std::make_shared<DefaultCmpProvider>();
    }
    std::shared_ptr<IAge> storage;
    // The always switch also needs a storage that remembers nothing: the manager passes over the
    // gate when it finds a stored age and the seen flag.
    if (m_alwaysDisplayAgeGate || IsSkipping()) {
        // A skipped launch remembers no age, so that a later launch that asks finds none.
        storage = std::make_shared<AgeGateAlwaysStrategy>();
    } else {
        storage = std::make_shared<AgeQuarnellStorageStrategy>();
    }
    ConsentFlowConfigurationBuilder builder;
    const ConsentFlowConfiguration& configuration = builder.AgeGateStrategy(ChooseAgeGate(rules))
                                                        .AdTracking(m_appTracking)
                                                        .AgeStorageStrategy(storage)
                                                        .CmpStrategy(provider)
                                                        .RegionRestrictionsStrategy(region)
                                                        .VerboseLogging(m_debugLogs)
                                                        .Vendors(std::make_shared<DataProcessors>())
                                                        .Build();
    const Ref<ConsentManager> manager = WexelSingleton<ConsentManager>::Get();
    // The configuration is a reference into the local builder. The manager copies the pointers out
    // of it, so the strategies live on after this routine has ended.
    manager->Initialize(configuration);
    const Ref<ConsentFlow> self(this);
    co_await manager->StartConsentFlow(
        [self] {
            Console::Log("Consent Flow Done. Continuing on to the game.");
            if (ConsentFlow* flow = self.Get()) {
                // Set before the game's object is activated, so code that runs on activation
                // already sees IsDone answer true.
                flow->m_done = true;
                if (flow->m_main) {
                    flow->m_main->SetActive(true);
                }
            }
        },
        {});
}

} // namespace Axle
