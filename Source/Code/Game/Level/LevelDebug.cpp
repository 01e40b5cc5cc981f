#include "Code/Game/Level/IRaceVehicle.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"

// The level's section of the developer overlay: jump a section on or back, finish the stage, or quit.
namespace Axle {

namespace {

constexpr std::string_view k_section = "Level";
constexpr int k_priority = 90;

} // namespace

void Level::RegisterDebugSection() {
    if (!DebugPanel::Exists()) {
        return;
    }
    const Ref<Level> self(this);
    DebugPanel::RegisterSection(std::string(k_section), k_priority, [self] {
        if (self) {
            self->RenderDebugPanel();
        }
    });
}

void Level::UnregisterDebugSection() {
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_section);
    }
}

void Level::RenderDebugPanel() {
    // Three rows: the two jumps side by side, then the finish, then the quit.
    if (Gui::Button("Next Checkpoint")) {
        MovePlayer(1);
    }
    Gui::SameLine();
    if (Gui::Button("Previous Checkpoint")) {
        MovePlayer(-1);
    }
    if (Gui::Button("Finish Stage")) {
        // Hands the run on as a finish would, without marking the truck finished.
        if (IRaceVehicle* vehicle = PlayerVehicle()) {
            vehicle->SetCourseDistance(GetLevelDistance());
            LevelServices::SwitchScreen("EndOfRunScreen", LevelServices::CauseOfDeath::None);
            FinishRace();
            vehicle->StopCameraFollow();
        }
    }
    if (Gui::Button("Quit")) {
        OnQuit();
    }
}

} // namespace Axle
