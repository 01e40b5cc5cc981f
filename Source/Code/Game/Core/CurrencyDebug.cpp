/*
 * Draws a live balance editor for the wallet in the debug panel. Each listed currency except
 * "Free" shows its balance with a reset button, then a row for each step with a minus and a plus.
 * The buttons use the wallet's own balance methods, so its cap and its refusals apply as in play.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"

#include <fmt/format.h>

#include <array>

namespace Axle {

namespace {

constexpr std::string_view k_debugSection = "Currency";
constexpr int k_debugPriority = 90;
constexpr std::array<std::int32_t, 6> k_debugSteps{10, 100, 1000, 10000, 100000, 1000000};

} // namespace

void Currency::RegisterDebugSection() {
    if (DebugPanel::Exists()) {
        // The panel may call this long after registration, so the callback tests its reference
        // before drawing.
        DebugPanel::RegisterSection(std::string(k_debugSection), k_debugPriority, [self = Ref<Currency>(this)] {
            if (self) {
                self->DrawDebugSection();
            }
        });
    }
}

void Currency::UnregisterDebugSection() {
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_debugSection);
    }
}

void Currency::DrawDebugSection() {
    // Iterating over a copy keeps the loop valid if something that a button sets off alters
    // m_Currencies.
    for (const WexelCurrency::Currency& currency : std::vector(m_Currencies)) {
        const std::string& name = currency.m_sName;
        if (name == k_free) {
            Gui::Text(fmt::format("{0}: {1}", name, 0));
            continue;
        }
        Gui::Text(fmt::format("{0}: {1}", name, GetBalance(name)));
        Gui::SameLine();
        if (Gui::Button(fmt::format("Reset##{}", name))) {
            SetBalance(name, 0);
        }
        for (const std::int32_t step : k_debugSteps) {
            if (Gui::Button(fmt::format("-##{}{}", name, step))) {
                // With useRainbow off, a step of 100 against a balance of 50 spends nothing and
                // leaves Premium alone.
                RemoveFromBalance({name, step}, "Debug", "Remove Currency", false, false);
            }
            Gui::SameLine();
            Gui::Text(fmt::format("{}", step));
            Gui::SameLine();
            if (Gui::Button(fmt::format("+##{}{}", name, step))) {
                AddToBalance({name, step}, false);
            }
        }
    }
}

} // namespace Axle
