#pragma once

#include "Engine/Scene/Component.h"
#include "Platform/Notifications/LocalNotifications.h"

namespace Axle::UI {
class RectTransform;
class Text;
} // namespace Axle::UI

namespace Axle {

/// The banner of a delivered local notification: it slides in from the top edge, slides back out as its time runs
/// out, and a press on it dismisses it. The pointer is hidden from the game while it is over the banner, so that
/// the press does not reach the game as well; keys stay with the game.
class NotificationBanner : public Component {
public:
    AXLE_FIELDS(m_title, m_body, m_note)

    void Show(const LocalNotifications::Banner& banner);
    const LocalNotifications::Banner& Shown() const { return m_shown; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    /// How far the banner has come in, 0..1.
    float Arrival() const;

    Ref<UI::Text> m_title;
    Ref<UI::Text> m_body;
    Ref<UI::Text> m_note;
    LocalNotifications::Banner m_shown;
    double m_since = 0.0;
    bool m_capturing = false;
};

} // namespace Axle
