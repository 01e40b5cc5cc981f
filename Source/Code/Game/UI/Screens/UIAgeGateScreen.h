#pragma once

#include "Code/Game/UI/Elements/UIScrollWidgets.h"
#include "Code/Game/UI/ScreenBase.h"

#include <string>
#include <vector>

namespace Axle {

class UIAgeGateScreen;
class UINavigationController;
class TextDictionary;

namespace UI {
class Dropdown;
}

/// One row of the age gate's year carousel: a year, or the blank row that cannot be confirmed.
class UIAgePanel : public UIScrollItem {
public:
    AXLE_FIELDS(m_nameLabel, m_ageIndex, m_highlightImage, m_activeParent)
    AXLE_METHODS(OnAgeButtonClicked)

    UIAgePanel();

    /// 0 or less makes the blank row, -1 and "---".
    void SetAge(int ageIndex);
    void SetScreen(UIAgeGateScreen& screen);
    int AgeIndex() const { return m_ageIndex; }
    void OnAgeButtonClicked();

private:
    Ref<UI::Text> m_nameLabel;
    int m_ageIndex = -1;
    Ref<UI::Image> m_highlightImage;
    Ref<UIAgeGateScreen> m_screen;
    Ref<SceneObject> m_activeParent;
};

/// The age gate, "AgeGateScreen": asks the player's age in one of four forms picked by a remote value (a year
/// carousel, five age ranges, a date of birth, or a date of birth with the terms), reports which form was shown and
/// the answer, records that it was answered and leads back to the start. It stores no age: the consent flow does.
/// UIAgeGateScreen.cpp holds the forms, UIAgeGateConfirm.cpp the answer.
class UIAgeGateScreen : public ScreenBase {
public:
    AXLE_FIELDS(m_termsOfServiceURL, m_privacyPolicyURL, m_titleText, m_ageGate0, m_ageGate1, m_ageGate2, m_ageGate3,
                m_ageDropDowns, m_confirmButton, m_ageRange0Button, m_ageRange1Button, m_ageRange2Button,
                m_ageRange3Button, m_ageRange4Button, m_dayDropDown, m_monthDropDown, m_yearDropDown, m_scrollContent,
                m_agePanel, m_confirmNavigationController)
    AXLE_METHODS(OnConfirmButtonClicked, OnAgeRangeButtonClicked, OnAgeDropClicked, OnPrivacyClicked,
                 OnTermsOfServiceClicked)

    enum class Variant { Carousel = 0, Range = 1, DropDown = 2, DropDownWithTOS = 3 };
    static constexpr int k_firstYear = 1920;
    /// The blank row sits just before this year.
    static constexpr int k_blankRowBeforeYear = 2008;
    static constexpr int k_overAge = 13;
    static constexpr float k_rangeConfirmDelay = 1.0f;
    static constexpr std::string_view k_startEvent = "Flow.AgeGateStart ";
    static constexpr std::string_view k_completeEvent = "Flow.AgeGateComplete ";

    UIAgeGateScreen();

    void OnRefreshContent(const std::any& parameter) override;
    /// Not handled: the screen manager asks whether to quit.
    bool OnBackButton() override { return false; }

    void OnConfirmButtonClicked();
    /// Bound to each range button with its place, 0 to 4; any other number confirms the answer as it is.
    void OnAgeRangeButtonClicked(int rangeButton);
    void OnScrollClicked(int ageIndex, const Ref<UI::Image>& highlight);
    void OnAgeDropClicked();
    void OnPrivacyClicked();
    void OnTermsOfServiceClicked();

    /// True when the birth date lies at least `ageCheck` whole years before `today`: a later year counts, and in the
    /// year of that birthday the month and day are compared together, so a birth month already past always counts.
    static bool IsOlderThenAge(int year, int month, int day, int ageCheck, int todayYear, int todayMonth, int todayDay);
    bool IsOlderThenAge(int year, int month, int day, int ageCheck) const;
    /// "GateType" of a form; empty outside the four.
    static std::string_view GateType(int variant);
    /// The answer of the range button at that place; empty for another place.
    static std::string_view RangeAnswer(int rangeButton);

    int SelectedVariant() const { return ageGateSelected; }
    const std::string& SelectedAge() const { return ageSelected; }
    const std::vector<int>& ScrollYears() const { return scrollYearList; }
    bool TermsOfServiceURLClicked = false;
    bool PrivacyPolicyURLClicked = false;

private:
    void FillDropDowns();
    void FillCarousel();
    void SetUpVariant();
    void OnConfirm();
    void AddRemoteValues(TextDictionary& payload) const;
    Routine ConfirmAfterDelay();
    std::vector<Ref<UI::Button>> RangeButtons() const;
    void SetConfirmInteractable(bool interactable);
    /// The choice of a drop-down as a number; 0 for its header.
    static int DropDownNumber(const Ref<UI::Dropdown>& dropDown);

    std::string m_termsOfServiceURL;
    std::string m_privacyPolicyURL;
    Ref<UI::Text> m_titleText;
    Ref<SceneObject> m_ageGate0;
    Ref<SceneObject> m_ageGate1;
    Ref<SceneObject> m_ageGate2;
    Ref<SceneObject> m_ageGate3;
    Ref<SceneObject> m_ageDropDowns;
    Ref<UI::Button> m_confirmButton;
    Ref<UI::Button> m_ageRange0Button;
    Ref<UI::Button> m_ageRange1Button;
    Ref<UI::Button> m_ageRange2Button;
    Ref<UI::Button> m_ageRange3Button;
    Ref<UI::Button> m_ageRange4Button;
    Ref<UI::Dropdown> m_dayDropDown;
    Ref<UI::Dropdown> m_monthDropDown;
    Ref<UI::Dropdown> m_yearDropDown;
    Ref<SceneObject> m_scrollContent;
    std::string m_agePanel;
    Ref<UINavigationController> m_confirmNavigationController;

    std::vector<Ref<UIAgePanel>> m_ageScrollPanel;
    std::vector<std::string> dayList;
    std::vector<std::string> monthList;
    /// 1920 to the year the screen was made, ascending.
    std::vector<int> scrollYearList;
    int ageGateSelected = -1;
    std::string ageSelected;
    Ref<UI::Image> highlight;
    bool gotRemoteConfigIndex = false;
};

} // namespace Axle
