#pragma once

#include "Engine/Base/Value.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelConsent/Age/IAgeGate.h"

#include <memory>
#include <vector>

namespace Axle::UI {
class Button;
class Image;
class Text;
} // namespace Axle::UI

namespace Axle {

class AgeGateTheme;

/// A gate that may hand over to another one when its own way of finding the age fails.
class IAgeGateWithContingency {
public:
    virtual ~IAgeGateWithContingency() = default;
    virtual void SetContingencyStrategy(std::shared_ptr<IAgeGate> contingency) = 0;
};

/// The four-button age screen: each button picks its band, hides the screen and lets the consent flow go on.
class BasicAgeGateStrategy : public Component, public IAgeGate {
public:
    AXLE_FIELDS(m_theme, m_logo, m_background, m_panel, m_titleText, m_buttons, m_titleLocalizationKey)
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
    /// Shows the screen.
    void Invoke() { Show(); }
    /// The picker never hands over to another gate.
    void InvokeWithContingencyStrategy() {}
    bool IsContingencyStrategyRequired() const { return false; }
    /// Puts the theme's pictures, colours and fonts on the screen; nothing without a theme.
    void AgeGateThemeInit();
    void SetTheme(std::shared_ptr<AgeGateTheme> theme) { m_theme = std::move(theme); }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    /// What a button does; the verified gate first checks the region's minimum.
    virtual void OnAgeButton(AgeGroup group) { AgeGroupSelected(group); }

    std::shared_ptr<AgeGateTheme> m_theme;
    Ref<UI::Image> m_logo;
    Ref<UI::Image> m_background;
    Ref<UI::Image> m_panel;
    Ref<UI::Text> m_titleText;
    /// The four age buttons, youngest first.
    std::vector<Ref<UI::Button>> m_buttons;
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

    static constexpr std::string_view k_flowStartEvent = "Flow.AgeGateStart";
    static constexpr std::string_view k_flowCompleteEvent = "Flow.AgeGateComplete";
    static constexpr std::string_view k_playSignalsStateEvent = "Flow.AgeGateStatePlaySignals";
    static constexpr std::string_view k_SourcePlaySignals = "PlaySignals";
    static constexpr std::string_view k_None = "None";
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
    /// The facts every event of the gate carries.
    ValueMap RulesFacts() const;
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
