/*
 * Draws the developer section for the stages: a collapsible block for each stage, with toggles for
 * its lock, its unlock notice and its completion, and a button for the selected stage's
 * leaderboard. AwakeCallback registers RenderStagesDebug with the debug panel. Each pass reads its
 * values from the stages afresh and writes a changed toggle straight back, so nothing is kept here
 * between passes.
 */
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UIStagesScreen.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiStyle.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

namespace {

/// A row of a label and a toggle; true when the toggle changed.
bool ToggleRow(const std::string& label, const std::string& id, bool& value) {
    Gui::Text(label);
    Gui::SameLine();
    return Gui::Checkbox("##" + id, value);
}

} // namespace

void UIStagesScreen::RenderStagesDebug() {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    if (!library) {
        return;
    }
    // Loops over a copy of the list, so a toggle that changed the library's list in mid-loop
    // couldn't invalidate the iteration.
    for (const Ref<StageInfo>& stageRef : std::vector(library->Stages())) {
        if (!stageRef) {
            continue;
        }
        StageInfo& stage = *stageRef;
        const std::string title = stage.m_levelName + ": ";
        const std::optional<Gui::Style> open = DebugPanel::OpenButtonStyle();
        if (!stage.ExpandDebug()) {
            if (open ? Gui::Button(title, *open, false) : Gui::Button(title)) {
                stage.SetExpandDebug(true);
            }
            continue;
        }
        const std::optional<Gui::Style> close = DebugPanel::CloseButtonStyle();
        const auto drawStage = [&] {
            if (Gui::Button(title + "##close" + stage.m_name)) {
                stage.SetExpandDebug(false);
            }
            // Kept from before the toggle, so a stage unlocked in this pass gets its "Show
            // Unlocked" row in the next one.
            const bool wasLocked = stage.IsLocked();
            bool locked = wasLocked;
            if (ToggleRow(locked ? "Locked: " : "Unlocked: ", stage.m_name + "locked", locked)) {
                // Purchase is called directly, so no Premium is taken here, unlike in
                // AttemptPurchase.
                locked ? stage.DebugLock() : stage.Purchase();
                if (m_selectedStage == stageRef) {
                    UpdateSelectedStage();
                }
                MenuActions::Route(UIEventCode::TopBar_UpdateUnlockPings);
            }
            if (!wasLocked) {
                bool showUnlocked = stage.ShowUnlocked();
                if (ToggleRow("Show Unlocked: ", stage.m_name + "shown", showUnlocked)) {
                    stage.SetShowUnlocked(showUnlocked);
                    MenuActions::Route(UIEventCode::TopBar_UpdateUnlockPings);
                }
            }
            bool completed = stage.IsCompleted();
            if (ToggleRow(completed ? "Completed: " : "Not Completed: ", stage.m_name + "completed", completed)) {
                stage.SetIsCompleted(completed);
            }
        };
        if (close) {
            Gui::Group("Stage" + stage.m_name, *close, drawStage, [](std::string_view) {});
        } else {
            drawStage();
        }
    }
    // The button is tested first so that it is drawn even without a selected stage; a press then
    // does nothing.
    if (Gui::Button("Leaderboard for selected stage") && m_selectedStage) {
        const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get();
        if (social && social->IsLoggedIn("GooglePlayGames")) {
            social->ShowNativeLeaderboardUI("GooglePlayGames", m_selectedStage->m_leaderboardName);
        }
    }
}

} // namespace Axle
