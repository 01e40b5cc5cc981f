// What the script command "dump" tells of the screens: the template names of the top screen and the top popup, and
// the options that the options screen sets.
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ScriptDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Axle {
namespace {

Value NameOf(const Ref<ScreenBase>& screen) {
    return screen ? Value(screen->Name()) : Value();
}

const UI::DumpFieldRegistration k_screen{"screen", [] {
                                             const Ref<ScreenManager> manager = ScreenManager::Instance();
                                             return manager ? NameOf(manager->TopScreen()) : Value();
                                         }};
const UI::DumpFieldRegistration k_popup{"popup", [] {
                                            const Ref<ScreenManager> manager = ScreenManager::Instance();
                                            return manager ? NameOf(Ref<ScreenBase>(manager->TopPopup())) : Value();
                                        }};

// The path of the top popup's object: what random input may reach while it shows.
const UI::DumpFieldRegistration k_popupObject{"popupObject", [] {
                                                  const Ref<ScreenManager> manager = ScreenManager::Instance();
                                                  const Ref<PopupBase> popup =
                                                      manager ? manager->TopPopup() : Ref<PopupBase>();
                                                  return popup ? Value(popup->Owner().FullName()) : Value();
                                              }};

// Where the selection lies: "popup" inside the top popup, "screen" elsewhere (beneath it, when one shows), null for
// no selection.
const UI::DumpFieldRegistration k_selectedIn{
    "selectedIn", [] {
        const Ref<UI::EventSystem> events = UI::EventSystem::Current();
        const Ref<SceneObject> selected = events ? events->Selected() : Ref<SceneObject>();
        const Ref<ScreenManager> manager = ScreenManager::Instance();
        const Ref<PopupBase> popup = manager ? manager->TopPopup() : Ref<PopupBase>();
        if (!selected) {
            return Value();
        }
        return Value(popup && selected->IsInside(popup->Owner()) ? "popup" : "screen");
    }};

// Which of the screens and popups draws over the others: the object of the topmost canvas among them that shows.
const UI::DumpFieldRegistration k_topLayer{
    "topLayer", [] {
        const Ref<ScreenManager> manager = ScreenManager::Instance();
        if (!manager) {
            return Value();
        }
        const UI::Canvas* top = nullptr;
        for (const Ref<UI::Canvas>& canvas : manager->Owner().FindAllInChildren<UI::Canvas>()) {
            if (canvas->IsEnabled() && canvas->IsRootCanvas() && !canvas->Nodes().empty() &&
                (!top || canvas->SortOrder() >= top->SortOrder())) {
                top = canvas.Get();
            }
        }
        return top ? Value(top->Owner().FullName()) : Value();
    }};

/// "#rrggbb", as the content writes colours.
std::string Hex(Colour colour) {
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(colour.r), byte(colour.g), byte(colour.b));
}

// The menus' colour, which follows the truck in view.
const UI::DumpFieldRegistration k_menuColour{"menuColour", [] {
                                                 const Ref<ScreenManager> manager = ScreenManager::Instance();
                                                 return manager ? Value(Hex(manager->MenuColour1())) : Value();
                                             }};

template <class Read>
UI::DumpFieldRegistration Option(std::string key, Read read) {
    return {std::move(key), [read] {
                const Ref<GameSettings> settings = Game::Service(&Game::Settings);
                return settings ? Value(read(*settings)) : Value();
            }};
}

/// A volume to two decimals, as a slider's steps set it.
double Volume(float volume) {
    return std::round(static_cast<double>(volume) * 100.0) / 100.0;
}

const UI::DumpFieldRegistration k_options[] = {
    Option("musicVolume", [](const GameSettings& s) { return Volume(s.MusicVolume()); }),
    Option("sfxVolume", [](const GameSettings& s) { return Volume(s.SfxVolume()); }),
    Option("notifications", [](const GameSettings& s) { return s.EnableNotifications(); }),
    Option("invertedControls", [](const GameSettings& s) { return s.InvertedControls(); }),
};

} // namespace
} // namespace Axle
