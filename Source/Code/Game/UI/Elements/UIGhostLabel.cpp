/*
 * Shows the opponent's replay during a race and handles the buttons around watching it. The label
 * looks up its rect, its animator and the canvas's rect on waking, is filled once from the race's
 * opponent, and then follows the truck after each update. The panel's buttons set or clear the
 * player's watching flag before they start the race, or before they reset it and switch the
 * screen. The race and the player are looked up at each use and may be missing.
 */
#include "Code/Game/UI/Elements/UIGhostLabel.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/UI/HUDEvent.h"
#include "Code/Game/UI/RaceText.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/UI/UITextures.h"
#include "Code/Game/VIPManager.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <charconv>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"PB"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIGhostLabel, UIElement);
AXLE_REGISTER(UIVIPHud, UIElement);
AXLE_REGISTER(UIVipReplayButton, UIElement);

namespace {

/// The avatars of the built-in ghosts, by ghost index; the default for an index that is not a known one.
std::string GhostAvatar(const std::string& avatarInfo) {
    int index = -1;
    const auto [end, error] = std::from_chars(avatarInfo.data(), avatarInfo.data() + avatarInfo.size(), index);
    // The whole string has to be a number from 0 to 2: "2" gives "UI/Avatars/Ghost2", while "2a"
    // and "3" give the default.
    if (error != std::errc() || end != avatarInfo.data() + avatarInfo.size() || index < 0 || index > 2) {
        return "UI/Avatars/Default";
    }
    return "UI/Avatars/Ghost" + std::to_string(index);
}

void SetWatching(bool watching) {
    if (const Ref<Player> player = FindByType<Player>()) {
        player->SetIsWatchingVIPReplay(watching);
    }
}

} // namespace

void UIGhostLabel::AwakeCallback() {
    UIElement::AwakeCallback();
    m_rectTransform = Owner().Find<UI::RectTransform>();
    m_animator = Owner().Find<UI::Animator>();
    // Without a canvas among the parents there is no size to scale by, and Place leaves the label
    // alone.
    if (const Ref<UI::Canvas> canvas = Owner().FindInParents<UI::Canvas>()) {
        m_canvasRect = canvas->Owner().Find<UI::RectTransform>();
    }
}

// Without a race or a ghost the texts and picture stay as they are; the animator is still enabled
// and the label placed.
void UIGhostLabel::SetupData() {
    UIServices::IRace* race = UIServices::Race();
    const ReplayDescription* ghost = race ? race->OpponentReplay() : nullptr;
    if (ghost) {
        const StageInfo* stage = race->Stage();
        if (m_name) {
            // "PB" is a text key and is localised; other names are shown as they stand.
            m_name->SetText(ghost->displayName() == "PB" ? WexelCore::Localise("PB") : ghost->displayName());
        }
        if (m_score) {
            // A ghost that stopped at 800 of 1000 shows its distance, and one that reached 1000
            // shows its time. With no stage to compare against, the time is shown.
            const bool unfinished = stage && ghost->distanceCovered() < stage->m_distance;
            m_score->SetText(unfinished ? RaceText::Metres(static_cast<float>(ghost->distanceCovered()))
                                        : RaceText::Time(ghost->timeTaken(), 2));
        }
        if (m_image) {
            // Social pictures are not fetched on this platform: other people show the default avatar.
            SetTextureIfFound(m_image, ghost->replayType() == ReplayType::Wexel ? GhostAvatar(ghost->avatarInfo())
                                                                                : "UI/Avatars/Default");
        }
    }
    if (m_animator) {
        m_animator->SetEnabled(true);
    }
    Place();
}

void UIGhostLabel::Place() {
    UIServices::IRace* race = UIServices::Race();
    if (!race || !m_rectTransform || !m_canvasRect) {
        return;
    }
    const std::optional<Vec2> viewport = race->OpponentViewportPosition();
    if (!viewport) {
        // With no position for the opponent the label stays where it last was.
        return;
    }
    const Vec2 canvas = m_canvasRect->Size();
    // Subtracting 0.5 measures from the middle of the canvas. On a 1920 by 1080 canvas, x 0.75
    // gives 480, and y 0.5 with an offset of 0.12 gives 129.6.
    m_rectTransform->SetAnchoredPosition(
        {(viewport->x - 0.5f) * canvas.x, (viewport->y + m_heightOffset - 0.5f) * canvas.y});
}

// The flag is set before the events go out, so their receivers already find the player watching.
void UIVIPHud::OnWatchVIPGhost() {
    SetWatching(true);
    EventRouter::Global().RouteEvent(HUDEvent::StartRace);
    EventRouter::Global().RouteEvent(k_watchGhostReplayButtonSelectionEvent);
}

void UIVIPHud::OnReturnToVIPScreen() {
    Show(false);
    SetWatching(false);
    if (UIServices::IRace* race = UIServices::Race()) {
        race->Reset();
    }
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchTo("EndOfRunScreen", Player::CauseOfDeath::VIPSelect);
    }
}

// The stage's chosen entry is cleared before the race is reset, which takes both the manager and
// the race. The panel closes and the screen switches even when either is missing.
void UIVIPHud::OnRemoveGhost() {
    UIServices::IRace* race = UIServices::Race();
    if (const Ref<VIPManager> vip = FindByType<VIPManager>(); vip && race) {
        vip->SetSelectedEntry(race->Stage(), std::nullopt);
    }
    Show(false);
    SetWatching(false);
    if (race) {
        race->Reset();
    }
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchTo("VehicleSelectScreen");
    }
}

// The record toggle is routed only while recording is enabled, and before the reset.
void UIVipReplayButton::OnRestart() {
    const Ref<Player> player = FindByType<Player>();
    const RecordingManager* recording = player ? player->GetRecordingManager() : nullptr;
    if (recording && recording->RecordingEnabled()) {
        EventRouter::Global().RouteEvent(UIEventCode::ToggleRecordButton);
    }
    if (UIServices::IRace* race = UIServices::Race()) {
        race->Reset();
    }
}

} // namespace Axle
