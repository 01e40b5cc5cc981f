/*
 * Turns the answer given on the age gate into an analytics report and leads the player onward.
 * Both the confirm button and the delayed confirm of the range form end in OnConfirm, which reads
 * the answer according to the form shown, logs it, marks the gate as answered, returns to the
 * previous screen and asks for the consent popups. The link handlers open the legal pages and note
 * that they were opened, which OnConfirm passes on when the form includes the terms.
 */
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/Behaviours/UINavigationController.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIAgeGateScreen.h"
#include "Code/Game/UI/Screens/UIWebAddresses.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"

#include <fmt/format.h>

#include <charconv>

namespace Axle {

namespace {

DateTime Today() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

// Reads the leading digits and ignores the rest. Empty or non-numeric text leaves the 0 it started
// with.
int ParseInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

bool UIAgeGateScreen::IsOlderThenAge(int year, int month, int day, int ageCheck, int todayYear, int todayMonth,
                                     int todayDay) {
    // For a birth date of 15 June 2010 and an age of 13, 14 June 2023 gives 13 years with the day
    // still to come, so false. One day later it is true.
    const int years = todayYear - year;
    if (years != ageCheck) {
        return years > ageCheck;
    }
    // The birthday of that year has come when the month has passed, or it is the month and the day has come.
    return todayMonth > month || (todayMonth == month && todayDay >= day);
}

bool UIAgeGateScreen::IsOlderThenAge(int year, int month, int day, int ageCheck) const {
    const DateTime today = Today();
    return IsOlderThenAge(year, month, day, ageCheck, today.Year(), today.Month(), today.Day());
}

void UIAgeGateScreen::OnConfirmButtonClicked() {
    // Guards real presses only: the range form's delayed confirm calls OnConfirm directly and does
    // not pass through here.
    if (m_confirmButton && m_confirmButton->IsInteractable() && !ScreenCollection::CanPressButton()) {
        return;
    }
    OnConfirm();
}

void UIAgeGateScreen::OnConfirm() {
    TextDictionary payload;
    AddRemoteValues(payload);
    const Variant variant = static_cast<Variant>(ageGateSelected);
    payload["GateType"] = std::string(GateType(ageGateSelected));
    switch (variant) {
    case Variant::Carousel:
        payload["Response"] = ageSelected;
        // Only the year is known, so the difference must exceed 13: someone born in 2010 does not
        // count during 2023, when the birthday may still be ahead, but does from 2024.
        payload["Over13"] = TrueFalse(Today().Year() - ParseInt(ageSelected) > k_overAge);
        break;
    case Variant::Range:
        payload["Response"] = ageSelected;
        // The answer is the number from k_rangeAnswers, so "10" gives False and "14" gives True.
        payload["Over13"] = TrueFalse(ParseInt(ageSelected) > k_overAge);
        break;
    case Variant::DropDown:
    case Variant::DropDownWithTOS: {
        const int year = DropDownNumber(m_yearDropDown);
        const int month = DropDownNumber(m_monthDropDown);
        const int day = DropDownNumber(m_dayDropDown);
        // Padded to two digits so that the parts keep their places: 2010, 6 and 5 become
        // "20100605".
        payload["Response"] = fmt::format("{}{:02}{:02}", year, month, day);
        payload["Over13"] = TrueFalse(IsOlderThenAge(year, month, day, k_overAge));
        break;
    }
    }
    const Ref<Game> game = Game::Exists() ? Game::Get() : Ref<Game>();
    // Only this form shows the terms along with the question, so confirming it also accepts them.
    // The other forms ask for them in a popup further down.
    if (variant == Variant::DropDownWithTOS) {
        if (AnalyticsCollector::Exists()) {
            AnalyticsCollector::Get()->AcceptTermsOfService(TermsOfServiceURLClicked, PrivacyPolicyURLClicked, true);
        }
        if (game) {
            game->AcceptTermsOfService();
        }
    }
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        analytics->Log(std::string(k_completeEvent), &payload);
    }
    // The report above is sent even without a game. Everything below needs one.
    if (!game) {
        return;
    }
    game->SetAgeGateValue();
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchBackTo(game->PreviousScreen);
    }
    if (variant != Variant::DropDownWithTOS) {
        game->ShowTermsOfServicePopups(false);
    }
    game->ShowGDPRPopup();
}

void UIAgeGateScreen::OnPrivacyClicked() {
    const std::string address = UIWebAddresses::Choose(m_privacyPolicyURL, UIWebAddresses::PrivacyPolicy());
    if (!address.empty()) {
        // Set only when there is an address to open, so the flag means that the link was really
        // followed.
        PrivacyPolicyURLClicked = true;
        UIServices::Services().OpenUrl(address);
    }
}

void UIAgeGateScreen::OnTermsOfServiceClicked() {
    const std::string address = UIWebAddresses::Choose(m_termsOfServiceURL, UIWebAddresses::TermsOfService());
    if (!address.empty()) {
        TermsOfServiceURLClicked = true;
        UIServices::Services().OpenUrl(address);
    }
}

} // namespace Axle
