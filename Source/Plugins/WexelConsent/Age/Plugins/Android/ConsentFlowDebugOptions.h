#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/Age/GoogleAgeSignalsWrapper.h"

namespace Axle::UI {
class Dropdown;
class Toggle;
} // namespace Axle::UI

namespace Axle {

/// The start-up's debug panel for the age gate: four age buttons and a sharing status set a mock store age, kept in
/// the SDK's preferences for the store's test answers. Its three switches only show the consent flow's own.
class ConsentFlowDebugOptions : public Component {
public:
    AXLE_FIELDS(verificationStatusDropdown, m_forceAppstoreAgeRangeToggle, m_alwaysDisplayAgeGateToggle,
                m_applyRegionRestrictionToggle)
    AXLE_METHODS(SetAgeGroup, SetAgeSignalsVerificationStatus)

    /// A mock age range per button, by band: 1 is 0-12, 2 is 13-15, 3 is 16-17, 4 is 18.
    struct MockAgeRange {
        int group;
        int lower;
        int upper;
    };
    static constexpr MockAgeRange k_mockAgeRanges[] = {{1, 0, 12}, {2, 13, 15}, {3, 16, 17}, {4, 18, 18}};

    bool ApplyRegionRestrictions() const { return m_applyRegionRestriction; }
    void SetApplyRegionRestrictions(bool value);
    bool AlwaysDisplayAgeGate() const { return m_alwaysDisplayAgeGate; }
    void SetAlwaysDisplayAgeGate(bool value);
    bool ForceAppstoreAgeRange() const { return m_forceAppstoreAgeRange; }
    void SetForceAppstoreAgeRange(bool value);

    int TestLowerAge() const { return m_testLowerAge; }
    int TestUpperAge() const { return m_testUpperAge; }
    AgeSignals::AgeRangeRequestState TestUserStatus() const { return m_testUserStatus; }
    /// True once an age button stored the mock values.
    bool IsDone() const { return m_isDone; }

    /// The dropdown's choice, by its index in the request states.
    void SetAgeSignalsVerificationStatus(int status);
    /// Takes the button's mock range (any other number keeps the ages) and stores the status and the lower age.
    void SetAgeGroup(int groupAge);
    /// Writes what a test request of the store came back with to the log.
    static void HandleTestAgeResult(const std::optional<GoogleAgeSignalsWrapper::AgeSignalsResultData>& resultData);

    Ref<UI::Dropdown> verificationStatusDropdown;
    Ref<UI::Toggle> m_forceAppstoreAgeRangeToggle;
    Ref<UI::Toggle> m_alwaysDisplayAgeGateToggle;
    Ref<UI::Toggle> m_applyRegionRestrictionToggle;

protected:
    void OnCreate() override;

private:
    bool m_alwaysDisplayAgeGate = false;
    bool m_applyRegionRestriction = false;
    bool m_forceAppstoreAgeRange = false;
    int m_testLowerAge = 0;
    int m_testUpperAge = 0;
    AgeSignals::AgeRangeRequestState m_testUserStatus = AgeSignals::AgeRangeRequestState::declinedSharing;
    bool m_isDone = false;
};

} // namespace Axle
