/*
 * Shows the age question in one of four forms and collects the answer. OnRefreshContent settles
 * which form to use, logs the start, fills the drop-downs and the year carousel, and then shows
 * the parts that belong to the form. Presses on rows, range buttons and drop-downs update the
 * chosen age or the confirm button's state. The range form has no confirm button and confirms by
 * itself after a short delay. Fill and set-up run on each refresh, so they replace what an earlier
 * one left.
 */
#include "Code/Game/UI/Screens/UIAgeGateScreen.h"

#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"AGE_GATE_ENTER_DOB", "AGE_GATE_SELECT_AGE", "AGE_GATE_SELECT_YEAR", "AGE_GATE_DAY",
                               "AGE_GATE_MONTH", "AGE_GATE_YEAR"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIAgePanel, UIScrollItem);
AXLE_REGISTER(UIAgeGateScreen, ScreenBase);

namespace {

/// Where the carousel's content starts: the rows are 96 units apart, so this shows the years around 1996.
constexpr Vec2 k_carouselStart{0.0f, 7296.0f};
// Indexed by the form's number, so the order must match the Variant enum.
constexpr std::array<std::string_view, 4> k_gateTypes{"Carousel", "Range", "DropDown", "DropDownWithTOS"};
// Indexed by the range button's place. OnConfirm parses these as numbers and compares them with
// 13, so the first two count as under and the last three as over.
constexpr std::array<std::string_view, 5> k_rangeAnswers{"0", "10", "14", "17", "31"};

DateTime Today() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

std::string Upper(std::string text) {
    // The unsigned char keeps bytes above 127 within the range that toupper accepts. It works byte
    // by byte, so it does not handle letters that take several bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Show(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

} // namespace

UIAgePanel::UIAgePanel() = default;

void UIAgePanel::SetAge(int ageIndex) {
    // The blank row's -1 is what later keeps the confirm button off, in OnScrollClicked.
    m_ageIndex = ageIndex <= 0 ? -1 : ageIndex;
    if (m_nameLabel) {
        m_nameLabel->SetText(m_ageIndex < 0 ? "---" : std::to_string(m_ageIndex));
    }
}

void UIAgePanel::SetScreen(UIAgeGateScreen& screen) {
    m_screen = Ref<UIAgeGateScreen>(screen);
}

void UIAgePanel::OnAgeButtonClicked() {
    // The row lights itself first, then the screen turns off the row that was lit before, so one
    // row stays lit.
    if (m_highlightImage) {
        m_highlightImage->Owner().SetActive(true);
    }
    if (m_screen) {
        m_screen->OnScrollClicked(m_ageIndex, m_highlightImage);
    }
}

UIAgeGateScreen::UIAgeGateScreen() {
    for (int day = 1; day <= 31; ++day) {
        dayList.push_back(fmt::format("{:02}", day));
    }
    for (int month = 1; month <= 12; ++month) {
        monthList.push_back(fmt::format("{:02}", month));
    }
    // Ascending, as the carousel lists the years. The drop-down builds its own list, newest first.
    for (int year = k_firstYear; year <= Today().Year(); ++year) {
        scrollYearList.push_back(year);
    }
}

std::string_view UIAgeGateScreen::GateType(int variant) {
    return variant >= 0 && variant < static_cast<int>(k_gateTypes.size()) ? k_gateTypes[variant] : std::string_view();
}

std::string_view UIAgeGateScreen::RangeAnswer(int rangeButton) {
    return rangeButton >= 0 && rangeButton < static_cast<int>(k_rangeAnswers.size()) ? k_rangeAnswers[rangeButton]
                                                                                     : std::string_view();
}

void UIAgeGateScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    MenuActions::Route(UIEventCode::TopBar_Show, false);
    // The parameter must hold exactly a std::int32_t. With another type, or none, the form from
    // before is kept, which is -1 on a new screen.
    if (const auto* index = std::any_cast<std::int32_t>(&parameter)) {
        ageGateSelected = *index;
        // -1 asks for a random form. Only an index that was really given marks the remote value as
        // received.
        if (ageGateSelected == -1) {
            ageGateSelected = Random::Shared().Range(0, 4);
        } else {
            gotRemoteConfigIndex = true;
        }
    }
    TextDictionary payload;
    // The form has to be settled before this, since the start event reports it. A number outside
    // the four leaves "GateType" out of the event.
    if (const std::string_view type = GateType(ageGateSelected); !type.empty()) {
        payload["GateType"] = std::string(type);
    }
    AddRemoteValues(payload);
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        analytics->Log(std::string(k_startEvent), &payload);
    }
    FillDropDowns();
    FillCarousel();
    SetUpVariant();
}

void UIAgeGateScreen::AddRemoteValues(TextDictionary& payload) const {
    payload["GotRemoteValue"] = gotRemoteConfigIndex ? "True" : "False";
    // Holds the form in use, so after a random pick it is the picked number. "GotRemoteValue"
    // tells whether the number was given.
    payload["RemoteConfigValue"] = std::to_string(ageGateSelected);
}

// Each list starts with its header at place 0, so a value of 0 means that nothing has been chosen.
// OnAgeDropClicked and DropDownNumber both rely on this.
void UIAgeGateScreen::FillDropDowns() {
    std::vector<std::string> days = dayList;
    days.insert(days.begin(), WexelCore::Localise("AGE_GATE_DAY"));
    std::vector<std::string> months = monthList;
    months.insert(months.begin(), WexelCore::Localise("AGE_GATE_MONTH"));
    std::vector<std::string> years{WexelCore::Localise("AGE_GATE_YEAR")};
    for (int year = Today().Year(); year >= k_firstYear; --year) {
        years.push_back(std::to_string(year));
    }
    for (auto [dropDown, options] :
         {std::pair{m_dayDropDown, &days}, std::pair{m_monthDropDown, &months}, std::pair{m_yearDropDown, &years}}) {
        if (dropDown) {
            dropDown->SetOptions(*options);
            // Back to the header, so a date chosen before the refresh does not remain.
            dropDown->SetValue(0);
        }
    }
}

void UIAgeGateScreen::FillCarousel() {
    if (!m_scrollContent || m_agePanel.empty()) {
        return;
    }
    // Rows from an earlier refresh are destroyed first, otherwise the years would be listed twice.
    for (const Ref<UIAgePanel>& row : m_ageScrollPanel) {
        if (row) {
            row->Owner().Destroy();
        }
    }
    m_ageScrollPanel.clear();
    const auto addRow = [this](int year) {
        const Ref<SceneObject> object = PrefabUtils::InstantiatePrefab(m_agePanel, m_scrollContent);
        const Ref<UIAgePanel> row = object ? object->Find<UIAgePanel>() : Ref<UIAgePanel>();
        if (row) {
            row->SetAge(year);
            row->SetScreen(*this);
            m_ageScrollPanel.push_back(row);
        }
    };
    for (const int year : scrollYearList) {
        // The blank row is an extra row between 2007 and 2008, so rows from 2008 on sit one place
        // lower than their year alone would give.
        if (year == k_blankRowBeforeYear) {
            addRow(-1);
        }
        addRow(year);
    }
    if (const Ref<UI::RectTransform> content = m_scrollContent->Find<UI::RectTransform>()) {
        // 7296 / 96 = 76 rows down, and 1920 + 76 = 1996. The blank row comes later and does not
        // shift this. A change to the first year or the row height needs a new start position.
        content->SetAnchoredPosition(k_carouselStart);
    }
}

void UIAgeGateScreen::SetConfirmInteractable(bool interactable) {
    if (m_confirmButton) {
        m_confirmButton->SetInteractable(interactable);
    }
}

void UIAgeGateScreen::SetUpVariant() {
    // In the order of the Variant enum, because the form's number picks the group to show.
    const std::array<Ref<SceneObject>, 4> groups{m_ageGate0, m_ageGate1, m_ageGate2, m_ageGate3};
    // An unknown form leaves the groups, the title and the confirm button as they were.
    if (ageGateSelected < 0 || ageGateSelected > 3) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        Show(groups[i], i == ageGateSelected);
    }
    // Both date forms, 2 and 3, share one set of drop-downs, hence the comparison with the first
    // of them.
    const bool dateOfBirth = ageGateSelected >= static_cast<int>(Variant::DropDown);
    Show(m_ageDropDowns, dateOfBirth);
    const bool range = ageGateSelected == static_cast<int>(Variant::Range);
    if (m_confirmButton) {
        // Hidden for the ranges, where pressing a range is itself the answer.
        m_confirmButton->Owner().SetActive(!range);
    }
    // Starts off for each form. OnScrollClicked or OnAgeDropClicked turns it on once there is a
    // usable answer.
    SetConfirmInteractable(false);
    std::string title;
    if (ageGateSelected == static_cast<int>(Variant::Carousel)) {
        title = WexelCore::Localise("AGE_GATE_SELECT_YEAR");
    } else if (range) {
        title = Upper(WexelCore::Localise("AGE_GATE_SELECT_AGE"));
    } else {
        title = Upper(WexelCore::Localise("AGE_GATE_ENTER_DOB"));
    }
    if (m_titleText) {
        m_titleText->SetText(title);
    }
}

void UIAgeGateScreen::OnScrollClicked(int ageIndex, const Ref<UI::Image>& rowHighlight) {
    // Pressing the same row again must not turn off the highlight that the row has just switched
    // on.
    if (highlight && highlight != rowHighlight) {
        highlight->Owner().SetActive(false);
    }
    highlight = rowHighlight;
    ageSelected = std::to_string(ageIndex);
    // A press on the blank row stores "-1" as the answer, but the button stays off, so it cannot
    // be confirmed there.
    SetConfirmInteractable(ageIndex > 0);
}

// The place in this list is the number bound to the button and the index into k_rangeAnswers, so
// all three must keep the same order.
std::vector<Ref<UI::Button>> UIAgeGateScreen::RangeButtons() const {
    return {m_ageRange0Button, m_ageRange1Button, m_ageRange2Button, m_ageRange3Button, m_ageRange4Button};
}

void UIAgeGateScreen::OnAgeRangeButtonClicked(int rangeButton) {
    const std::string_view answer = RangeAnswer(rangeButton);
    if (!answer.empty()) {
        ageSelected = std::string(answer);
        const std::vector<Ref<UI::Button>> buttons = RangeButtons();
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            if (buttons[i] && i != rangeButton) {
                // The other ranges are switched off at once, so the answer cannot change during
                // the delay before it is confirmed.
                buttons[i]->SetInteractable(false);
            }
        }
    }
    StartRoutine(ConfirmAfterDelay());
}

Routine UIAgeGateScreen::ConfirmAfterDelay() {
    co_await Seconds(k_rangeConfirmDelay);
    OnConfirm();
}

int UIAgeGateScreen::DropDownNumber(const Ref<UI::Dropdown>& dropDown) {
    if (!dropDown || dropDown->Value() <= 0 || dropDown->Value() >= static_cast<int>(dropDown->Options().size())) {
        return 0;
    }
    // The option's text is read, not its place, because the years run downward: in 2024, place 1
    // is "2024" and place 2 is "2023". The leading zero of "08" does no harm, as atoi reads base
    // ten.
    return std::atoi(dropDown->Options()[dropDown->Value()].c_str());
}

void UIAgeGateScreen::OnAgeDropClicked() {
    SetConfirmInteractable(false);
    const auto chosen = [](const Ref<UI::Dropdown>& dropDown) { return dropDown && dropDown->Value() > 0; };
    // All three parts must be past their header. Setting one back to the header turns the button
    // off again.
    SetConfirmInteractable(chosen(m_dayDropDown) && chosen(m_monthDropDown) && chosen(m_yearDropDown));
}

} // namespace Axle
