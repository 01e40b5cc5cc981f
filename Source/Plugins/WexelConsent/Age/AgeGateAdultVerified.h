#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelConsent/Age/IAgeGate.h"

namespace Axle::UI {
class Text;
} // namespace Axle::UI

namespace Axle {

/// The four-button age screen: each button picks its band, hides the screen and lets the consent flow go on.
class BasicAgeGateStrategy : public Component, public IAgeGate {
public:
    AXLE_FIELDS(m_titleText, m_titleLocalizationKey)
    AXLE_METHODS(AgeGroup0Selected, AgeGroup1Selected, AgeGroup2Selected, AgeGroup3Selected)

    bool ShouldShowAgeGate() const override { return true; }
    bool HasSelectedAge() const override { return m_hasSelectedAge; }
    AgeGroup GetAgeGroup() const override { return m_ageGroup; }
    void Dismiss() override;
    void Show() override;
    std::string GetAgeSource() const override { return "SelfDeclared"; }
    bool ForceDisplay() const override { return false; }

    void AgeGroup0Selected() { OnAgeButton(AgeGroup::AgeGroup0); }
    void AgeGroup1Selected() { OnAgeButton(AgeGroup::AgeGroup1); }
    void AgeGroup2Selected() { OnAgeButton(AgeGroup::AgeGroup2); }
    void AgeGroup3Selected() { OnAgeButton(AgeGroup::AgeGroup3); }
    /// Hides the screen and keeps the band.
    virtual void AgeGroupSelected(AgeGroup group);

protected:
    void OnEnable() override;
    /// What a button does; the verified gate first checks the region's minimum.
    virtual void OnAgeButton(AgeGroup group) { AgeGroupSelected(group); }

    Ref<UI::Text> m_titleText;
    std::string m_titleLocalizationKey = "AGE_GATE_SELECT_AGE";

private:
    bool m_hasSelectedAge = false;
    AgeGroup m_ageGroup = AgeGroup::None;
};

/// The age screen under a region's rules: a minimum band, and perhaps the store's age signals first. A player below
/// the minimum sees a message in place of the buttons, and the game does not start in that launch.
class AgeGateAdultVerified : public BasicAgeGateStrategy {
public:
    AXLE_FIELDS(messagePopup, messagePopupHeader, messageText, buttonPanel)

    static constexpr std::string_view k_flowCompleteEvent = "Flow.AgeGateComplete";
    static constexpr std::string_view k_minimumAgeNotMetKey = "MINIMUM_AGE_NOT_MET";
    static constexpr std::string_view k_regionUnsupportedTitleKey = "REGION_UNSUPPORTED_WARNING_TITLE";

    void SetAgeVerificationRules(AgeGateType type, AgeGroup minimum, bool tryAgeSignals, bool unsupportedAsAdult);
    void Show() override;
    std::string GetAgeSource() const override { return m_validationSource; }

    AgeGateType Type() const { return m_ageGateType; }
    AgeGroup MinimumAgeGroup() const { return m_minAgeGroup; }
    bool TriesAgeSignals() const { return m_tryAgeSignals; }
    bool TreatsUnsupportedAsAdult() const { return m_treatUnSupportedAgeSignalsAsAdult; }
    /// True once the player was found too young for this region.
    bool IsBlocked() const { return m_blocked; }

    Ref<SceneObject> messagePopup;
    Ref<UI::Text> messagePopupHeader;
    Ref<UI::Text> messageText;
    Ref<SceneObject> buttonPanel;

protected:
    void OnCreate() override;
    void OnAgeButton(AgeGroup group) override;

private:
    void AttemptAgeSignals();
    void ProceedWithAgeGroup(AgeGroup group, const std::string& source);
    void PlayerDoesntMeetMinimumAge(AgeGroup group, const std::string& source);

    AgeGateType m_ageGateType = AgeGateType::SelfDeclared;
    AgeGroup m_minAgeGroup = AgeGroup::AgeGroup0;
    bool m_tryAgeSignals = false;
    bool m_treatUnSupportedAgeSignalsAsAdult = false;
    std::string m_validationSource = "SelfDeclared";
    bool m_blocked = false;
};

} // namespace Axle
