#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Base/Maths.h"
#include "Engine/Scene/Resources.h"

#include <string>

namespace Axle {

/// The look of the age screen, from an "*.asset.json" record: pictures by texture name, fonts by name, colours, and
/// the insets of a button's three layers. Whatever it leaves empty keeps the screen's authored look.
class AgeGateTheme : public Asset {
public:
    /// A layer's insets from the button's edges, in canvas units: left, top, right, bottom.
    struct Offset {
        inline static const Vec4 Normal{0.0f, 0.0f, 0.0f, 8.0f};
        inline static const Vec4 Pressed{0.0f, 2.0f, 0.0f, 0.0f};
        inline static const Vec4 Shadow{-2.0f, 0.0f, -6.0f, -8.0f};
    };

    AXLE_FIELDS(logoImage, backgroundImage, panelImage, backgroundColor, panelColor, titleTextColor, buttonNormalColor,
                buttonPressedColor, titleLocalizationKey, titleTextFont, buttonTextFont, titleTextFontSize,
                buttonNormal, buttonPressed, buttonShadow, buttonNormalOffset, buttonPressedOffset, buttonShadowOffset,
                buttonShadowColor, buttonTextColor)

    std::string logoImage;
    std::string backgroundImage;
    std::string panelImage;
    Colour backgroundColor = k_white;
    Colour panelColor = k_white;
    Colour titleTextColor = k_white;
    Colour buttonNormalColor = k_white;
    Colour buttonPressedColor = k_white;
    std::string titleLocalizationKey = "AGE_GATE_SELECT_AGE";
    std::string titleTextFont;
    std::string buttonTextFont;
    /// Carried in the record; the gate keeps its own title size.
    float titleTextFontSize = 32.0f;
    std::string buttonNormal;
    std::string buttonPressed;
    std::string buttonShadow;
    Vec4 buttonNormalOffset = Offset::Normal;
    Vec4 buttonPressedOffset = Offset::Pressed;
    Vec4 buttonShadowOffset = Offset::Shadow;
    Colour buttonShadowColor{0.0f, 0.0f, 0.0f, 0.6f};
    Colour buttonTextColor{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Axle
