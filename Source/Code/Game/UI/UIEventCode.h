#pragma once

namespace Axle {

/// The menus' events on the router. A member that carries a payload always travels with it: its listeners read it
/// without a test.
enum class UIEventCode {
    None = -1,
    Screen_RefreshContent = 0,
    Screen_WillTransitionIn = 1,
    Screen_WillTransitionOut = 2,
    Screen_HasTransitionedIn = 3,
    Screen_HasTransitionedOut = 4,
    Popup_Closed = 5,
    /// Each of these to 17 carries a bool.
    TopBar_Show = 6,
    TopBar_EnableVehicleButton = 7,
    TopBar_EnableSceneButton = 8,
    TopBar_ShowStoreButton = 9,
    TopBar_EnableStoreButton = 10,
    TopBar_ShowOptionsButton = 11,
    TopBar_EnableOptionsButton = 12,
    TopBar_ShowGiftButton = 13,
    /// True when the gift is ready now.
    TopBar_EnableGiftButton = 14,
    /// No payload, and nothing listens.
    TopBar_ChangeGiftButtonState = 15,
    TopBar_AllowEnableGiftButton = 16,
    TopBar_ShowRecordButton = 17,
    TopBar_ShowTabButtons = 18,
    TopBar_EnableTabButton = 19,
    TopBar_UpdateUnlockPings = 20,
    /// The target screen's name.
    TopBar_SwitchTabClicked = 21,
    ToggleRecordButton = 22,
    /// The player truck's DealerItem.
    SwitchVehicleUiSkin = 23,
    /// The bought DealerItem.
    ItemPurchased = 24,
    ShowPGSButton = 25,
    PickupCollected = 26,
    ShowPreviewButton = 27,
};

} // namespace Axle
