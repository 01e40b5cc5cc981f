/*
 * Runs the age screen and the rules that decide whether its answer is accepted. The rules must be
 * set before Show, which either opens the buttons or asks the store's age signals first. A button
 * press, a signalled band and an unsupported store all end in one of two places:
 * ProceedWithAgeGroup, which logs completion, hides the screen and records the band, or
 * PlayerDoesntMeetMinimumAge, which logs the same event but leaves a message on screen.
 * HasSelectedAge turns true only on the first path, so a caller must also look at IsBlocked.
 */
#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelConsent/Age/AgeGateTheme.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(BasicAgeGateStrategy, Component);

namespace {

/// The gate runs before the analytics hub starts: the hub keeps its events until then.
void LogEvent(std::string_view name, ValueMap parameters) {
    // With no hub instance the event is dropped, and the gate carries on without it.
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        analytics->Log(std::string(name), &parameters);
    }
}

void LogCompletion(ValueMap facts, AgeGroup group, const std::string& source) {
    ValueMap parameters{{"Source", Value(source)}, {"AgeGroup", Value(EnumName(group))}};
    for (const std::string_view key :
         {"MinimumAge", "ShouldAttemptAgeSignals", "AgeSignalsSupported", "TreatUnSupportedAgeSignalsAsAdult"}) {
        // The result of Find is dereferenced unchecked, so the facts must hold each of these keys.
        // RulesFacts supplies them; renaming a key there means renaming it here too.
        parameters.Append(std::string(key), *facts.Find(key));
    }
    LogEvent(AgeGateAdultVerified::k_flowCompleteEvent, std::move(parameters));
}

} // namespace
AXLE_REGISTER(AgeGateAdultVerified, BasicAgeGateStrategy);

void BasicAgeGateStrategy::OnEnable() {
    if (m_titleText) {
        m_titleText->SetText(WexelCore::Localise(m_titleLocalizationKey));
    }
}

// The theme is applied once, on the first frame, so SetTheme has to come before that to have an
// effect by itself.
void BasicAgeGateStrategy::OnFirstFrame() {
    AgeGateThemeInit();
}

void BasicAgeGateStrategy::Dismiss() {
    Owner().SetActive(false);
}

void BasicAgeGateStrategy::Show() {
    Owner().SetActive(true);
}

// The one place where m_hasSelectedAge is set. It is not cleared again, not even by a later Show,
// so the gate keeps its answer.
void BasicAgeGateStrategy::AgeGroupSelected(AgeGroup group) {
    Owner().SetActive(false);
    m_ageGroup = group;
    m_hasSelectedAge = true;
}

void AgeGateAdultVerified::OnCreate() {
    if (messagePopup) {
        messagePopup->SetActive(false);
    }
}

// Only stores the rules. The minimum is read again when an answer arrives, so changing it while a
// store request is pending changes how that answer is judged.
void AgeGateAdultVerified::SetAgeVerificationRules(AgeGateType type, AgeGroup minimum, bool tryAgeSignals,
                                                   bool unsupportedAsAdult) {
    m_ageGateType = type;
    m_minAgeGroup = minimum;
    m_tryAgeSignals = tryAgeSignals;
    m_treatUnSupportedAgeSignalsAsAdult = unsupportedAsAdult;
}

ValueMap AgeGateAdultVerified::RulesFacts() const {
    // Having no AgeSignals instance counts as unsupported, the same test that AttemptAgeSignals
    // uses to choose its path.
    const bool supported = AgeSignals::HasInstance() && AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported();
    return ValueMap{{"AgeGateType", Value(EnumName(m_ageGateType))},
                    {"MinimumAge", Value(EnumName(m_minAgeGroup))},
                    {"ShouldAttemptAgeSignals", Value(m_tryAgeSignals)},
                    {"AgeSignalsSupported", Value(supported)},
                    {"TreatUnSupportedAgeSignalsAsAdult", Value(m_treatUnSupportedAgeSignalsAsAdult)}};
}

void AgeGateAdultVerified::Show() {
    LogEvent(k_flowStartEvent, RulesFacts());
    // On this path the screen is not opened: the signals settle the age alone, and the player sees
    // the screen only if the minimum is not met.
    if (m_tryAgeSignals) {
        AttemptAgeSignals();
        return;
    }
    BasicAgeGateStrategy::Show();
}

void AgeGateAdultVerified::AttemptAgeSignals() {
    m_validationSource = "Age Signals";
    if (AgeSignals::HasInstance() && AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported()) {
        // The answer may come after the gate is gone, so the callback holds a Ref and checks it
        // for null instead of using a bare this.
        const Ref<AgeGateAdultVerified> self(this);
        AgeSignals::GetInstance().RequestAgeGroup(
            [self](bool /*success*/, AgeGroup group, AgeSignals::AgeRangeRequestState state) {
                // A failed request arrives as the youngest band and is judged like any other answer.
                AgeGateAdultVerified* gate = self.Get();
                if (!gate) {
                    return;
                }
                const bool verified = state == AgeSignals::AgeRangeRequestState::sharing;
                LogEvent(k_playSignalsStateEvent, ValueMap{{"Source", Value(std::string(k_SourcePlaySignals))},
                                                           {"State", Value("Start")},
                                                           {"AgeGroup", Value(EnumName(group))},
                                                           {"MeetsMinimumAge", Value(group >= gate->m_minAgeGroup)},
                                                           {"IsVerified", Value(verified)},
                                                           {"AgeSignalsSupported", Value(true)}});
                gate->m_validationSource = verified ? "Age Signals (Verified)" : "Age Signals (Unverified)";
                // The bands compare by their enum order. With a minimum of AgeGroup1, a signalled
                // AgeGroup0 is blocked and AgeGroup2 goes on; None is -1 and so falls below every
                // minimum from AgeGroup0 up. Whether the age was verified changes only the
                // recorded source, not this decision.
                if (group < gate->m_minAgeGroup) {
                    gate->PlayerDoesntMeetMinimumAge(group, std::string(k_SourcePlaySignals));
                } else {
                    gate->ProceedWithAgeGroup(group, std::string(k_SourcePlaySignals));
                }
            });
        return;
    }
    // Without the store's service the region's rules decide without asking.
    LogEvent(k_playSignalsStateEvent, ValueMap{{"Source", Value(std::string(k_SourcePlaySignals))},
                                               {"State", Value("Unsupported")},
                                               {"AgeSignalsSupported", Value(false)},
                                               {"IsVerified", Value(false)}});
    m_validationSource = "Age Signals (Unsupported)";
    // AgeGroup3 is the highest band, so treating the player as an adult passes any minimum and is
    // tested first. Otherwise a minimum of AgeGroup1 or more blocks the player, with None logged
    // as the band because no age is known. With a minimum of AgeGroup0 nobody can be too young, so
    // the youngest band is taken.
    if (m_treatUnSupportedAgeSignalsAsAdult) {
        ProceedWithAgeGroup(AgeGroup::AgeGroup3, std::string(k_SourcePlaySignals));
    } else if (m_minAgeGroup > AgeGroup::AgeGroup0) {
        PlayerDoesntMeetMinimumAge(AgeGroup::None, std::string(k_SourcePlaySignals));
    } else {
        ProceedWithAgeGroup(AgeGroup::AgeGroup0, std::string(k_None));
    }
}

void AgeGateAdultVerified::OnAgeButton(AgeGroup group) {
    // A declared age below the region's minimum is held to the same rule as a signalled one.
    if (group < m_minAgeGroup) {
        PlayerDoesntMeetMinimumAge(group, "SelfDeclared");
        return;
    }
    ProceedWithAgeGroup(group, "SelfDeclared");
}

void AgeGateAdultVerified::ProceedWithAgeGroup(AgeGroup group, const std::string& source) {
    LogCompletion(RulesFacts(), group, source);
    AgeGroupSelected(group);
}

// Does not call AgeGroupSelected, so HasSelectedAge stays as it was and no band is stored;
// m_blocked is what tells the outcome.
void AgeGateAdultVerified::PlayerDoesntMeetMinimumAge(AgeGroup group, const std::string& source) {
    LogCompletion(RulesFacts(), group, source);
    m_blocked = true;
    if (messageText) {
        messageText->SetText(WexelCore::Localise(k_minimumAgeNotMetKey));
    }
    if (messagePopupHeader) {
        messagePopupHeader->SetText(WexelCore::Localise(k_regionUnsupportedTitleKey));
    }
    // After a signals answer the screen has not been opened yet, so it is activated here or the
    // message would stay unseen.
    Owner().SetActive(true);
    if (messagePopup) {
        messagePopup->SetActive(true);
    }
    // With the buttons gone, the player cannot simply pick an older band after being refused.
    if (buttonPanel) {
        buttonPanel->SetActive(false);
    }
}

} // namespace Axle
