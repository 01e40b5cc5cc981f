#pragma once

#include "Code/Game/UI/Elements/UIScrollWidgets.h"
#include "Code/Game/UI/UIElement.h"

namespace Axle {

class DealerItem;
class StageInfo;
class UIVehicleSelectScreen;

/// One truck at one prestige level in the garage's carousel. Panels of levels the truck has not reached are parked,
/// inactive, outside the carousel until a prestige reaches them.
class UIVehiclePanel : public UIScrollItem {
public:
    AXLE_FIELDS(m_nameLabel, m_nameLabel2, m_image, m_prestigeButton, m_prestigeButtonText, m_prestigeButtonIcon,
                m_content)
    AXLE_METHODS(OnPrestigeClicked, OnVehicleClicked)

    static constexpr std::string_view k_prestigeConfirmationTitle = "BUTTON_PRESTIGE";

    void SetScreen(Ref<UIVehicleSelectScreen> screen) { m_screen = screen; }
    /// The dealer outlives every panel. Names the object "index_TruckLevel", as the carousel finds it.
    void SetItem(int panelIndex, const DealerItem* item, int prestigeLevel);
    /// Moves the panel into the carousel when the truck has reached its level, else parks it. True when shown.
    bool UpdatePanel(bool updateVehicleImage, bool updateName);
    void SetParents(Ref<SceneObject> activeParent, Ref<SceneObject> inactiveParent);
    void EnablePanel(bool enable);
    void UpdateVehicleImage();
    void UpdateName();
    void UpdatePrestigeButton();
    void SetPrestigeButtonVisible(bool visible);
    void EnablePrestigeButton(bool enable);
    void SetPrestigeButtonText(const std::string& text);
    void SetContentVisible(bool visible);
    void OnPrestigeClicked();
    /// A click on the card while it is the centred one; the others leave their taps to the carousel.
    void OnVehicleClicked();
    /// Only the centred card takes clicks, so that a tap on another one still brings that one to the centre.
    void SetClickable(bool clickable);

    std::string TruckType() const;
    const DealerItem* Item() const { return m_dealerItem; }
    int PrestigeLevel() const { return m_prestigeLevel; }
    int PanelIndex() const { return m_panelIndex; }
    Ref<UI::Text> NameLabel() const { return m_nameLabel; }
    Ref<UI::Button> PrestigeButton() const { return m_prestigeButton; }

protected:
    void AwakeCallback() override;

private:
    /// The level shown: one up while a prestige is previewed.
    int PreviewLevel() const;

    Ref<UI::Text> m_nameLabel;
    Ref<UI::Text> m_nameLabel2;
    Ref<UI::Image> m_image;
    Ref<UI::Button> m_prestigeButton;
    Ref<UI::Text> m_prestigeButtonText;
    Ref<UI::Image> m_prestigeButtonIcon;
    Ref<SceneObject> m_content;
    Ref<UIVehicleSelectScreen> m_screen;
    const DealerItem* m_dealerItem = nullptr;
    int m_prestigeLevel = 0;
    Ref<SceneObject> m_activeParent;
    Ref<SceneObject> m_inactiveParent;
    int m_panelIndex = 0;
};

/// The bar under the garage's or the stages' detail: one button that buys, or that goes racing.
class UISelectBottomBar : public UIElement {
public:
    AXLE_FIELDS(m_selectButton)
    Ref<UI::Button> SelectButton() const { return m_selectButton; }

private:
    Ref<UI::Button> m_selectButton;
};

/// A small card of one truck on the stages: its icon and three marks, for the stage completed at prestige 0, at 1,
/// and at any of 2 to 7.
class UITruckCard : public UIElement {
public:
    AXLE_FIELDS(m_truckIcon, m_sImage, m_gtImage, m_sxImage)

    void SetDealerItem(const DealerItem* item);
    void SetStage(const StageInfo& stage);
    /// Lit at full alpha, unlit at 0.3; the colour is kept.
    static void EnableImage(const Ref<UI::Image>& image, bool isEnabled);

private:
    Ref<UI::Image> m_truckIcon;
    Ref<UI::Image> m_sImage;
    Ref<UI::Image> m_gtImage;
    Ref<UI::Image> m_sxImage;
    Ref<UI::CanvasGroup> m_canvasGrp;
    const DealerItem* m_item = nullptr;
};

/// The backdrop of the garage's prestige view, driven by the view's animations: the back key is off while they
/// run, and the pad is handed the confirm button, or cancel where there is nothing to confirm.
class UIPrestigePanel : public Component {
public:
    AXLE_FIELDS(m_confirmButton, m_cancelButton, m_prestigeBackground)
    AXLE_METHODS(OnAnimationBegin, OnAnimationComplete, OnPrestigeAnimationInBegin, OnPrestigeAnimationInComplete,
                 OnPrestigeAnimationOutBegin, OnPrestigeAnimationOutComplete)

    void EnablePrestigePanel(bool enable);
    void OnAnimationBegin();
    void OnAnimationComplete();
    void OnPrestigeAnimationInBegin();
    void OnPrestigeAnimationInComplete();
    void OnPrestigeAnimationOutBegin();
    void OnPrestigeAnimationOutComplete();

protected:
    void OnCreate() override;

private:
    Ref<UI::Button> m_confirmButton;
    Ref<UI::Button> m_cancelButton;
    Ref<UI::Image> m_prestigeBackground;
};

} // namespace Axle
