#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <string_view>

namespace Axle {

/// The older advert consent prompt: counts launches in the saved "AdSessions" and announces, from a set launch on,
/// that the prompt may be shown. Each component created counts one launch.
class PrivacyConsentComponent : public Component {
public:
    AXLE_FIELDS(SessionUntilConsentPrompt)

    static constexpr std::string_view k_numSessionsKey = "AdSessions";

    /// The launch from which the prompt may be shown.
    int SessionUntilConsentPrompt = 2;

    /// Raised as a component is created once the launch count has reached the threshold.
    static Event<>& AskForConsent() { return *s_askForConsent; }

    bool CanAskForConsent() const { return m_currentSession >= SessionUntilConsentPrompt; }
    int CurrentSession() const { return m_currentSession; }

    /// The player's answer, passed to the advert facade where one lives.
    static void HasGivenConsent();
    static void HasNotGivenConsent();

protected:
    void OnCreate() override;

private:
    int m_currentSession = 0;
    inline static WorldLocal<Event<>> s_askForConsent{};
};

/// Holds the place of the store's in-app review prompt; it does nothing yet.
class GooglePlayReview : public Component {
public:
    AXLE_FIELDS()
};

} // namespace Axle
