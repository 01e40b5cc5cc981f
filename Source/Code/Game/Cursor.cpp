/*
 * Steers an on-screen pointer by the input direction and reports where it points. Both methods
 * prefer a rectangle on the owner and fall back to the plain transform without one.
 */
#include "Code/Game/Cursor.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/RectTransform.h"

namespace Axle {

AXLE_REGISTER(Cursor, UI::Image);

Vec2 Cursor::PointerPosition() const {
    if (const Ref<UI::RectTransform> rect = Owner().Find<UI::RectTransform>()) {
        const Rect& screen = rect->ScreenRect();
        // A 100 by 40 rectangle whose minimum corner is (200, 300), with pivot (0.5, 0.5), points
        // at (250, 320).
        return screen.Min() + screen.Size() * rect->Pivot();
    }
    return Vec2(GetTransform().Position());
}

void Cursor::OnUpdate() {
    const Vec2 axes = k_input.Direction();
    if (axes == Vec2(0.0f)) {
        return;
    }
    // In its own space: a turned cursor moves along its own axes.
    const Vec3 step = GetTransform().LocalRotation() * Vec3(axes, 0.0f);
    if (const Ref<UI::RectTransform> rect = Owner().Find<UI::RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(step));
    } else {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + step);
    }
}

} // namespace Axle
