#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(BasicAgeGateStrategy, Component);
AXLE_REGISTER(AgeGateAdultVerified, BasicAgeGateStrategy);

void BasicAgeGateStrategy::OnEnable() {
    if (m_titleText) {
        m_titleText->SetText(WexelCore::Localise(m_titleLocalizationKey));
    }
}

void BasicAgeGateStrategy::Dismiss() {
    Owner().SetActive(false);
}

void BasicAgeGateStrategy::Show() {
    Owner().SetActive(true);
}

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

void AgeGateAdultVerified::SetAgeVerificationRules(AgeGateType type, AgeGroup minimum, bool tryAgeSignals,
                                                   bool unsupportedAsAdult) {
    m_ageGateType = type;
    m_minAgeGroup = minimum;
    m_tryAgeSignals = tryAgeSignals;
    m_treatUnSupportedAgeSignalsAsAdult = unsupportedAsAdult;
}

void AgeGateAdultVerified::Show() {
    if (m_tryAgeSignals) {
        AttemptAgeSignals();
        return;
    }
    BasicAgeGateStrategy::Show();
}

void AgeGateAdultVerified::AttemptAgeSignals() {
    m_validationSource = "Age Signals";
    if (AgeSignals::HasInstance() && AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported()) {
        const Ref<AgeGateAdultVerified> self(this);
        AgeSignals::GetInstance().RequestAgeGroup(
            [self](bool /*success*/, AgeGroup group, AgeSignals::AgeRangeRequestState state) {
                // A failed request arrives as the youngest band and is judged like any other answer.
                AgeGateAdultVerified* gate = self.Get();
                if (!gate) {
                    return;
                }
                const bool verified = state == AgeSignals::AgeRangeRequestState::sharing;
                gate->m_validationSource = verified ? "Age Signals (Verified)" : "Age Signals (Unverified)";
                if (group < gate->m_minAgeGroup) {
                    gate->PlayerDoesntMeetMinimumAge(group, "PlaySignals");
                } else {
                    gate->ProceedWithAgeGroup(group, "PlaySignals");
                }
            });
        return;
    }
    // Without the store's service the region's rules decide without asking.
    m_validationSource = "Age Signals (Unsupported)";
    if (m_treatUnSupportedAgeSignalsAsAdult) {
        ProceedWithAgeGroup(AgeGroup::AgeGroup3, "PlaySignals");
    } else if (m_minAgeGroup > AgeGroup::AgeGroup0) {
        PlayerDoesntMeetMinimumAge(AgeGroup::None, "PlaySignals");
    } else {
        ProceedWithAgeGroup(AgeGroup::AgeGroup0, "None");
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
    WexelCore::Log("[AgeGate] " + std::string(k_flowCompleteEvent) + " source " + source + ", age group " +
                   EnumName(group));
    AgeGroupSelected(group);
}

void AgeGateAdultVerified::PlayerDoesntMeetMinimumAge(AgeGroup group, const std::string& source) {
    WexelCore::Log("[AgeGate] " + std::string(k_flowCompleteEvent) + " source " + source + ", age group " +
                   EnumName(group) + " is below the minimum " + EnumName(m_minAgeGroup));
    m_blocked = true;
    if (messageText) {
        messageText->SetText(WexelCore::Localise(k_minimumAgeNotMetKey));
    }
    if (messagePopupHeader) {
        messagePopupHeader->SetText(WexelCore::Localise(k_regionUnsupportedTitleKey));
    }
    Owner().SetActive(true);
    if (messagePopup) {
        messagePopup->SetActive(true);
    }
    if (buttonPanel) {
        buttonPanel->SetActive(false);
    }
}

} // namespace Axle
