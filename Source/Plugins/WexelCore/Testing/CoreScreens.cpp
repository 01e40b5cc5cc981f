/*
 * Drives two test screens, one that waits for the App Set ID and one that exercises the user id
 * and the CCPA decision. Both rely on the WexelCore singleton, which PlatformSetup creates in
 * OnCreate. On its first frame PlatformSetup shows what is already stored and then subscribes to
 * later changes. Its checks read the stored value back, compare it with the one received or
 * chosen, and pass the outcome through Report.
 */
#include "Plugins/WexelCore/Testing/CoreScreens.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Routine.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Testing/TestApp/DebugMessaging.h"

namespace Axle::WexelPlatform::Testing::Core {

AXLE_REGISTER(AppTracking, Component);
AXLE_REGISTER(PlatformSetup, Component);

void AppTracking::OnFirstFrame() {
    StartRoutine([text = m_AppSetIdValueText]() -> Routine {
        // Polls once a frame with no time limit. If the id is reported as available but holds no
        // value, the label becomes empty.
        while (!WexelSingleton<WexelCore>::Get()->IsAppSetIdAvailable()) {
            co_await NextFrame();
        }
        if (text) {
            text->SetText(WexelSingleton<WexelCore>::Get()->AppSetId().value_or(""));
        }
    });
}

void PlatformSetup::OnCreate() {
    WexelSingleton<WexelCore>::Create();
}

void PlatformSetup::OnFirstFrame() {
    if (m_dataUsageOptions) {
        m_dataUsageOptions->ValueChanged().Add(this, &PlatformSetup::OnDataUsageDecisionUpdated);
        std::vector<std::string> options = m_dataUsageOptions->Options();
        // The names follow the order of the enumeration because OnDataUsageDecisionUpdated casts
        // the picked index straight to CCPADecision; index and enumerator value have to agree.
        for (const auto& [value, name] : EnumEntries<CCPAConsent::CCPADecision>()) {
            options.push_back(name);
        }
        m_dataUsageOptions->SetOptions(std::move(options));
    }
    m_ccpaComponent = Owner().Add<CCPAConsent>();
    // The event only reports later changes, so a decision stored earlier has to be shown by hand
    // here. The user id below is treated the same way.
    if (CCPAConsent::HasCCPADecision()) {
        ShowDecision(CCPAConsent::UserCCPADecision());
    }
    m_ccpaComponent->CCPAConsentUpdated.Add(this, &PlatformSetup::ShowDecision);
    m_userDetails = Owner().Add<UserDetails>();
    if (UserDetails::HasUserId() && m_currentUserId) {
        m_currentUserId->SetText(*UserDetails::UserId());
    }
    m_userDetails->OnUserIdUpdated.Add(this, &PlatformSetup::CheckUserId);
}

void PlatformSetup::ShowDecision(CCPAConsent::CCPADecision decision) {
    if (m_dataUsageDecision) {
        m_dataUsageDecision->SetText(EnumName(decision));
    }
}

void PlatformSetup::OnSetUserId() {
    // Without an input field an empty string is passed on, a value that CheckUserId reports as a
    // failure.
    UserDetails::SetId(m_userIdInput ? m_userIdInput->GetText() : std::string());
}

void PlatformSetup::CheckUserId(const std::string& id) {
    // The empty test is needed on its own: with nothing stored, value_or gives "", which would
    // equal an empty id and pass the comparison. Id "42" with "42" stored goes on to
    // RequiresAction; with "41" stored it fails.
    if (id.empty() || id != UserDetails::UserId().value_or("")) {
        if (m_currentUserId) {
            m_currentUserId->SetText("Invalid user id");
        }
        Report("\nUserID: " + id + "\n\nNo UserID found / set or ID stored does not match what User has entered",
               DebugMessaging::TestResult::Fail);
        return;
    }
    if (m_currentUserId) {
        m_currentUserId->SetText(id);
    }
    Report("\nUserID: " + id + "\n\nPlease validate in Firebase / Amplitude",
           DebugMessaging::TestResult::RequiresAction);
}

void PlatformSetup::Report(const std::string& message, DebugMessaging::TestResult result) {
    // The members keep only the latest report, as each call overwrites both.
    m_result = result;
    m_debugMessage = message;
    DebugMessaging::Log(m_debugMessage, m_result);
}

void PlatformSetup::OnDataUsageDecisionUpdated(int decision) {
    const auto chosen = static_cast<CCPAConsent::CCPADecision>(decision);
    // Only these two choices write anything. Another value leaves the store alone and passes below
    // only if it is what the store already returns.
    if (chosen == CCPAConsent::CCPADecision::DontLimitDataUse) {
        CCPAConsent::DontLimitDataUse();
    } else if (chosen == CCPAConsent::CCPADecision::LimitedDataUse) {
        CCPAConsent::LimitDataUse();
    }
    // Read after the write, so that the comparison tests what was stored and not merely what was
    // asked for.
    const CCPAConsent::CCPADecision stored = CCPAConsent::UserCCPADecision();
    if (chosen == stored) {
        Report("\nDecision: " + EnumName(chosen) + "\nPrevious Decision: " + EnumName(stored) +
                   "\n\nNo further action is required, change has been verified\n\nListeners are Game "
                   "based, so long as value has changed to reflect decision, no further action is "
                   "required",
               DebugMessaging::TestResult::Pass);
    } else {
        Report("\n\nUser decision does not match what is saved.", DebugMessaging::TestResult::Fail);
    }
}

} // namespace Axle::WexelPlatform::Testing::Core
