/*
 * Backs a debug panel for the consent flow: it stores the tester's switches, mirrors them on their
 * toggles, and sets up a mock player. Choosing an age group is the final step, as it sends the
 * mock status and lower age to the debug utility and marks the panel done.
 */
#include "Plugins/WexelConsent/Age/Plugins/Android/ConsentFlowDebugOptions.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Dropdown.h"
#include "Plugins/WexelConsent/Age/AgeRangeDebugUtility.h"

#include <fmt/format.h>

namespace Axle {

AXLE_REGISTER(ConsentFlowDebugOptions, Component);

namespace {

void ShowOn(const Ref<UI::Toggle>& toggle, bool value) {
    // Toggles are optional in the scene; the stored switch is set either way.
    if (toggle) {
        toggle->SetIsOn(value);
    }
}

} // namespace

void ConsentFlowDebugOptions::OnCreate() {
    if (verificationStatusDropdown) {
        using State = AgeSignals::AgeRangeRequestState;
        std::vector<std::string> names;
        // Listed in the enum's numeric order, 0 to 3, so an option's index is the number that
        // SetAgeSignalsVerificationStatus casts back. Reordering the list would break that match.
        for (const State state : {State::declinedSharing, State::sharing, State::notAvailable, State::invalidRequest}) {
            names.push_back(EnumName(state));
        }
        verificationStatusDropdown->SetOptions(std::move(names));
    }
}

void ConsentFlowDebugOptions::SetApplyRegionRestrictions(bool value) {
    m_applyRegionRestriction = value;
    ShowOn(m_applyRegionRestrictionToggle, value);
}

void ConsentFlowDebugOptions::SetAlwaysDisplayAgeGate(bool value) {
    m_alwaysDisplayAgeGate = value;
    ShowOn(m_alwaysDisplayAgeGateToggle, value);
}

void ConsentFlowDebugOptions::SetForceAppstoreAgeRange(bool value) {
    m_forceAppstoreAgeRange = value;
    ShowOn(m_forceAppstoreAgeRangeToggle, value);
}

void ConsentFlowDebugOptions::SetAgeSignalsVerificationStatus(int status) {
    m_testUserStatus = static_cast<AgeSignals::AgeRangeRequestState>(status);
}

void ConsentFlowDebugOptions::SetAgeGroup(int groupAge) {
    // A group that is not in the table leaves the previously chosen ages in place, and those are
    // then sent.
    for (const MockAgeRange& range : k_mockAgeRanges) {
        if (range.group == groupAge) {
            m_testLowerAge = range.lower;
            m_testUpperAge = range.upper;
        }
    }
    // Sends the status held at this moment, so it must be chosen before the age group; a later
    // change waits until SetAgeGroup runs again.
    AgeRangeDebugUtility::SetMockPlayerVerificationStatus(m_testUserStatus);
    AgeRangeDebugUtility::SetMockPlayerLowerAge(m_testLowerAge);
    m_isDone = true;
}

void ConsentFlowDebugOptions::HandleTestAgeResult(
    const std::optional<GoogleAgeSignalsWrapper::AgeSignalsResultData>& resultData) {
    if (!resultData) {
        Console::Log("Game Logic: Age signals test failed or returned null.");
        return;
    }
    // An absent age prints as an empty string, which keeps it distinct from a reported 0.
    const auto optional = [](const std::optional<int>& value) {
        return value ? std::to_string(*value) : std::string();
    };
    Console::Log(fmt::format(
        "Game Logic: We confirmed the user data [success: {0}, installID: {1}, userStatus: {2}, ageLower: {3}, "
        "ageUpper: {4}]",
        resultData->success ? "True" : "False", resultData->installID, EnumName(resultData->userStatus),
        optional(resultData->ageLower), optional(resultData->ageUpper)));
}

} // namespace Axle
