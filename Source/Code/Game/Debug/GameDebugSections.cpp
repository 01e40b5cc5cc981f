/*
 * Three components each add a section to the developer panel on their first frame and remove it by
 * name when destroyed. The save and language sections are drawn by free functions, while the
 * test-user section draws from its component's own user list. Button actions run at once, inside
 * the draw call.
 */
#include "Code/Game/Debug/GameDebugSections.h"

#include "Code/Game/Game.h"
#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Base/Settings.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(DebugSaveGame, Component);
AXLE_REGISTER(DebugSwitchLanguage, Component);
AXLE_REGISTER(DebugSwitchUser, Component);

namespace {

constexpr int k_sectionPriority = 90;
constexpr std::string_view k_saveGameSection = "Save Game";
constexpr std::string_view k_languageSection = "Language";
constexpr std::string_view k_testUserSection = "FB Test User";

// No access code ships: each test user's comes from the developer's own settings.
const SettingFamily k_testUserCodes{"debug.testUserCode.",
                                    "The access code of the developer panel's test user of that name"};

// Does nothing when there is no panel, so a component can be destroyed after the panel has gone.
void RemoveSection(std::string_view name) {
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(name);
    }
}

void DrawSaveGameSection() {
    if (Gui::Button("Reset")) {
        DebugSaveGame::ResetEverything();
    }
    if (Gui::Button("Remove from leaderboards")) {
        WexelSingleton<WexelBackend>::Get()->Execute("RemoveMeFromLeaderboards", {}, {});
    }
    if (Gui::Button("Cloud sync")) {
        WexelPlayerPrefs::CloudSync();
    }
    if (Gui::Button("Test save conflict")) {
        // The reference is empty when no game is live, and the button then does nothing.
        if (const Ref<CloudProfileManager> profile = Game::CloudProfileManager()) {
            // The popup shows the save as it stands against the cloud copy, not a summary left from before.
            profile->BuildConflictSummary();
            profile->ShowConflictPopup();
        }
    }
}

void DrawLanguageSection() {
    Gui::Text("System language: " + WexelCore::GetSystemLanguageString());
}

} // namespace

// Works without a live game: only the replay step needs one and is skipped. Quitting comes last,
// so that every deletion has been called for before the program is told to end.
void DebugSaveGame::ResetEverything() {
    WexelPlayerPrefs::DeleteAll(true);
    Preferences::DeleteAll();
    if (const Ref<ReplayManager> replays = Game::ReplayManager()) {
        replays->ClearReplays();
    }
    Leaderboard::DeleteAllSaves();
    Application::Quit();
}

void DebugSaveGame::OnFirstFrame() {
    DebugPanel::RegisterSection(std::string(k_saveGameSection), k_sectionPriority, &DrawSaveGameSection);
}

void DebugSaveGame::OnDestroy() {
    RemoveSection(k_saveGameSection);
}

void DebugSwitchLanguage::OnFirstFrame() {
    DebugPanel::RegisterSection(std::string(k_languageSection), k_sectionPriority, &DrawLanguageSection);
}

void DebugSwitchLanguage::OnDestroy() {
    RemoveSection(k_languageSection);
}

// For a user named "tester1" the setting "debug.testUserCode.tester1" wins if it holds text. A
// value of another type counts as absent, and the authored code is used.
std::string DebugSwitchUser::AccessCodeOf(const FbTestUser& user) {
    if (const Value* code = k_testUserCodes().Find(user.userName); code && code->IsText()) {
        return code->AsText();
    }
    return user.accessCode;
}

// The name is stored before the login is started and its outcome is not looked at here, so
// "Current User" shows the last user picked, not a confirmed sign-in.
void DebugSwitchUser::SwitchTo(const FbTestUser& user) {
    Preferences::SetString(k_userNameKey, user.userName);
    m_accessCode = AccessCodeOf(user);
    WexelSingleton<WexelBackend>::Get()->LogInWithFacebook(m_accessCode, true, true);
}

// Forgets the stored name and the kept code only; the backend is not called.
void DebugSwitchUser::Clear() {
    Preferences::SetString(k_userNameKey, "");
    m_accessCode.clear();
}

// The callback needs the component's list, so it captures a reference to the component and tests
// it at each draw.
void DebugSwitchUser::OnFirstFrame() {
    const Ref<DebugSwitchUser> self(this);
    DebugPanel::RegisterSection(std::string(k_testUserSection), k_sectionPriority, [self] {
        if (self) {
            self->DrawSection();
        }
    });
}

void DebugSwitchUser::OnDestroy() {
    RemoveSection(k_testUserSection);
}

void DebugSwitchUser::DrawSection() {
    Gui::Text("Current User: " + Preferences::GetString(k_userNameKey));
    if (Gui::Button("Clear")) {
        Clear();
    }
    Gui::Text("Switch user to:");
    for (const FbTestUser& user : m_users) {
        // The blank text and SameLine together indent the button that follows.
        Gui::Text("    ");
        Gui::SameLine();
        if (Gui::Button(user.userName)) {
            SwitchTo(user);
        }
    }
}

} // namespace Axle
