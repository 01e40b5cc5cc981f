// The garage's section of the developer panel: each truck's lock, its newly-won mark and the garage truck's
// prestige level, for trying the carousel's states by hand.
#include "Code/Game/Game.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Screens/UIVehicleSelectScreen.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"

#include <cmath>

namespace Axle {

namespace {

// Registering and unregistering both use this name, so they address the same section.
constexpr std::string_view k_debugSection = "Vehicles";
constexpr int k_debugPriority = 90;

} // namespace

// The section keeps a reference to the screen and tests it at each draw, so a screen that is gone
// draws nothing.
void UIVehicleSelectScreen::RegisterVehiclesDebug() {
    if (DebugPanel::Exists()) {
        DebugPanel::RegisterSection(std::string(k_debugSection), k_debugPriority,
                                    [self = Ref<UIVehicleSelectScreen>(this)] {
                                        if (self) {
                                            self->RenderVehiclesDebug();
                                        }
                                    });
    }
}

void UIVehicleSelectScreen::UnregisterVehiclesDebug() {
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_debugSection);
    }
}

void UIVehicleSelectScreen::RenderVehiclesDebug() {
    const Ref<Dealer> dealer = Game::Dealer();
    if (!dealer) {
        return;
    }
    for (DealerItem& item : dealer->Items()) {
        const std::string label = item.Name() + ": ";
        // A collapsed truck is a single button; the rest of the row is drawn only once it has been
        // expanded.
        if (!item.ExpandDebug()) {
            if (Gui::Button(label)) {
                item.SetExpandDebug(true);
            }
            continue;
        }
        if (Gui::Button(label + "##close")) {
            // The row is still drawn to its end in this pass and collapses from the next one.
            item.SetExpandDebug(false);
        }
        bool unlocked = item.IsUnlocked();
        if (Gui::Checkbox((item.IsUnlocked() ? std::string("Unlocked: ") : std::string("UnlockCriterion: ")) + "##" +
                              item.Name(),
                          unlocked)) {
            // The purchased flag is set for each kind of truck; a winnable one also has its win
            // state forced, in the same direction.
            item.SetIsPurchased(unlocked);
            if (item.IsWinnable()) {
                unlocked ? item.DebugUnlock() : item.DebugLock();
            }
            // The item is a reference into the dealer's own list, so comparing addresses tells
            // whether the changed truck is the one on show.
            if (&item == m_selectedItem) {
                UpdateSelectedItem();
            }
            Menus::Route(UIEventCode::TopBar_UpdateUnlockPings);
        }
        if (item.CanUnlock()) {
            bool show = item.ShowUnlocked();
            if (Gui::Checkbox("Show Unlocked: ##" + item.Name(), show)) {
                item.SetShowUnlocked(show);
                Menus::Route(UIEventCode::TopBar_UpdateUnlockPings);
            }
        }
        const Ref<Player> player = Game::Player();
        const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
        // The slider works on the player's selected truck and not on this row's item, so each
        // expanded row shows the same level. The item's name in the slider's label only keeps the
        // rows apart.
        Truck* garageTruck = player ? player->SelectedTruck() : nullptr;
        if (!garageTruck || !library) {
            continue;
        }
        const std::string& truck = garageTruck->TruckType();
        const int current = UpgradeLibrary::GetPrestigeLevel(truck);
        float level = static_cast<float>(current);
        Gui::Text("Prestige Level");
        Gui::SameLine();
        if (Gui::Slider("##prestige" + item.Name(), level, 0.0f,
                        static_cast<float>(library->GetMaxPrestigeLevel(truck)))) {
            // Halves go to the even neighbour, as the slider's steps are whole levels.
            const int chosen = static_cast<int>(std::nearbyint(level));
            // Dragging from level 2 to 2.4 rounds back to 2 and stores nothing; 2.6 gives 3, which
            // is stored and refreshes the garage.
            if (chosen != current) {
                UpgradeLibrary::SetPrestigeLevel(truck, chosen);
                PrestigeUpdated();
            }
        }
        Gui::SameLine();
        // This was read before the slider, so a new level appears in the text at the next draw.
        Gui::Text(std::to_string(current));
    }
}

} // namespace Axle
