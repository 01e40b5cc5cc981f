/*
 * Places the banner each frame from the time since it was shown and the time it has left, and
 * handles the pointer over it. Show restarts the slide; a press asks the notification service to
 * dismiss the banner and does not remove the object here.
 */
#include "Platform/Sheets/NotificationBanner.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Axle {

AXLE_REGISTER(NotificationBanner, Component);

namespace {

constexpr InputView k_sheet{InputView::Rank::Sheet};
/// Real seconds that the banner takes to slide in, and out again.
constexpr double k_slideSeconds = 0.3;
/// Canvas units between the top edge and the banner at rest.
constexpr float k_restGap = 24.0f;

} // namespace

void NotificationBanner::Show(const LocalNotifications::Banner& banner) {
    if (const Ref<UI::Text> title = m_title) {
        title->SetText(banner.title);
    }
    if (const Ref<UI::Text> body = m_body) {
        body->SetText(banner.text);
    }
    if (const Ref<UI::Text> note = m_note) {
        note->SetText("<icon=lock> " + banner.note);
    }
    m_shown = banner;
    m_since = Time::RealNow();
    // Places the banner at once, so it is not left at the template's position until the next
    // update.
    OnUpdate();
}

float NotificationBanner::Arrival() const {
    const double now = Time::RealNow();
    // The smaller of time shown and time left drives both slides. At 0.15 seconds in, with longer
    // left, this is 0.5, which eases to 0.75; past the end it clamps to 0.
    const double shown = std::clamp(std::min(now - m_since, m_shown.until - now) / k_slideSeconds, 0.0, 1.0);
    // Eased out: quick at first, settling at the end.
    const auto t = static_cast<float>(shown);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

void NotificationBanner::OnUpdate() {
    const Ref<UI::RectTransform> rect = Owner().Find<UI::RectTransform>();
    if (!rect) {
        return;
    }
    const float height = rect->SizeDelta().y;
    // For a height of 100, y runs from 100 when out to -24 at rest.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, (height + k_restGap) * (1.0f - Arrival()) - k_restGap});

    const bool over = rect->ScreenRect().Contains(k_sheet.PointerPosition());
    if (over && k_sheet.WasPressed(PointerButton::Left)) {
        LocalNotifications::DismissBanner();
    }
    // Capture changes only on entering or leaving, so each capture is matched by one release.
    if (over != m_capturing) {
        m_capturing = over;
        k_sheet.CapturePointer(over);
    }
}

void NotificationBanner::OnDisable() {
    // No update follows to release the pointer once the banner is disabled.
    if (m_capturing) {
        m_capturing = false;
        k_sheet.CapturePointer(false);
    }
}

} // namespace Axle
