#pragma once

#include "Code/Game/UI/UIElement.h"
#include "Engine/Base/Colour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

class DealerItem;
class PopupBase;
class PopupData;
class ScreenBase;
class ScreenCollection;
namespace UI {
class EventSystem;
}

/// The one owner of the full screens and the popups. One stack holds both; its top has the focus. Screens are
/// switched, pushed and switched back by template name; popups are made anew on every open and destroyed on close.
/// It answers the back key (the quit question when the focused screen declines it), holds the menu colours of the
/// truck in view, and turns the race's rendering off behind screens that cover it. One lives in the start scene.
class ScreenManager : public Component {
public:
    AXLE_FIELDS(m_screenCollectionName, m_defaultAsianFont)

    static constexpr int kScreenSpaceCameraScreenSortingOrder = 0;
    static constexpr int kScreenSpaceCameraParentSortingOrder = 5;
    static constexpr int kScreenSpaceCameraPopupsSortingOrder = 6;
    /// Popups draw above every screen, the newest on top: each open popup takes a layer of its own from here up,
    /// its canvases keeping their authored order within it. The sheets of the services (an advert, the store) draw
    /// above them all, from 800.
    static constexpr int kPopupLayer = 100;
    static constexpr int kPopupLayerStep = 10;
    static constexpr std::string_view kTransitionInTrigger = "TransitionIn";
    static constexpr std::string_view kTransitionOutTrigger = "TransitionOut";

    /// The manager of the running game, or empty.
    static Ref<ScreenManager> Instance();

    /// Replaces the top of the stack; the new screen remembers the old one as its previous screen.
    void SwitchTo(const std::string& name, const std::any& parameter = {});
    /// Back to the top screen's previous screen, with that screen's last parameter.
    void SwitchBack();
    void SwitchBackTo(const std::string& name);
    /// Above what is shown, which stays active.
    void PushScreen(const std::string& name, const std::any& parameter = {});
    /// A new instance of the popup on top; empty when the template is missing or has no popup at its root. The
    /// parameter is normally a std::shared_ptr<PopupData> (see OpenPopupWith).
    Ref<PopupBase> OpenPopup(const std::string& name, const std::any& parameter = {});
    /// The same with typed data.
    template <class Data>
    Ref<PopupBase> OpenPopupWith(const std::string& name, std::shared_ptr<Data> data) {
        return OpenPopup(name, std::any(std::shared_ptr<PopupData>(std::move(data))));
    }
    /// Only when the popup is the top entry.
    void ClosePopup(PopupBase& popup);
    bool HasScreen(const std::string& name) const;
    /// Hides or shows the HUD's canvas on its first child, making the HUD when it was never shown.
    void HideInGameHUD(bool hide);
    /// The pointer modules and the navigation events of the current event system.
    void EnableInputModules(bool enabled);
    /// The menus' event system: the one under the manager, else the current one. An advert's or a store's sheet
    /// has its own, current while it shows; what the menus select goes to theirs all the same.
    Ref<UI::EventSystem> MenuEvents() const;

    Ref<ScreenCollection> GetScreenCollection() const { return m_screenCollection; }
    Ref<ScreenBase> TopScreen() const { return m_topScreen; }
    Ref<ScreenBase> PreviousScreen() const { return m_previousScreen; }
    Ref<PopupBase> TopPopup() const { return m_topPopup; }
    bool IsPopupShowing() const { return static_cast<bool>(m_topPopup); }
    int NumPopupsOpen() const { return m_numPopupsOpen; }
    /// The top popup, else the top screen: the receiver of the back key.
    Ref<ScreenBase> FocusedScreen() const;
    /// The stack from the bottom, for tests and dumps.
    std::vector<Ref<ScreenBase>> Stack() const;

    Colour MenuColour1() const { return m_menuColour1; }
    Colour MenuColour2() const { return m_menuColour2; }
    Colour TruckColour() const { return m_truckColour; }
    void SetMenuColours(Colour colour1, Colour colour2, Colour truck);
    void SetAllowBackButton(bool allow) { m_allowBackButton = allow; }
    const std::string& DefaultAsionFont() const { return m_defaultAsianFont; }

    /// Escape, the pad's back button or Backspace went down this frame; tested once a frame.
    void HandleBackKey();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnUpdate() override { HandleBackKey(); }

    void TransitionIn(ScreenBase& screen, const std::any& parameter);
    void TransitionOut(ScreenBase& screen);
    void Switch(ScreenBase& screen, const std::any& parameter);
    void ApplyGameRenderingRule(const ScreenBase& screen);
    void PushOnStack(ScreenBase& screen);
    void OpenQuitQuestion();
    /// The top popup owns the keys, the pad and the pointer; without one, every screen has them.
    void GiveInputToTopPopup(const Ref<PopupBase>& top);
    void LayerPopup(PopupBase& popup, int index);
    void ApplyVehicleColours(const DealerItem& item);
    void SubscribeToUIEvents();
    /// While the developer overlay is open the menus have no event system: whatever opened meanwhile has no
    /// selection for the keys and the pad, so the top popup or screen takes its own back once it closes.
    void OnDebugPanelVisibilityChanged(bool visible);

    std::string m_screenCollectionName;
    std::string m_defaultAsianFont;
    std::vector<RouterSubscription> m_eventSubscriptions;
    Ref<ScreenCollection> m_screenCollection;
    std::vector<Ref<ScreenBase>> m_screenStack;
    Ref<ScreenBase> m_topScreen;
    Ref<ScreenBase> m_previousScreen;
    Ref<PopupBase> m_topPopup;
    int m_numPopupsOpen = 0;
    std::any m_nullScreenParameter = NullScreenParameter{};
    /// The menus' own accent until a truck gives its colours.
    Colour m_menuColour1{1.0f, 0.541f, 0.122f, 1.0f};
    Colour m_menuColour2{1.0f, 0.702f, 0.278f, 1.0f};
    Colour m_truckColour = k_white;
    bool m_allowBackButton = true;
    std::function<void()> m_quitConfirmAction;
    std::function<void()> m_quitCancelAction;
};

} // namespace Axle
