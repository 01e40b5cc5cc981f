/*
 * Dresses the age screen from its theme record: logo, background, panel, title and then each
 * button. A button gets its look from up to three picture layers added as children, with its label
 * moved on top of them. AgeGateThemeInit adds these layers anew on each call, so it should run
 * once per screen.
 */
#include "Plugins/WexelConsent/Age/AgeGateTheme.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(AgeGateTheme, Asset);

namespace {

/// One of a button's layers: a sliced picture over the whole button, its corners pulled in by the insets.
void AddLayer(SceneObject& button, std::string_view name, const std::string& texture, Colour colour, Vec4 offset) {
    if (texture.empty()) {
        return;
    }
    const Ref<SceneObject> layer = SceneObject::Create(std::string(name), Ref<SceneObject>(&button));
    const Ref<UI::RectTransform> rect = layer->Add<UI::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Left, top, right, bottom: the lower-left corner moves in by (left, bottom), the upper-right by (-right, -top).
    const Vec2 lowerLeft{offset.x, offset.w};
    const Vec2 upperRight{-offset.z, -offset.y};
    rect->SetPivot({0.5f, 0.5f});
    // The anchors span the whole button, so the size is a difference from the button's own. Insets
    // of 0, 0, 0, 8 give lowerLeft (0, 8) and upperRight (0, 0): the size delta is (0, -8) and the
    // position (0, 4), which lifts the bottom edge by 8 and leaves the top in place. Negative
    // insets push an edge outwards, as the default shadow does.
    rect->SetSizeDelta(upperRight - lowerLeft);
    rect->SetAnchoredPosition((lowerLeft + upperRight) * 0.5f);
    const Ref<UI::Image> image = layer->Add<UI::Image>();
    image->SetTexture(texture);
    image->SetColour(colour);
    // The layers are decoration and must not catch the presses meant for the button.
    image->SetRaycastTarget(false);
}

void ThemeButton(UI::Button& button, const AgeGateTheme& theme) {
    SceneObject& owner = button.Owner();
    // The authored face is made clear only when a normal picture replaces it; otherwise the button
    // would have no face left.
    if (!theme.buttonNormal.empty()) {
        if (const Ref<UI::Image> face = owner.Find<UI::Image>()) {
            face->SetColour(k_clear);
        }
    }
    // Later siblings draw over earlier ones, so the order of these calls is the stacking order,
    // from the shadow at the back to the normal face.
    AddLayer(owner, "DropShadow", theme.buttonShadow, theme.buttonShadowColor, theme.buttonShadowOffset);
    AddLayer(owner, "ButtonPressed", theme.buttonPressed, theme.buttonPressedColor, theme.buttonPressedOffset);
    AddLayer(owner, "ButtonImage", theme.buttonNormal, theme.buttonNormalColor, theme.buttonNormalOffset);
    if (const Ref<UI::Text> label = owner.FindInChildren<UI::Text>()) {
        label->SetColour(theme.buttonTextColor);
        if (!theme.buttonTextFont.empty()) {
            label->SetFont(theme.buttonTextFont);
        }
        label->SetBestFit(true);
        // Over the layers just added.
        label->Owner().SetSiblingIndex(static_cast<int>(owner.Children().size()) - 1);
    }
}

void SetPicture(const Ref<UI::Image>& image, const std::string& texture, Colour colour) {
    // Without a picture the colour is not applied either, so the authored look stays whole.
    if (image && !texture.empty()) {
        image->SetTexture(texture);
        image->SetColour(colour);
    }
}

} // namespace

void BasicAgeGateStrategy::AgeGateThemeInit() {
    if (!m_theme) {
        return;
    }
    const AgeGateTheme& theme = *m_theme;
    if (m_logo) {
        // Unlike the background and panel, a logo without a picture is hidden rather than left as
        // authored.
        if (theme.logoImage.empty()) {
            m_logo->Owner().SetActive(false);
        } else {
            m_logo->SetTexture(theme.logoImage);
        }
    }
    SetPicture(m_background, theme.backgroundImage, theme.backgroundColor);
    SetPicture(m_panel, theme.panelImage, theme.panelColor);
    // The title colour is applied only together with a font.
    if (m_titleText && !theme.titleTextFont.empty()) {
        m_titleText->SetFont(theme.titleTextFont);
        m_titleText->SetColour(theme.titleTextColor);
    }
    for (const Ref<UI::Button>& button : m_buttons) {
        if (button) {
            ThemeButton(*button, theme);
        }
    }
    // Kept so that OnEnable writes the theme's title when the screen is next activated; the text
    // is also set now because OnEnable may already have used the old key.
    m_titleLocalizationKey = theme.titleLocalizationKey;
    if (m_titleText) {
        m_titleText->SetText(WexelCore::Localise(theme.titleLocalizationKey));
    }
}

} // namespace Axle
