#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"

#include <optional>

namespace Axle {

namespace UI {
class Dropdown;
class Toggle;
} // namespace UI

/// The consent flow's developer panel: picks a mock store age answer (a verification status and one of four age
/// bands) that the store age-signal strategy's fake mode reads, and shows the flow's three debug switches.
class ConsentFlowDebugOptions : public Component {
public:
    AXLE_FIELDS(verificationStatusDropdown, m_forceAppstoreAgeRangeToggle, m_alwaysDisplayAgeGateToggle,
                m_applyRegionRestrictionToggle)
    AXLE_METHODS(SetAgeSignalsVerificationStatus, SetAgeGroup)

    /// The age bands 1 to 4 of the age buttons, as lower and upper age.
    struct MockAgeRange {
        int lower;
        int upper;
    };
    static std::optional<MockAgeRange> MockAgeRangeOf(int groupAge);

    /// Display only: the flow keeps reading its own switches.
    bool ApplyRegionRestrictions() const { return m_applyRegionRestriction; }
    void SetApplyRegionRestrictions(bool value);
    bool AlwaysDisplayAgeGate() const { return m_alwaysDisplayAgeGate; }
    void SetAlwaysDisplayAgeGate(bool value);
    bool ForceAppstoreAgeRange() const { return m_forceAppstoreAgeRange; }
    void SetForceAppstoreAgeRange(bool value);

    int TestLowerAge() const { return m_testLowerAge; }
    int TestUpperAge() const { return m_testUpperAge; }
    AgeSignals::AgeRangeRequestState TestUserStatus() const { return m_testUserStatus; }
    bool IsDone() const { return m_isDone; }

    /// Bound to the dropdown: the index is the status's value.
    void SetAgeSignalsVerificationStatus(int status);
    /// Bound to the four age buttons: 1 to 4 take that band's ages, anything else keeps them. Either way the status
    /// and the lower age are stored as the mock answer (the upper age stays in memory), and the panel is done.
    void SetAgeGroup(int groupAge);

    struct AgeSignalsResultData {
        bool success = false;
        std::string installId;
        std::string userStatus;
        std::optional<int> ageLower;
        std::optional<int> ageUpper;
    };
    /// Writes what a test request of the store's age signals answered to the engine's log; no data is a failure.
    static void HandleTestAgeResult(const AgeSignalsResultData* resultData);

protected:
    void OnCreate() override;

private:
    static void Show(const Ref<UI::Toggle>& toggle, bool value);

    Ref<UI::Dropdown> verificationStatusDropdown;
    Ref<UI::Toggle> m_forceAppstoreAgeRangeToggle;
    Ref<UI::Toggle> m_alwaysDisplayAgeGateToggle;
    Ref<UI::Toggle> m_applyRegionRestrictionToggle;
    bool m_alwaysDisplayAgeGate = false;
    bool m_applyRegionRestriction = false;
    bool m_forceAppstoreAgeRange = false;
    int m_testLowerAge = 0;
    int m_testUpperAge = 0;
    AgeSignals::AgeRangeRequestState m_testUserStatus = AgeSignals::AgeRangeRequestState::declinedSharing;
    bool m_isDone = false;
};

} // namespace Axle
