#pragma once

#include "Engine/UI/Graphic.h"

namespace Axle {

/// An on-screen pointer for a gamepad: an image that the stick or the arrow keys steer, one canvas unit per frame
/// and axis step, whatever the frame's length. A CursorInputModule points and clicks with it.
class Cursor : public UI::Image {
public:
    /// Where it points, in Display pixels: its pivot on the screen, or its object's position without a rectangle.
    Vec2 PointerPosition() const;

private:
    void OnUpdate() override;
};

} // namespace Axle
