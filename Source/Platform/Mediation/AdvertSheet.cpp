/*
 * Refreshes the advert's countdown and buttons on each update from Mediation::CurrentShowing, and
 * hands both presses back to Mediation, which owns the advert's state.
 */
#include "Platform/Mediation/AdvertSheet.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Platform/Mediation/Mediation.h"

#include <fmt/format.h>

#include <cmath>

namespace Axle {

AXLE_REGISTER(AdvertSheet, Component);

void AdvertSheet::Skip() {
    Mediation::Skip();
}

void AdvertSheet::Close() {
    Mediation::Close();
}

void AdvertSheet::OnUpdate() {
    const std::optional<Mediation::Showing> showing = Mediation::CurrentShowing();
    if (!showing) {
        return;
    }
    // Held at zero once the advert has run, which swaps skip for close. Rounding up shows 2.1
    // seconds as "3".
    const double left = std::max(0.0, showing->length - (Time::RealNow() - showing->startedAt));
    if (m_countdown) {
        m_countdown->SetText(left > 0.0 ? fmt::format("{}", static_cast<int>(std::ceil(left))) : std::string());
    }
    if (m_skip) {
        m_skip->SetActive(left > 0.0);
    }
    if (m_close) {
        m_close->SetActive(left <= 0.0);
    }
}

} // namespace Axle
