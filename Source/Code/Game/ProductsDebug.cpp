// The "Products" section of the developer panel: the upsell counters, each truck offer's popups, and a restore.
#include "Code/Game/Products.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIUpsellPopup.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Base/Console.h"
#include "Engine/Gui/Gui.h"

#include <fmt/format.h>

namespace Axle {

namespace {

/// "-", the value and "+": a press changes the value by one. Labels carry the row's id so that rows stay apart.
void CounterRow(std::string_view label, std::int32_t value, const std::string& id,
                const std::function<void(std::int32_t)>& set) {
    Gui::Text(label);
    Gui::SameLine();
    // The buttons only report the new number through set and keep no state, so the caller must
    // pass a freshly read value on each draw. From 0, minus passes -1, which the counter setters
    // take as the full interval: the shared counter goes to 5 with the default settings.
    if (Gui::Button("-##" + id)) {
        set(value - 1);
    }
    Gui::SameLine();
    Gui::Text(fmt::format("{}", value));
    Gui::SameLine();
    if (Gui::Button("+##" + id)) {
        set(value + 1);
    }
}

void OpenUpsell(const std::string& popup, const Products::Product& entry) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopupWith(popup, std::make_shared<UpsellPopupData>(entry, [] {}));
    }
}

} // namespace

// Without a panel nothing is registered, and this is not tried again later, as OnFirstFrame is the
// one caller.
void Products::RegisterDebugSection() {
    if (DebugPanel::Exists()) {
        DebugPanel::RegisterSection(std::string(k_debugSectionName), k_debugSectionPriority,
                                    [self = Ref<Products>(this)] {
                                        // The panel keeps this callback, so it tests its reference
                                        // on each draw and draws nothing once that is empty.
                                        if (self) {
                                            self->DrawDebugSection();
                                        }
                                    });
    }
}

void Products::UnregisterDebugSection() {
    // The panel may already be gone when the table is destroyed.
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_debugSectionName);
    }
}

void Products::DrawDebugSection() {
    CounterRow("Num races until any upsell available", NumRacesUntilNextUpsell(), "any",
               [this](std::int32_t races) { SetNumRacesUntilNextUpsell(races); });
    for (const Product& entry : m_products) {
        // The upsell popups are for offers of type k_eOther, so free, coin and premium entries get
        // no rows.
        if (entry.productType != Type::k_eOther) {
            continue;
        }
        if (Gui::Button("Show " + entry.GameItem() + " upsell")) {
            OpenUpsell("UpsellPopup", entry);
        }
        if (Gui::Button("Show " + entry.GameItem() + " upsell (new popup)")) {
            OpenUpsell("UpsellPopup_ver2", entry);
        }
        if (entry.IsReadyForUpsell()) {
            // Capturing the loop's entry by reference is sound because CounterRow calls set before
            // it returns and does not keep it.
            CounterRow("Num races until available", entry.NumRacesUntilNextUpsell(), entry.ProductID(),
                       [&entry](std::int32_t races) { entry.SetNumRacesUntilNextUpsell(races); });
        } else if (Gui::Button("Make Available##" + entry.ProductID())) {
            // Writes the saved flag and leaves the counter alone; the next draw then shows the
            // counter row in place of this button.
            entry.SetIsReadyForUpsell(true);
        }
    }
    // Takes the same path as a player's restore, dialogs included.
    if (Gui::Button("Restore purchases")) {
        RestorePurchases();
    }
}

void Products::ProductsLog(const std::string& message) {
    Console::Log("Products: " + message);
}

void Products::ProductsLogWarning(const std::string& message) {
    Console::Warning("Products: " + message);
}

} // namespace Axle
