#include "Engine/Gui/Private/GuiSystem.h"
#include "Engine/Host/Script.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Time.h"

#include <fmt/format.h>

#include <mutex>

// Lets the developer tool's "click NAME" press the overlay's buttons by their labels, as it presses the UI's.
namespace Axle::Gui {
namespace {

/// Frames that a click takes: the press, the release, and one for what it set off.
constexpr int k_clickFrames = 3;

Host::ScriptWait PressAt(Vec2 point) {
    FeedInput(InputEvents::PointerMove{point});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    const std::int64_t until = Time::FrameCount() + k_clickFrames;
    return [until] { return Time::FrameCount() >= until; };
}

} // namespace

/// Puts the overlay's buttons in front of whatever "click" did before. The command table is the process's, so
/// this happens once; it runs when the first GUI starts, after every command has registered itself.
void InstallScriptClick() {
    static std::once_flag s_installed; // guards the process-wide command table, not a World's state
    std::call_once(s_installed, [] {
        Host::ScriptCommand previous;
        try {
            previous = *Host::ParseScript("click x").front().command;
        } catch (const Host::ScriptError&) {
            previous.usage = "click NAME";
        }
        const auto start = [previous](const Host::ScriptLine& line) -> Host::ScriptWait {
            if (World::Exists()) {
                if (const std::optional<Vec2> centre = World::Use<GuiSystem>().ButtonCentre(line.rest)) {
                    return PressAt(*centre);
                }
            }
            if (previous.start) {
                return previous.start(line);
            }
            throw Host::ScriptError(fmt::format("nothing named or reading \"{}\" is on screen", line.rest));
        };
        Host::ScriptCommandRegistration({"click", previous.usage, start});
    });
}

} // namespace Axle::Gui
