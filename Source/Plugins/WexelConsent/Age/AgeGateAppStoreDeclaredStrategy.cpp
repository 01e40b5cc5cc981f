/*
 * Settles the age from what the store declares, asking through AgeSignals and taking the answer in
 * OnRequestComplete. A shared age fixes the band at once; any other outcome hands over to the
 * contingency gate if one is set, and to the youngest band if not. After a handover the getters
 * and Dismiss forward to the contingency, so it has to be set before Show.
 */
#include "Plugins/WexelConsent/Age/AgeGateAppStoreDeclaredStrategy.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

} // namespace

bool AgeGateAppStoreDeclaredStrategy::HasSelectedAge() const {
    // None means still undecided. The contingency pointer is used unchecked because the flag is
    // set only after a contingency was found.
    return m_usingContingency ? m_contingency->HasSelectedAge() : m_ageGroup != AgeGroup::None;
}

AgeGroup AgeGateAppStoreDeclaredStrategy::GetAgeGroup() const {
    return m_usingContingency ? m_contingency->GetAgeGroup() : m_ageGroup;
}

void AgeGateAppStoreDeclaredStrategy::Dismiss() {
    if (m_usingContingency) {
        m_contingency->Dismiss();
    }
}

std::string AgeGateAppStoreDeclaredStrategy::GetAgeSource() const {
    return std::string("Appstore Declared (") + (DeviceProfile::IsAndroid() ? "Android" : "iOS") + ")";
}

void AgeGateAppStoreDeclaredStrategy::Show() {
    Console::Log("AgeGateAppStoreDeclaredStrategy::Show");
    if (!AgeSignals::HasInstance()) {
        // A missing service goes through the same completion as a failed request, so the
        // contingency and the fallback work here too.
        OnRequestComplete(false, 0, AgeSignals::AgeRangeRequestState::notAvailable);
        return;
    }
    const std::weak_ptr<AgeGateAppStoreDeclaredStrategy*> weak = m_self;
    // The three ages are the lower edges of the bands above the youngest: 13-15, 16-17 and 18+.
    AgeSignals::GetInstance().RequestAgeRange(13, 16, 18,
                                              [weak](bool success, int lower, AgeSignals::AgeRangeRequestState state) {
                                                  if (const auto gate = weak.lock()) {
                                                      (*gate)->OnRequestComplete(success, lower, state);
                                                  }
                                              });
}

void AgeGateAppStoreDeclaredStrategy::OnRequestComplete(bool success, int lowerBounds,
                                                        AgeSignals::AgeRangeRequestState state) {
    // Both conditions are needed: a successful request in which the player did not share an age
    // still goes to the contingency.
    if (state == AgeSignals::AgeRangeRequestState::sharing && success) {
        if (m_enforceAppStoreDeclaredAge) {
            WexelCore::Log(fmt::format("AgeGateAppStoreDeclaredStrategy::Request succeeded, lower age bounds is {0}",
                                       lowerBounds));
            // A lower bound of 18 gives AgeGroup3, while 13 or 16 gives AgeGroup0; the bands in
            // between are not used here.
            m_ageGroup = lowerBounds == 18 ? AgeGroup::AgeGroup3 : AgeGroup::AgeGroup0;
        } else {
            m_ageGroup = AgeGroup::AgeGroup3;
        }
    } else if (m_contingency) {
        WexelCore::LogWarning(fmt::format(
            "AgeGateAppStoreDeclaredStrategy::Attempting to use contingency strategy due to either API not being "
            "available or in invalid state. Request succeeded: {0}, request state: {1}",
            Bool(success), EnumName(state)));
        // Set before Show, so that questions asked while the contingency opens already reach it.
        m_usingContingency = true;
        m_contingency->Show();
    } else {
        WexelCore::LogWarning("AgeGateAppStoreDeclaredStrategy::No contingency strategy available, falling back.");
        m_ageGroup = AgeGroup::AgeGroup0;
    }
    // After a handover GetAgeGroup asks the contingency, so the logged band can still be None
    // while the player is choosing.
    WexelCore::Log(fmt::format("AgeGateAppStoreDeclaredStrategy::Request complete, success: {0}, request state: {1}, "
                               "lower age bounds is {2}, age group: {3}",
                               Bool(success), EnumName(state), lowerBounds, EnumName(GetAgeGroup())));
}

} // namespace Axle
