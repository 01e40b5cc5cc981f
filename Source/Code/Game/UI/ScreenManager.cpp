/*
 * Moves full screens in and out over one stack that popups share, and keeps the top screen, top
 * popup and popup count in step with it. The public calls look a screen up in the collection and
 * bring it in through TransitionIn, with Switch first taking out what it replaces. A screen with
 * an animator only gets a trigger there; the rest of its transition arrives as routed UI events,
 * handled in SubscribeToUIEvents. A screen without one runs its steps at once. After a switch, the
 * caller applies the rendering and pause rule.
 */
#include "Code/Game/UI/ScreenManager.h"

#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/DealerItem.h"
#include "Code/Game/Truck/Prestiges/PrestigeItem.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/UI/LevelRaceLink.h"
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(ScreenManager, Component);

namespace {

WorldLocal<Ref<ScreenManager>> s_instance{};

} // namespace

Ref<ScreenManager> ScreenManager::Instance() {
    return *s_instance;
}

// The instance is set first, so code that runs while the collection is being made can already
// reach the manager. If the template cannot be made, m_screenCollection stays empty and the switch
// and push calls return without effect.
void ScreenManager::OnCreate() {
    *s_instance = Ref<ScreenManager>(*this);
    LevelRaceLink::Install();
    if (const Ref<SceneObject> made =
            PrefabUtils::InstantiatePrefab(m_screenCollectionName, Ref<SceneObject>(Owner()))) {
        m_screenCollection = made->Find<ScreenCollection>();
    }
    SubscribeToUIEvents();
    DebugPanel::VisibilityChanged->Add(this, &ScreenManager::OnDebugPanelVisibilityChanged);
}

void ScreenManager::OnDebugPanelVisibilityChanged(bool visible) {
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    if (visible || !events || events->Selected()) {
        return;
    }
    if (IsPopupShowing() && m_topPopup) {
        m_topPopup->OnFocus(UIElement::FocusMethod::LastItem);
    } else if (m_topScreen) {
        m_topScreen->OnFocus(UIElement::FocusMethod::LastItem);
    }
}

void ScreenManager::OnDestroy() {
    DebugPanel::VisibilityChanged->RemoveAll(this);
    if (m_screenCollection) {
        m_screenCollection->Owner().Destroy();
    }
    m_screenCollection = {};
    // The handlers capture this manager, so they must be gone before it is.
    for (RouterSubscription& subscription : m_eventSubscriptions) {
        subscription.Dispose();
    }
    m_eventSubscriptions.clear();
    // If a newer manager has taken the slot, the end of the older one must leave the instance and
    // the race link alone.
    if (*s_instance == Ref<ScreenManager>(*this)) {
        *s_instance = {};
        LevelRaceLink::Uninstall();
    }
}

void ScreenManager::SubscribeToUIEvents() {
    // The pointer form of any_cast needs the exact type: a payload stored as PopupBase* gives null
    // here, although a popup is a ScreenBase.
    const auto asScreen = [](const std::any& payload) -> ScreenBase* {
        const auto* screen = std::any_cast<ScreenBase*>(&payload);
        return screen ? *screen : nullptr;
    };
    const auto on = [this](UIEventCode code, auto handle) {
        m_eventSubscriptions.push_back(
            Subscribe(EventRouter::Global(),
                      EventRouter::Handler2(this, [handle](EventValue, const std::any& payload) { handle(payload); }),
                      std::vector<EventValue>{code}));
    };
    on(UIEventCode::Screen_RefreshContent, [this](const std::any& payload) {
        if (!m_screenStack.empty() && m_screenStack.back()) {
            m_screenStack.back()->BroadcastOnRefreshContent(payload.has_value() ? payload : m_nullScreenParameter);
        }
    });
    on(UIEventCode::Screen_WillTransitionIn, [asScreen](const std::any& payload) {
        if (ScreenBase* screen = asScreen(payload)) {
            screen->BroadcastOnWillTransitionIn();
        } else {
            WexelCore::LogError("ScreenManager:OnScreenWillTransitionIn expectet to receive a ScreenBase!");
        }
    });
    on(UIEventCode::Screen_WillTransitionOut, [asScreen](const std::any& payload) {
        if (ScreenBase* screen = asScreen(payload)) {
            screen->BroadcastOnWillTransitionOut();
        } else {
            WexelCore::LogError("ScreenManager:OnScreenWillTransitionOut expectet to receive a ScreenBase!");
        }
    });
    on(UIEventCode::Screen_HasTransitionedIn, [this, asScreen](const std::any& payload) {
        // Ends the input block that TransitionIn began. It comes before the payload check, so a
        // wrong payload does not leave input off.
        EnableInputModules(true);
        if (ScreenBase* screen = asScreen(payload)) {
            screen->BroadcastOnHasTransitionedIn();
        } else {
            WexelCore::LogError("ScreenManager:OnScreenHasTransitionedIn expectet to receive a ScreenBase!");
        }
    });
    on(UIEventCode::Screen_HasTransitionedOut, [this, asScreen](const std::any& payload) {
        if (ScreenBase* screen = asScreen(payload)) {
            // Shown again before its way out had ended: it stays.
            if (std::ranges::any_of(m_screenStack,
                                    [&](const Ref<ScreenBase>& entry) { return entry.Get() == screen; })) {
                return;
            }
            screen->BroadcastOnHasTransitionedOut();
            screen->Owner().SetActive(false);
        } else {
            WexelCore::LogError("ScreenManager:OnScreenHasTransitionedOut expectet to receive a ScreenBase!");
        }
    });
    on(UIEventCode::SwitchVehicleUiSkin, [this](const std::any& payload) {
        // Both pointer types are tried, because a std::any holding DealerItem* does not match
        // const DealerItem*. A null item changes nothing.
        if (const auto* item = std::any_cast<const DealerItem*>(&payload); item && *item) {
            ApplyVehicleColours(**item);
        } else if (const auto* mutableItem = std::any_cast<DealerItem*>(&payload); mutableItem && *mutableItem) {
            ApplyVehicleColours(**mutableItem);
        }
    });
}

// The next prestige wins while one is in progress, then the selected prestige level if it is above
// 0, then the item's own colours. A lookup that gives null falls through to the next choice, so
// with level 0 and no prestige in progress the item decides.
void ScreenManager::ApplyVehicleColours(const DealerItem& item) {
    const PrestigeItem* prestige = nullptr;
    if (const Ref<UpgradeLibrary> library = TruckServices::Library()) {
        if (library->PrestigeInProgress()) {
            prestige = library->GetNextPrestige(item.Name());
        }
        const Ref<Player> player = FindByType<Player>();
        const Truck* selected = player ? player->SelectedTruck() : nullptr;
        if (!prestige && selected && selected->SelectedPrestigeLevel() > 0) {
            prestige = library->GetPrestige(item.Name(), selected->SelectedPrestigeLevel());
        }
    }
    if (prestige) {
        SetMenuColours(prestige->GetColour(), prestige->Colour2(), prestige->TruckColour());
    } else {
        SetMenuColours(item.MenuColour(), item.MenuColour2(), item.TruckColour());
    }
}

void ScreenManager::SetMenuColours(Colour colour1, Colour colour2, Colour truck) {
    m_menuColour1 = colour1;
    m_menuColour2 = colour2;
    m_truckColour = truck;
}

Ref<ScreenBase> ScreenManager::FocusedScreen() const {
    if (m_topPopup) {
        return Ref<ScreenBase>(m_topPopup.Get());
    }
    return m_topScreen;
}

std::vector<Ref<ScreenBase>> ScreenManager::Stack() const {
    return m_screenStack;
}

bool ScreenManager::HasScreen(const std::string& name) const {
    return m_screenCollection && m_screenCollection->HasScreen(name);
}

void ScreenManager::PushOnStack(ScreenBase& screen) {
    m_screenStack.emplace_back(screen);
}

// The content is refreshed once the screen is active and before its transition starts. With an
// animator, input stays off until Screen_HasTransitionedIn arrives, and the screen is already on
// the stack when the trigger is set.
void ScreenManager::TransitionIn(ScreenBase& screen, const std::any& parameter) {
    EnableInputModules(false);
    screen.Owner().SetActive(true);
    screen.BroadcastOnRefreshContent(parameter.has_value() ? parameter : m_nullScreenParameter);
    if (const Ref<UI::Animator> animator = screen.GetAnimator()) {
        PushOnStack(screen);
        animator->SetTrigger(std::string(kTransitionInTrigger));
        return;
    }
    EnableInputModules(true);
    PushOnStack(screen);
    screen.BroadcastOnWillTransitionIn();
    screen.BroadcastOnHasTransitionedIn();
}

// With an animator the screen stays active for now, and the Screen_HasTransitionedOut event
// switches it off later. Callers pop the entry first: that event takes a screen still on the stack
// as shown again and leaves it active.
void ScreenManager::TransitionOut(ScreenBase& screen) {
    if (const Ref<UI::Animator> animator = screen.GetAnimator()) {
        animator->SetTrigger(std::string(kTransitionOutTrigger));
        return;
    }
    screen.BroadcastOnWillTransitionOut();
    screen.BroadcastOnHasTransitionedOut();
    screen.Owner().SetActive(false);
}

// With a HUD and two popups on the stack, the loop removes both popups and takes the count from 2
// to 0; then the HUD goes out and the new screen comes in. Only one full screen is replaced, so
// those left beneath it by PushScreen stay on the stack.
void ScreenManager::Switch(ScreenBase& screen, const std::any& parameter) {
    // Popups left open above the screen go with it; kept, they would count as showing for ever.
    while (!m_screenStack.empty() && dynamic_cast<PopupBase*>(m_screenStack.back().Get())) {
        const Ref<ScreenBase> popup = m_screenStack.back();
        m_screenStack.pop_back();
        --m_numPopupsOpen;
        TransitionOut(*popup);
        popup->Owner().Destroy();
    }
    m_topPopup = {};
    // An empty root lifts the limit, which must not stay on a destroyed popup.
    GiveInputToTopPopup({});
    if (!m_screenStack.empty()) {
        const Ref<ScreenBase> top = m_screenStack.back();
        m_screenStack.pop_back();
        if (top) {
            TransitionOut(*top);
        }
        if (m_screenStack.empty()) {
            m_topScreen = {};
        }
    }
    m_previousScreen = m_topScreen;
    TransitionIn(screen, parameter);
    m_topScreen = Ref<ScreenBase>(screen);
}

// PushScreen and the popup calls do not use this rule, so rendering and pause stay as they were
// beneath them.
void ScreenManager::ApplyGameRenderingRule(const ScreenBase& screen) {
    if (screen.DisableGameRendering()) {
        UIServices::SetGameRendering(false);
        UIServices::Pause();
    } else {
        UIServices::Unpause();
        UIServices::SetGameRendering(true);
    }
}

void ScreenManager::SwitchTo(const std::string& name, const std::any& parameter) {
    if (!m_screenCollection) {
        return;
    }
    const Ref<ScreenBase> screen = m_screenCollection->FindScreen(name);
    if (!screen) {
        WexelCore::LogError("ScreenManager: Unable to switch to screen " + name);
        return;
    }
    // Going on would take the screen out, bring it straight back in and make it its own previous
    // screen.
    if (screen == m_topScreen) {
        WexelCore::LogError("[ScreenManager] - Trying to switch to screen '" + screen->Describe() +
                            "' when the already showing!");
        return;
    }
    // Must come before Switch, which overwrites m_topScreen.
    if (m_topScreen) {
        screen->SetPrevScreen(m_topScreen);
    }
    if (const UIServices::IGame* game = UIServices::Game(); game && game->IsSoundMuted()) {
        UIServices::Game()->UnmuteSound();
    }
    Switch(*screen, parameter);
    ApplyGameRenderingRule(*screen);
}

// Follows one link of the chain that SwitchTo builds. After switching from a first screen to a
// second and a third, one call returns to the second and another to the first, because only the
// link of the screen being left is cleared.
void ScreenManager::SwitchBack() {
    if (!m_screenCollection || !m_topScreen) {
        return;
    }
    const Ref<ScreenBase> target = m_topScreen->PrevScreen();
    if (!target) {
        WexelCore::LogError("ScreenManager: Unable to switch back from screen " + m_topScreen->Name());
        return;
    }
    m_topScreen->SetPrevScreen({});
    // Held here for the length of the switch, which hands it back to the screen as its refresh
    // parameter. If it is empty, TransitionIn sends m_nullScreenParameter instead.
    const std::any parameter = target->LastParameter();
    Switch(*target, parameter);
    ApplyGameRenderingRule(*target);
}

// Goes to a named screen without following the links; the target keeps whatever previous screen it
// had.
void ScreenManager::SwitchBackTo(const std::string& name) {
    if (!m_screenCollection) {
        return;
    }
    const Ref<ScreenBase> target = m_screenCollection->FindScreen(name);
    if (!target) {
        WexelCore::LogError("ScreenManager: Unable to switch back to screen " + name);
        return;
    }
    if (m_topScreen) {
        m_topScreen->SetPrevScreen({});
    }
    const std::any parameter = target->LastParameter();
    Switch(*target, parameter);
    ApplyGameRenderingRule(*target);
}

void ScreenManager::PushScreen(const std::string& name, const std::any& parameter) {
    if (!m_screenCollection) {
        return;
    }
    const Ref<ScreenBase> screen = m_screenCollection->FindScreen(name);
    if (!screen) {
        WexelCore::LogError("ScreenManager: Unable to push screen " + name);
        return;
    }
    TransitionIn(*screen, parameter);
    // Without this link, SwitchBack from a pushed screen logs an error and stays where it is.
    screen->SetPrevScreen({});
    m_topScreen = screen;
}

void ScreenManager::HideInGameHUD(bool hide) {
    if (!m_screenCollection) {
        return;
    }
    const Ref<ScreenBase> hud = m_screenCollection->FindScreen("HudScreen");
    if (!hud) {
        return;
    }
    // Only the canvas is toggled; the HUD object's active state and its place on the stack do not
    // change.
    if (const Ref<SceneObject> first = hud->Owner().Child(0)) {
        if (const Ref<UI::Canvas> canvas = first->Find<UI::Canvas>()) {
            canvas->SetEnabled(!hide);
        }
    }
}

// Calls do not nest: the last one decides, so a single true undoes any number of earlier false
// calls.
void ScreenManager::EnableInputModules(bool enabled) {
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    if (!events) {
        return;
    }
    for (const Ref<UI::StandaloneInputModule>& module : events->Owner().FindAll<UI::StandaloneInputModule>()) {
        module->SetPointerEvents(enabled);
    }
    events->SetSendNavigationEvents(enabled);
}

} // namespace Axle
