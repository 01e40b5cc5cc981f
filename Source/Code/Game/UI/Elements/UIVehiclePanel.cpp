/*
 * Drives the garage's truck panels, the small truck cards on the stages and the backdrop of the
 * prestige view. A panel gets its dealer item and level from SetItem, then UpdatePanel weighs that
 * level against the truck's saved one and parks the panel or refreshes its prestige button. Colour
 * and name follow the library's prestige preview as well, so they have to be refreshed when that
 * state changes. Clicks are passed on to the vehicle select screen, which holds the selection. The
 * backdrop's methods come in begin and complete pairs that switch the back button off and on
 * again.
 */
#include "Code/Game/UI/Elements/UIVehiclePanel.h"

#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Truck/DealerItem.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Code/System/Utils/UIUtils.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// The same key as k_prestigeConfirmationTitle, which UpdatePrestigeButton localises. The two are
// separate literals, so a change to one needs the other changed with it.
const ShownTexts k_shownTexts({"BUTTON_PRESTIGE"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIVehiclePanel, UIScrollItem);
AXLE_REGISTER(UISelectBottomBar, UIElement);
AXLE_REGISTER(UITruckCard, UIElement);
AXLE_REGISTER(UIPrestigePanel, Component);

namespace {

constexpr float k_unlitAlpha = 0.3f;
constexpr float k_lockedCardAlpha = 0.5f;
// The top level that counts for a card's third mark; a stage completed at a higher one would leave
// that mark unlit.
constexpr int k_highestMarkedPrestige = 7;

void SetBackButtonAllowed(bool allowed) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SetAllowBackButton(allowed);
    }
}

// The flag belongs to the library, not to one truck, so during a preview it holds for whichever
// panel asks.
bool PrestigePreviewed() {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    return library && library->PrestigeInProgress();
}

} // namespace

std::string UIVehiclePanel::TruckType() const {
    return m_dealerItem ? m_dealerItem->Name() : std::string();
}

// A panel of level 1 takes the colour and tag of level 2 during a preview, while m_prestigeLevel
// itself stays 1. UpdatePanel and UpdatePrestigeButton compare the stored level, so a preview
// doesn't change which panels are shown.
int UIVehiclePanel::PreviewLevel() const {
    return m_prestigeLevel + (PrestigePreviewed() ? 1 : 0);
}

void UIVehiclePanel::AwakeCallback() {
    UIScrollItem::AwakeCallback();
    if (const Ref<EventTrigger> trigger = Owner().Find<EventTrigger>()) {
        trigger->Triggers().push_back(
            UIUtils::CreateEventTriggerDelegate(EventTriggerType::PointerClick, [this] { OnVehicleClicked(); }));
        // Off until SetClickable turns it on, so a new card leaves taps to the carousel.
        trigger->SetEnabled(false);
    }
}

void UIVehiclePanel::SetClickable(bool clickable) {
    if (const Ref<EventTrigger> trigger = Owner().Find<EventTrigger>()) {
        trigger->SetEnabled(clickable);
    }
}

void UIVehiclePanel::OnVehicleClicked() {
    // The carousel is held still while the prestige view or the upgrade reminder is open; so are its cards.
    const Ref<UISnappingScrollRect> carousel = Owner().FindInParents<UISnappingScrollRect>();
    // Being clickable isn't enough: the card must also be the screen's selected panel, and a card
    // outside a carousel ignores the click.
    if (m_screen && m_screen->SelectedPanel() == Ref<UIVehiclePanel>(*this) && carousel && carousel->IsInteractable()) {
        m_screen->OnVehicleClicked();
    }
}

// Set the parents first: without them the closing UpdatePanel can switch the object on or off but
// not move it. Panel 3 for the truck Micro at level 1 is named "3_Micro2", since the name counts
// levels from one.
void UIVehiclePanel::SetItem(int panelIndex, const DealerItem* item, int prestigeLevel) {
    m_dealerItem = item;
    m_panelIndex = panelIndex;
    m_prestigeLevel = prestigeLevel;
    Owner().SetName(std::to_string(panelIndex) + "_" + TruckType() + std::to_string(prestigeLevel + 1));
    Menus::ShowTexture(m_image, TruckType() + "Thumbnail_d");
    UpdateVehicleImage();
    UpdateName();
    // Both flags are false because image and name were refreshed just above, whether or not the
    // panel ends up shown.
    UpdatePanel(false, false);
}

void UIVehiclePanel::SetParents(Ref<SceneObject> activeParent, Ref<SceneObject> inactiveParent) {
    m_activeParent = activeParent;
    m_inactiveParent = inactiveParent;
}

bool UIVehiclePanel::UpdatePanel(bool updateVehicleImage, bool updateName) {
    // A truck at level 2 shows its panels for levels 0, 1 and 2 and parks the one for 3. A panel
    // without an item is parked too.
    const bool shown = m_dealerItem && m_prestigeLevel <= UpgradeLibrary::GetPrestigeLevel(m_dealerItem->Name());
    EnablePanel(shown);
    if (!shown) {
        // A parked panel skips the refresh, so its image and name may be out of date; pass true
        // for both when it could come back.
        return false;
    }
    if (updateVehicleImage) {
        UpdateVehicleImage();
    }
    if (updateName) {
        UpdateName();
    }
    UpdatePrestigeButton();
    return true;
}

void UIVehiclePanel::EnablePanel(bool enable) {
    const Ref<SceneObject>& parent = enable ? m_activeParent : m_inactiveParent;
    if (parent && Owner().Parent() != parent) {
        Owner().SetParent(parent, Keep::LocalPose);
    }
    Owner().SetActive(enable);
}

void UIVehiclePanel::UpdateVehicleImage() {
    if (!m_image || !m_dealerItem) {
        return;
    }
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    const PrestigeItem* prestige = library ? library->GetPrestige(m_dealerItem->Name(), PreviewLevel()) : nullptr;
    // A level without a prestige item falls back to the dealer's own colour.
    m_image->SetColour(prestige ? prestige->TruckColour() : m_dealerItem->TruckColour());
}

void UIVehiclePanel::UpdateName() {
    if (!m_dealerItem || !m_nameLabel) {
        return;
    }
    std::string name = WexelCore::Localise(m_dealerItem->DisplayName());
    // Level 0 shows the bare name; higher levels get the truck's tag after a space.
    if (const int level = PreviewLevel(); level > 0) {
        name += " " + Truck::GetTruckTag(level);
    }
    m_nameLabel->SetText(name);
    if (m_nameLabel2) {
        m_nameLabel2->SetText(name);
    }
}

void UIVehiclePanel::UpdatePrestigeButton() {
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    if (!library || !m_dealerItem) {
        return;
    }
    const std::string truck = m_dealerItem->Name();
    const bool canPrestige = library->CanPrestige(truck, m_prestigeLevel, false, false);
    const int current = UpgradeLibrary::GetPrestigeLevel(truck);
    // With a truck at level 2, the panel for 2 alone can carry the button; those for 0 and 1 fail
    // the comparison with the current level. The import setting replaces just canPrestige: a
    // locked truck, a running preview or the top level still hides the button.
    const bool visible = (canPrestige || Game::AlwaysShowImportButton()) && m_dealerItem->IsUnlocked() &&
                         !library->PrestigeInProgress() && m_prestigeLevel == current &&
                         m_prestigeLevel != library->GetMaxPrestigeLevel(truck);
    SetPrestigeButtonVisible(visible);
    EnablePrestigeButton(visible);
    if (m_prestigeButton) {
        if (const Ref<UI::Animator> animator = m_prestigeButton->Owner().Find<UI::Animator>()) {
            // Tells the two visible cases apart: 1 when the prestige can be had, 0 when the import
            // setting alone keeps the button up.
            animator->SetFloat("ImportOn", canPrestige ? 1.0f : 0.0f);
        }
    }
    if (!visible) {
        return;
    }
    // The panel is at the truck's current level here, so one above it is the next level's tag.
    // Without a next prestige the text for full currency is shown instead.
    SetPrestigeButtonText(
        library->GetNextPrestige(truck)
            ? WexelCore::LocaliseFormat(k_prestigeConfirmationTitle, Truck::GetTruckTag(m_prestigeLevel + 1))
            : WexelCore::Localise(Truck::k_maxCurrencyTextKey));
    Menus::ShowTexture(m_prestigeButtonIcon, m_dealerItem->IconName());
}

void UIVehiclePanel::SetPrestigeButtonVisible(bool visible) {
    Menus::SetActive(m_prestigeButton, visible);
}

void UIVehiclePanel::EnablePrestigeButton(bool enable) {
    Menus::SetInteractable(m_prestigeButton, enable);
}

void UIVehiclePanel::SetPrestigeButtonText(const std::string& text) {
    if (m_prestigeButtonText) {
        m_prestigeButtonText->SetText(text);
    }
}

void UIVehiclePanel::SetContentVisible(bool visible) {
    Menus::SetActive(m_content, visible);
}

void UIVehiclePanel::OnPrestigeClicked() {
    if (m_screen) {
        m_screen->OnPrestigeClicked(this);
    }
}

void UITruckCard::SetDealerItem(const DealerItem* item) {
    m_item = item;
    if (item) {
        Menus::ShowTexture(m_truckIcon, item->IconName());
    }
    // SetStage fades the card through this group, so SetDealerItem has to run first.
    m_canvasGrp = Owner().Find<UI::CanvasGroup>();
}

void UITruckCard::SetStage(const StageInfo& stage) {
    if (!m_item) {
        return;
    }
    const std::string truck = m_item->Name();
    const bool standard = stage.IsCompletedInVehicle(truck, 0);
    const bool gt = stage.IsCompletedInVehicle(truck, 1);
    bool sx = false;
    // Stops at the first hit. A stage completed at level 4 alone is asked about 2, 3 and 4, then
    // lights the third mark and the truck icon, leaving the first two marks dim.
    for (int level = 2; level <= k_highestMarkedPrestige && !sx; ++level) {
        sx = stage.IsCompletedInVehicle(truck, level);
    }
    EnableImage(m_sImage, standard);
    EnableImage(m_gtImage, gt);
    EnableImage(m_sxImage, sx);
    EnableImage(m_truckIcon, standard || gt || sx);
    if (m_canvasGrp) {
        // Ownership fades the card as a whole, apart from the marks: an unlocked truck with
        // nothing completed has dim images on a full card.
        m_canvasGrp->SetAlpha(m_item->IsUnlocked() ? 1.0f : k_lockedCardAlpha);
    }
}

void UITruckCard::EnableImage(const Ref<UI::Image>& image, bool isEnabled) {
    if (image) {
        Colour colour = image->GetColour();
        colour.a = isEnabled ? 1.0f : k_unlitAlpha;
        image->SetColour(colour);
    }
}

void UIPrestigePanel::OnCreate() {
    // A background set in the scene wins; otherwise the object's own image is used.
    if (!m_prestigeBackground) {
        m_prestigeBackground = Owner().Find<UI::Image>();
    }
}

void UIPrestigePanel::EnablePrestigePanel(bool enable) {
    if (m_prestigeBackground) {
        m_prestigeBackground->SetEnabled(enable);
        // Raycasts are switched along with the image, so the backdrop stops catching touches once
        // it is hidden.
        m_prestigeBackground->SetRaycastTarget(enable);
    }
}

void UIPrestigePanel::OnAnimationBegin() {
    SetBackButtonAllowed(false);
}

void UIPrestigePanel::OnAnimationComplete() {
    SetBackButtonAllowed(true);
}

void UIPrestigePanel::OnPrestigeAnimationInBegin() {
    EnablePrestigePanel(true);
    SetBackButtonAllowed(false);
}

void UIPrestigePanel::OnPrestigeAnimationInComplete() {
    // A missing, inactive or disabled confirm button can't take the selection, so cancel gets it.
    const bool confirmUsable =
        m_confirmButton && m_confirmButton->Owner().IsActive() && m_confirmButton->IsInteractable();
    Menus::SelectForGamepad(confirmUsable ? Ref<UI::Selectable>(m_confirmButton.Get())
                                          : Ref<UI::Selectable>(m_cancelButton.Get()));
    SetBackButtonAllowed(true);
}

void UIPrestigePanel::OnPrestigeAnimationOutBegin() {
    SetBackButtonAllowed(false);
}

void UIPrestigePanel::OnPrestigeAnimationOutComplete() {
    // Hidden at the end of the animation, not at its start, so the backdrop still covers the
    // garage while the view leaves.
    EnablePrestigePanel(false);
    SetBackButtonAllowed(true);
}

} // namespace Axle
