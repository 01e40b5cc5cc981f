/*
 * Leads the player through the age gate, the tracking permission and the consent dialog, in that
 * order, and applies the resulting privacy rules. Initialize must run first, because it supplies
 * the strategies that the flow dereferences. The age group from the gate selects the age rules;
 * these are applied to the processors before the tracking questions, and then decide which of
 * those questions are asked. The seen flags and the CCPA choice are kept in preferences, while the
 * age goes through the storage strategy.
 */
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(ConsentManager, Component);

void ConsentManager::OnCreate() {
    SetInstance();
}

void ConsentManager::Initialize(const ConsentFlowConfiguration& configuration) {
    m_ageGate = configuration.AgeGate;
    // The fallbacks let later steps dereference the storage, the processors and the provider
    // without testing them.
    m_age = configuration.Age ? configuration.Age : std::make_shared<AgeGateAlwaysStrategy>();
    m_dataProcessors =
        configuration.DataProcessors ? configuration.DataProcessors : std::make_shared<Axle::DataProcessors>();
    m_cmpProvider = configuration.CmpProvider ? configuration.CmpProvider : std::make_shared<DefaultCmpProvider>();
    m_appTracking = configuration.AdTracking;
    m_regionRestrictions = configuration.RegionRestrictions;
    // Makes the next run start the platform and let its answer decide about the dialog; with the
    // flag still set, the dialog would open unasked.
    m_consentManagementPlatform.ClearInitialized();
    m_consentManagementPlatform.SetDebugLogs(configuration.VerboseLogging);
}

Routine ConsentManager::StartConsentFlow(std::function<void()> onComplete,
                                         std::function<void(const CMPFlowInfo&)> onCmpComplete,
                                         std::function<void(const ATTAuthorisationFlowInfo&)> onAttShown) {
    AgeGroup group = AgeGroup::None;
    // Each path through the gate flow calls back before it ends, so the group is known once this
    // wait is over.
    co_await StartAgeGateFlow([&group](AgeGroup picked) { group = picked; });
    SetAgeGroupRules(group);
    // Used across the waits below, so the strategy chosen here has to stay in place until the flow
    // ends.
    const IAgeRestrictions& rules = *m_ageRestrictionsStrategy;
    Console::Log("Age group: " + EnumName(m_age->GetAgeGroup()) + ", " +
                 Format("should show CMP: {0}, ", rules.CanConsentToCmp()) +
                 Format("Is Age Restricted: {0}, ", rules.IsAgeRestricted()) +
                 Format("should show ATT: {0}", rules.CanConsentToAtt()));
    // Must precede the permission and the dialog, so that a restricted player's limits are in
    // force before either step.
    ApplyAgeRestrictions();
    co_await NextFrame();
    ApplyRegionRestrictions();
    co_await NextFrame();
    if (rules.CanConsentToAtt()) {
        co_await StartDisplayATT(std::move(onAttShown));
    }
    if (rules.CanConsentToCmp()) {
        // An absent count reads as 0 and makes the first argument true; from a count of 1 on it is
        // false.
        co_await StartCMPFlow(CMPSeenCount() <= 0, false, std::move(onCmpComplete));
    }
    // Also reached when the age rules skip both questions. In the start-up flow this call is what
    // activates the game.
    if (onComplete) {
        onComplete();
    }
}

Routine ConsentManager::StartAgeGateFlow(std::function<void(AgeGroup)> complete) {
    Console::Log("Consent Flow StartAgeGateFlow");
    IAgeGate& gate = *m_ageGate;
    // The group is stored even without a gate, so the storage agrees with it. The seen flag is not
    // written, so a later launch that does need a gate still shows it.
    if (!gate.ShouldShowAgeGate()) {
        const AgeGroup group = gate.GetAgeGroup();
        m_age->SetAgeGroup(group);
        complete(group);
        co_return;
    }
    Console::Log("Player in Age Gate Region");
    // A stored age alone is not enough: the gate must also have been seen, and it must not insist
    // on being displayed.
    if (m_age->HasAge() && HasSeenAgeGate() && !gate.ForceDisplay()) {
        Console::Log("Skip displaying Age Gate, age already set");
        const AgeGroup group = m_age->GetAgeGroup();
        gate.Dismiss();
        complete(group);
        co_return;
    }
    Console::Log("Displaying Age Gate");
    gate.Show();
    // Polls once a frame without a time limit, so a gate that never reports a selection keeps the
    // flow, and with it the game, waiting here.
    while (!gate.HasSelectedAge()) {
        co_await NextFrame();
    }
    const AgeGroup group = gate.GetAgeGroup();
    // The next launch passes over the gate only if it finds both this age and the seen flag
    // written below.
    m_age->SetAgeGroup(group);
    WriteHasSeenAgeGate(true);
    complete(group);
}

// Only adds limits: for a group without restrictions the processors' entries stay as they were.
void ConsentManager::ApplyAgeRestrictions() {
    const IAgeRestrictions& rules = *m_ageRestrictionsStrategy;
    if (rules.IsAgeRestricted()) {
        Privacy::EnableCoppa(*m_dataProcessors, true);
        Privacy::EnableFullPrivacy(*m_dataProcessors, true);
        PrivacyConsent::AddActiveRegulation({PrivacyConsent::ConsentTypes::AgeRestricted});
    }
    // One missing right is enough: a player who may consent to tracking but not to personalised
    // adverts is limited as well.
    if (!rules.CanConsentToAnyTracking() || !rules.CanConsentToPersonalizedAds()) {
        Privacy::EnableLimitTracking(*m_dataProcessors, true);
    }
}

void ConsentManager::ApplyRegionRestrictions() {
    if (!m_regionRestrictions) {
        return;
    }
    // The stored choice is passed on whatever the region asks; the region decides only which
    // regulation is registered.
    Privacy::EnableCCPA(*m_dataProcessors, CCPAEnabled());
    using Type = PrivacyConsent::ConsentTypes;
    // One regulation is registered, with the consent platform taking precedence: a region that
    // requires both gets TCF, and one that requires neither gets Global.
    const Type regulation = m_regionRestrictions->MustHaveCmp()    ? Type::TCF
                            : m_regionRestrictions->MustHaveCcpa() ? Type::CCPA
                                                                   : Type::Global;
    PrivacyConsent::AddActiveRegulation({regulation});
}

void ConsentManager::EnableCCPA(bool isEnabled) {
    WexelPlayerPrefs::SetBool(std::string(k_CCPAEnabledPrefsKey), isEnabled, false);
    // Before the flow's configuration there are no processors to tell; the stored choice is what counts later.
    if (m_dataProcessors) {
        Privacy::EnableCCPA(*m_dataProcessors, isEnabled);
    }
}

// Without an answer from the platform, tracking is limited for the processors, and CanResurfaceCMP
// stays false while the failure mark is set. Initialize must have run, since the processors are
// dereferenced.
void ConsentManager::MarkCMPFailed() {
    m_cmpRequestedThisSession = true;
    m_cmpFailedToInitialize = true;
    m_cmpIgnoredAsATTDenied = false;
    Privacy::EnableLimitTracking(*m_dataProcessors, true);
}

AgeGroup ConsentManager::SelectedAgeGroup() const {
    // Without a gate the player has selected nothing, so the answer is None even if the storage
    // holds a group.
    if (!m_ageGate || dynamic_cast<const NoAgeGateStrategy*>(m_ageGate.get())) {
        return AgeGroup::None;
    }
    return m_age ? m_age->GetAgeGroup() : AgeGroup::None;
}

// Inferred from the chosen strategies, not from a location. A gate other than NoAgeGateStrategy
// gives UK whatever the provider is; with NoAgeGateStrategy, the Usercentrics provider gives EUEEA
// and another gives ROW.
ConsentRegion ConsentManager::ConsentRegion() const {
    if (!dynamic_cast<const NoAgeGateStrategy*>(m_ageGate.get())) {
        return ConsentRegion::UK;
    }
    return dynamic_cast<const UsercentricsCmpProvider*>(m_cmpProvider.get()) ? ConsentRegion::EUEEA
                                                                             : ConsentRegion::ROW;
}

bool ConsentManager::HasDeniedATT() const {
    // A denial counts only where the platform requires the permission; elsewhere the second
    // question is not asked.
    return Axle::AppTrackingAuthorization::IsAppTrackingPermissionRequired() &&
           Axle::AppTrackingAuthorization::HasAppTrackingAuthorizationBeenDenied();
}

std::string ConsentManager::AgeRestrictionImpl() const {
    return m_ageRestrictionsStrategy ? m_ageRestrictionsStrategy->Name() : std::string("None");
}

std::string ConsentManager::AgeGateImpl() const {
    // Dereferencing inside typeid yields the strategy's actual class rather than the interface.
    // The null test comes first because typeid throws on a dereferenced null pointer.
    return m_ageGate ? TypeName(typeid(*m_ageGate)) : std::string("None");
}

std::string ConsentManager::AgeStorageImpl() const {
    return m_age ? m_age->Name() : std::string("None");
}

std::string ConsentManager::RegionRestrictionImpl() const {
    return m_regionRestrictions ? TypeName(typeid(*m_regionRestrictions)) : std::string("None");
}

bool ConsentManager::CanResurfaceCMP() const {
    // False until the age rules are chosen. A missing region strategy does not block the dialog,
    // but a region that does not require it does.
    return m_ageRestrictionsStrategy && m_ageRestrictionsStrategy->CanConsentToCmp() &&
           (!m_regionRestrictions || m_regionRestrictions->MustHaveCmp()) && !m_cmpFailedToInitialize;
}

int ConsentManager::CMPSeenCount() {
    return Preferences::GetInt(k_CMPSeenCountPrefsKey, 0);
}

bool ConsentManager::HasSeenAgeGate() {
    return Preferences::GetInt(k_hasSeenAgeGatePrefsKey, 0) == 1;
}

void ConsentManager::WriteHasSeenAgeGate(bool seen) {
    Preferences::SetInt(k_hasSeenAgeGatePrefsKey, seen ? 1 : 0);
}

bool ConsentManager::CCPAEnabled() {
    // An absent key reads as true, so CCPA counts as enabled until EnableCCPA stores false.
    return WexelPlayerPrefs::GetBool(std::string(k_CCPAEnabledPrefsKey), true, false);
}

bool ConsentManager::IsPlayerAgeRestricted() {
    // Callers may ask before the manager exists or before the age rules are chosen; both cases
    // answer false.
    if (!Exists()) {
        return false;
    }
    const IAgeRestrictions* rules = Get()->AgeRestrictions();
    return rules && rules->IsAgeRestricted();
}

} // namespace Axle
