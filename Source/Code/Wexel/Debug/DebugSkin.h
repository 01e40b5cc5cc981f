#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Scene/Resources.h"

#include <vector>

namespace Axle {

/// An authored look for an immediate-mode overlay, "Name.asset.json" of type DebugSkin: a text size and the custom
/// styles that the overlay's parts pick by index.
class DebugSkin : public Asset {
public:
    struct StyleEntry {
        AXLE_FIELDS(text, normal, hovered, pressed, rounding, padding)

        Colour text;
        Colour normal{0.0f, 0.0f, 0.0f, 0.0f};
        Colour hovered{0.0f, 0.0f, 0.0f, 0.0f};
        Colour pressed{0.0f, 0.0f, 0.0f, 0.0f};
        /// Corner radius and inner padding, in the overlay's units.
        float rounding = 0.0f;
        Vec2 padding{8.0f, 6.0f};
    };

    AXLE_FIELDS(textSize, customStyles)

    Gui::Skin ToSkin() const;

    float textSize = 18.0f;
    std::vector<StyleEntry> customStyles;
};

} // namespace Axle
