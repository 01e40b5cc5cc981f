#include "Plugins/WexelConsent/Age/Plugins/Android/ConsentFlowDebugOptions.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Dropdown.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/MockPlayerData.h"

#include <array>

namespace Axle {

AXLE_REGISTER(ConsentFlowDebugOptions, Component);

namespace {

constexpr std::array<ConsentFlowDebugOptions::MockAgeRange, 4> k_mockAgeRanges{{{0, 12}, {13, 15}, {16, 17}, {18, 18}}};

std::string OptionalAge(const std::optional<int>& age) {
    return age ? std::to_string(*age) : std::string();
}

} // namespace

std::optional<ConsentFlowDebugOptions::MockAgeRange> ConsentFlowDebugOptions::MockAgeRangeOf(int groupAge) {
    if (groupAge < 1 || groupAge > static_cast<int>(k_mockAgeRanges.size())) {
        return std::nullopt;
    }
    return k_mockAgeRanges[static_cast<std::size_t>(groupAge - 1)];
}

void ConsentFlowDebugOptions::OnCreate() {
    if (verificationStatusDropdown) {
        std::vector<std::string> options;
        for (const auto& [value, name] : EnumEntries<AgeSignals::AgeRangeRequestState>()) {
            options.emplace_back(name);
        }
        verificationStatusDropdown->SetOptions(std::move(options));
    }
}

void ConsentFlowDebugOptions::Show(const Ref<UI::Toggle>& toggle, bool value) {
    if (toggle) {
        toggle->SetIsOn(value);
    }
}

void ConsentFlowDebugOptions::SetApplyRegionRestrictions(bool value) {
    m_applyRegionRestriction = value;
    Show(m_applyRegionRestrictionToggle, value);
}

void ConsentFlowDebugOptions::SetAlwaysDisplayAgeGate(bool value) {
    m_alwaysDisplayAgeGate = value;
    Show(m_alwaysDisplayAgeGateToggle, value);
}

void ConsentFlowDebugOptions::SetForceAppstoreAgeRange(bool value) {
    m_forceAppstoreAgeRange = value;
    Show(m_forceAppstoreAgeRangeToggle, value);
}

void ConsentFlowDebugOptions::SetAgeSignalsVerificationStatus(int status) {
    m_testUserStatus = static_cast<AgeSignals::AgeRangeRequestState>(status);
}

void ConsentFlowDebugOptions::SetAgeGroup(int groupAge) {
    if (const std::optional<MockAgeRange> range = MockAgeRangeOf(groupAge)) {
        m_testLowerAge = range->lower;
        m_testUpperAge = range->upper;
    }
    MockPlayerData::SetVerificationStatus(m_testUserStatus);
    MockPlayerData::SetLowerAge(m_testLowerAge);
    m_isDone = true;
}

void ConsentFlowDebugOptions::HandleTestAgeResult(const AgeSignalsResultData* resultData) {
    if (!resultData) {
        Console::Log("Game Logic: Age signals test failed or returned null.");
        return;
    }
    Console::Log(Format("Game Logic: We confirmed the user data [success: {0}, installID: {1}, userStatus: {2}, "
                        "ageLower: {3}, ageUpper: {4}]",
                        resultData->success ? "True" : "False", resultData->installId, resultData->userStatus,
                        OptionalAge(resultData->ageLower), OptionalAge(resultData->ageUpper)));
}

} // namespace Axle
