// The HUD's panels, its way in and out, the pause, and the events it hears.
#include "Code/Game/GameEventCode.h"
#include "Code/Game/GamepadController.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Code/Game/PoolItem.h"
#include "Code/Game/PoolManager.h"
#include "Code/Game/Rendering/PickupFX.h"
#include "Code/Game/UI/Elements/UIGhostLabel.h"
#include "Code/Game/UI/Elements/UIPickupObject.h"
#include "Code/Game/UI/HUDEvent.h"
#include "Code/Game/UI/RaceText.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIHudScreen.h"
#include "Code/Game/UI/Screens/UIParentScreen.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIRecording.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelBroadcast/WexelBroadcast.h"
#include "Plugins/WexelCore/Prefs.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <functional>

namespace Axle {

namespace {

void Route(UIEventCode code, std::any payload = {}) {
    EventRouter::Global().RouteEvent(code, payload);
}

Ref<Player> ThePlayer() {
    return FindByType<Player>();
}

// Looks the controller up on each call and does nothing without one. While on, the pad works the
// menus; the HUD turns it on for the empty tank and for a watched replay, and off for a driven
// race.
void EnableGamepadUI(bool enable) {
    if (const Ref<GamepadController> pad = FindByType<GamepadController>()) {
        pad->EnableUIControl(enable);
    }
}

/// While the truck is driven the arrow keys and the pad's d-pad are its pedals, not the menus' moves.
void SetMenuNavigation(bool on) {
    if (const Ref<UI::EventSystem> events = UI::EventSystem::Current()) {
        events->SetSendNavigationEvents(on);
        if (!on) {
            // Navigation off also drops the selection, so that no menu element stays selected
            // while the truck is driven. Turning it on again selects nothing by itself.
            events->SetSelected({});
        }
    }
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void UIHudScreen::StartCallback() {
    OpenBetaNoticeIfDue();
}

void UIHudScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    // ActivateRaceHud hides the bar while a VIP replay is watched, so a refresh brings it back for
    // the next run.
    ShowFuelBar(true);
}

void UIHudScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    if (UIServices::IRace* race = UIServices::Race()) {
        // The race is set up before its opponent is asked for: the ghost's label then follows the
        // race about to be run. Without a race, or without a replay, the label is hidden.
        race->SetupRace();
        if (m_ghostLabel) {
            m_ghostLabel->Owner().SetActive(race->OpponentReplay() != nullptr);
            m_ghostLabel->SetupData();
        }
    } else if (m_ghostLabel) {
        m_ghostLabel->Owner().SetActive(false);
    }
    ActivateRaceHud(false);
    Route(UIEventCode::TopBar_Show, true);
    Route(UIEventCode::ShowPGSButton, true);
    if (m_tvTutorial) {
        m_tvTutorial->Owner().SetActive(false);
    }
    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Race);
    if (const UIServices::IRace* race = UIServices::Race();
        race && race->Stage() && !race->Stage()->m_audioSnapshot.name.empty()) {
        race->Stage()->m_audioSnapshot.TransitionTo(0.1f);
    }
    // Both pedals begin released, whatever was held when the screen was last left.
    OnBrakeUp();
    OnGasUp();
    // The empty trigger hides the record light; StartRace turns it on again through
    // UpdateRecordingUI when something records.
    SetRecordingState({});
}

void UIHudScreen::OnHasTransitionedIn() {
    ScreenBase::OnHasTransitionedIn();
    SubscribeToEvent(UIEventCode::TopBar_SwitchTabClicked,
                     EventRouter::Handler2(this, [](EventValue, const std::any& payload) {
                         // The pointer form of any_cast gives null for a payload of another type,
                         // so a click that carries no std::string is ignored instead of throwing.
                         const auto* name = std::any_cast<std::string>(&payload);
                         if (const Ref<ScreenManager> manager = ScreenManager::Instance(); manager && name) {
                             manager->SwitchTo(*name);
                         }
                     }));
    SubscribeToEvent(UIEventCode::PickupCollected,
                     EventRouter::Handler2(this, [this](EventValue, const std::any& p) { OnPickupCollected(p); }));
    SubscribeToEvent(UIEventCode::Popup_Closed,
                     EventRouter::Handler0(this, [this] { m_waitFrameBeforeAllowingInput = true; }));
    // A reset and a quit both end the watching of a VIP replay. The lambda captures nothing, so
    // one copy serves both subscriptions, and the player is looked up when the event comes.
    const auto stopWatching = [] {
        if (const Ref<Player> player = ThePlayer()) {
            player->SetIsWatchingVIPReplay(false);
        }
    };
    SubscribeToEvent(GameEventCode::Level_Reset, EventRouter::Handler0(this, stopWatching));
    SubscribeToEvent(GameEventCode::Level_Quit, EventRouter::Handler0(this, stopWatching));
    SubscribeToEvent(HUDEvent::ActivateRaceHUD, EventRouter::Handler2(this, [this](EventValue, const std::any& p) {
                         // Only a bool payload of true shows the race panels. An empty payload, or
                         // one of another type such as the int 1, counts as false and hides them.
                         const bool* show = std::any_cast<bool>(&p);
                         ActivateRaceHud(show && *show);
                     }));
    SubscribeToEvent(HUDEvent::StartRace, EventRouter::Handler0(this, [this] { StartRace(); }));
}

void UIHudScreen::OnWillTransitionOut() {
    ScreenBase::OnWillTransitionOut();
    // StartRace turns the menu moves off for a driven race, so they must be given back here, or
    // the next screen could not be worked with keys or pad.
    SetMenuNavigation(true);
    *Prefs::m_blockAutoSave = false;
    ActivateRaceHud(false);
    Route(UIEventCode::ShowPGSButton, false);
    const UIServices::IRace* race = UIServices::Race();
    // Leaving from the start line, with no race begun, routes the record toggle when recording is
    // enabled. Once a race has started, leaving does not touch it.
    if ((!race || !race->HasRaceStarted()) && UIRecording::IsEnabled()) {
        Route(UIEventCode::ToggleRecordButton);
    }
    UIServices::Services().HideBannerAd();
}

// StartRace blocks the autosave. The block is lifted here as well as on the way out, so that a HUD
// disabled without a transition does not leave it set.
void UIHudScreen::OnDisableCallback() {
    *Prefs::m_blockAutoSave = false;
    ForgetOwnPresses();
}

// Losing the focus pauses a race that has started and is not paused yet. On the start line there
// is nothing to pause, and in the editor a click in another window would stop each test run.
void UIHudScreen::OnApplicationFocus(bool focused) {
    if (focused || DeviceProfile::IsEditor() || !Owner().IsActive()) {
        return;
    }
    const UIServices::IRace* race = UIServices::Race();
    if (race && race->HasRaceStarted() && !IsPaused()) {
        OnPausedClicked();
    }
}

// Every path answers true, even with the canvas hidden, when the key does nothing. Before the
// start it goes back to the vehicle choice; in a race it pauses, except on the empty tank, where
// the panel's own button goes on.
bool UIHudScreen::OnBackButton() {
    if ((m_canvas && !m_canvas->IsEnabled()) || !Owner().IsActive()) {
        return true;
    }
    const UIServices::IRace* race = UIServices::Race();
    if (!race || !race->HasRaceStarted()) {
        if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
            manager->SwitchBackTo("VehicleSelectScreen");
        }
    } else if (!(m_outOfFuelHud && m_outOfFuelHud->IsActive())) {
        OnPausedClicked();
    }
    return true;
}

void UIHudScreen::StartRace() {
    *Prefs::m_blockAutoSave = true;
    Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::None);
    if (UIServices::IRace* race = UIServices::Race()) {
        race->StartRace();
    }
    // Comes after the race has started, so that the panels read the stage of the race now running.
    ActivateRaceHud(true);
    UpdateRecordingUI();
    UIServices::Services().ShowBannerAd();
    // The moves stay on only for a watched replay, where no pedals are needed; in a driven race
    // the same keys are the pedals.
    SetMenuNavigation(IsWatchingVIPReplay());
}

// Switches between the start line (false) and the race (true). The labels, the fuel bar and the
// pad are set only on the way into the race; the panels and the top bar's store and gift buttons
// are set both ways.
void UIHudScreen::ActivateRaceHud(bool isActive) {
    SetActive(m_inRaceHud, isActive);
    SetActive(m_outOfFuelHud, !isActive);
    const bool watching = IsWatchingVIPReplay();
    ShowWatchVIPGhostReplayObject(watching);
    if (isActive) {
        // Cleared by the first race and not set again here. So the first way in shows
        // m_preFirstRaceHud, StartRace hides it, and the next way in, which passes false, leaves
        // it hidden.
        m_isPreFirstRace = false;
        EnableGamepadUI(watching);
        Route(UIEventCode::TopBar_ShowOptionsButton, false);
        const UIServices::IRace* race = UIServices::Race();
        const StageInfo* stage = race ? race->Stage() : nullptr;
        m_showTimeScore = stage && stage->IsCompletedCurrentVehicle();
        if (m_pbLabel && stage) {
            // A completed stage shows its best time; until then there is no finishing time, so the
            // best distance is shown with an "m" behind it.
            m_pbLabel->SetText(stage->IsCompleted() ? RaceText::Time(stage->BestTime(), 2)
                                                    : std::to_string(stage->BestDistance()) + "m");
        }
        ShowFuelBar(!watching);
    }
    SetActive(m_preFirstRaceHud, m_isPreFirstRace);
    Route(UIEventCode::TopBar_ShowStoreButton, !isActive);
    Route(UIEventCode::TopBar_ShowGiftButton, !isActive);
}

void UIHudScreen::ActivateOutOfFuelHud(bool isActive) {
    // Must be read before the panel is switched below: it is how the change to an empty tank is
    // told from a repeated call.
    const bool wasActive = m_outOfFuelHud && m_outOfFuelHud->IsActive();
    const bool watching = IsWatchingVIPReplay();
    SetActive(m_pedals, !(isActive || watching));
    SetActive(m_outOfFuelHud, isActive);
    UIServices::IRace* race = UIServices::Race();
    if (race && race->HasRaceStarted()) {
        EnableGamepadUI(isActive || watching);
        // Runs only when the panel comes up in a started race. Calls with true, true, false, true
        // raise the event twice, not three times.
        if (!wasActive && isActive) {
            m_gasHeld = false;
            m_brakeHeld = false;
            // The pedals have just been hidden, so the release of a finger still on one cannot be
            // relied on. Without this the truck would keep its last inputs.
            race->SetPedals(false, false);
            SetMenuNavigation(true);
            EventRouter::Global().RouteEvent(k_outOfFuelContinueButtonEvent);
        }
    }
    EnablePauseButton(!isActive);
}

void UIHudScreen::ShowFuelBar(bool show) {
    SetActive(m_fuelBarObject, show);
}

void UIHudScreen::ShowWatchVIPGhostReplayObject(bool show) {
    SetActive(m_watchVipGhostObject, show);
}

void UIHudScreen::EnablePauseButton(bool enable) {
    if (m_pauseButton) {
        m_pauseButton->SetInteractable(enable);
    }
}

void UIHudScreen::OnPausedClicked() {
    // Escape reaches both the HUD and the back key in one frame; the first of them pauses.
    if (IsPaused() || m_pauseMenu.IsRunning()) {
        return;
    }
    Pause();
    m_pauseMenu = StartRoutine(OpenPauseMenu());
}

Routine UIHudScreen::OpenPauseMenu() {
    co_await NextFrame();
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        // The popup's callback can come after the HUD is gone, so it holds a Ref and tests it
        // instead of using a bare this.
        const Ref<UIHudScreen> self(*this);
        manager->OpenPopup(std::string(k_pauseScreenName), std::function<void()>([self] {
                               if (self) {
                                   self->OnUnPauseClicked();
                               }
                           }));
    }
}

// Autosave is let through during the pause, and the pause button stays off until UnPause, which
// turns it on again.
void UIHudScreen::Pause() {
    UIServices::Pause();
    *Prefs::m_blockAutoSave = false;
    if (m_pauseButton) {
        m_pauseButton->SetInteractable(false);
    }
}

void UIHudScreen::UnPause() {
    UIServices::Unpause();
    *Prefs::m_blockAutoSave = false;
    if (m_pauseButton) {
        m_pauseButton->SetInteractable(true);
    }
}

void UIHudScreen::OnUnPauseClicked() {
    UnPause();
    UpdateRecordingUI();
    const UIServices::IRace* race = UIServices::Race();
    const bool outOfFuel = m_outOfFuelHud && m_outOfFuelHud->IsActive();
    // The moves go off only when the player is back at the wheel: race started, fuel left, no
    // replay watched. In each other case there are buttons to reach, so they stay on.
    SetMenuNavigation(!race || !race->HasRaceStarted() || outOfFuel || IsWatchingVIPReplay());
}

void UIHudScreen::OnOutOfFuelContinue() {
    if (UIServices::IRace* race = UIServices::Race()) {
        race->FinishRace();
    }
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        // The cause goes along as the screen's parameter, which tells the results that the tank
        // ran dry.
        manager->SwitchTo("EndOfRunScreen", Player::CauseOfDeath::NoFuel);
    }
}

void UIHudScreen::SetRecordingState(const std::string& trigger) {
    if (!m_recordAnimator) {
        return;
    }
    // The object is switched on before the trigger is set, so that the trigger reaches an active
    // animator. An empty trigger only hides it.
    m_recordAnimator->Owner().SetActive(!trigger.empty());
    if (!trigger.empty()) {
        m_recordAnimator->SetTrigger(trigger);
    }
}

void UIHudScreen::UpdateRecordingUI() {
    // Without a provider nothing records, so the light stays off.
    if (!UIRecording::IsEnabled() || !UIRecording::HasProvider()) {
        SetRecordingState({});
        return;
    }
    // Exists is asked first because Get is dereferenced at once. Without the broadcast plugin the
    // light still shows, as "RecNoMic".
    const bool microphone =
        WexelBroadcast::Exists() && WexelBroadcast::Get()->IsMicrophoneEnabled(EBroadcastProvider::k_eAll);
    SetRecordingState(microphone ? "RecAndMic" : "RecNoMic");
}

void UIHudScreen::OnPickupCollected(const std::any& payload) {
    const auto* data = std::any_cast<UIPickupObject::PickupData>(&payload);
    const Ref<PoolManager> pools = FindByType<PoolManager>();
    if (!data || !pools) {
        return;
    }
    const Vec3 position = data->m_position;
    const bool fuel = data->m_type == UIPickupObject::PickupType::Fuel;
    const Ref<PoolItem> item = pools->GetItem(fuel ? PoolItem::PoolType::FuelFX : PoolItem::PoolType::CoinFX);
    if (!item) {
        WexelCore::LogError(std::string("Unable to fetch pool item of type ") + (fuel ? "Fuel" : "Coin"));
        return;
    }
    // Only coins carry an amount and a truck type to show. A coin effect without a PickupFX is
    // still placed, just without its data.
    if (const Ref<PickupFX> label = item->Owner().Find<PickupFX>(); label && !fuel) {
        label->SetCoinData(data->m_truckType, data->m_amount);
    }
    // Taken from its parent before it is placed, so that no parent's movement carries it along.
    item->Owner().SetParent({});
    // The effect stands above the pickup, fuel higher than coins: for a pickup at height 2, fuel
    // shows at 3.25 and a coin at 2.25.
    item->Owner().GetTransform().SetPosition(position + Vec3(0.0f, fuel ? 1.25f : 0.25f, 0.0f));
}

} // namespace Axle
