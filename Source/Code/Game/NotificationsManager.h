#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelNotifications/WexelNotifications.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Axle {

/// The game's local notifications: a list of definitions from the scene, localised at creation and scheduled each
/// time the app is paused while the player allows notifications. The gift notification is timed to the moment the
/// next timed gift is ready and left out when there is no wait. Scheduling a name again replaces its earlier
/// notification, so every pause leaves one notification per name. It finds the options and the player's gifts in
/// the scene. Main thread only.
class NotificationsManager : public Component {
public:
    AXLE_FIELDS(m_localNotifications)

    static constexpr std::string_view k_giftNotification = "GiftNotification";

    /// The gift notification's delay for a wait in seconds: to the nearest whole second, halves to the even one;
    /// none when the gift is ready already or no gift waits (0 or less).
    static std::optional<std::int32_t> GiftDelay(double secondsUntilGift);

    /// As scheduled: localised, and the gift's delay from the last pause.
    const std::vector<WexelDefinition>& Definitions() const { return m_localNotifications; }

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Localise(WexelDefinition& definition);
    /// The player's wait for the next gift; -1 without a gift timer.
    double SecondsUntilGift() const;
    void ScheduleAll();

    /// Titles and bodies are text keys until creation.
    std::vector<WexelDefinition> m_localNotifications;
};

} // namespace Axle
