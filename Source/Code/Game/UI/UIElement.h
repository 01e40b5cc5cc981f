#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"

#include <any>
#include <string>
#include <vector>

namespace Axle {

namespace UI {
class Animator;
class CanvasGroup;
class Button;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Selectable;
class Slider;
class Text;
} // namespace UI

/// What a screen receives when it is shown without a parameter.
struct NullScreenParameter {};

/// The base of every behaviour of the menus. The screen manager drives it through one protocol: a refresh with a
/// parameter, four transition calls, focus and unfocus. It gives each element router subscriptions that end with
/// its transition out, the truck's menu colours on graphics whose names end in "_Tint", "_Tint2" or
/// "_TintComplement", and localised texts.
class UIElement : public Component {
public:
    enum class TransitionState { Idle = 0, TransitioningIn = 1, TransitionedIn = 2, TransitioningOut = 3 };
    enum class FocusMethod { FirstItem = 0, LastItem = 1 };

    AXLE_FIELDS()

    /// The parameter is whatever the opener passed; a NullScreenParameter when it passed none.
    virtual void OnRefreshContent(const std::any& parameter);
    virtual void OnWillTransitionIn();
    virtual void OnWillTransitionOut();
    virtual void OnHasTransitionedIn();
    virtual void OnHasTransitionedOut();
    virtual void OnFocus(FocusMethod /*method*/) {}
    virtual void OnUnFocus(FocusMethod /*method*/) {}

    /// Calls the same operation on every element of this object and of its active descendants, itself first, then
    /// depth first.
    void BroadcastOnRefreshContent(const std::any& parameter);
    void BroadcastOnWillTransitionIn();
    void BroadcastOnWillTransitionOut();
    void BroadcastOnHasTransitionedIn();
    void BroadcastOnHasTransitionedOut();

    /// Router subscriptions kept until the next transition out or destruction. An empty event name subscribes
    /// nothing.
    void SubscribeToEvent(EventValue value, EventRouter::Handler0 handler);
    void SubscribeToEvent(EventValue value, EventRouter::Handler2 handler);
    void SubscribeToEvent(const std::string& eventString, EventRouter::HandlerString2 handler);
    void ClearEventSubscriptions();

    void TintFromScreenManager();
    /// The graphics keep their own alpha. The complement is the first colour with its hue turned half way round.
    void TintGraphics(Colour colour, Colour colour2);

    TransitionState GetTransitionState() const { return m_transitionState; }
    bool HasTransitionedIn() const { return m_transitionState == TransitionState::TransitionedIn; }

    /// A key is looked up; "~text" shows "text" as it is; a whole number stays as it is. Japanese, Korean and
    /// Chinese texts take the fallback font.
    static void LocaliseTextComponent(UI::Text& text);
    static void LocaliseStringToTextComponent(const Ref<UI::Text>& text, const std::string& value);
    /// Every text of this object and its descendants, inactive ones too.
    void LocaliseTextComponents();

protected:
    virtual void AwakeCallback();
    virtual void StartCallback() {}
    virtual void UpdateCallback() {}
    virtual void LateUpdateCallback() {}
    virtual void OnEnableCallback() {}
    virtual void OnDisableCallback() {}
    virtual void OnDestroyCallback();

    void OnCreate() final { AwakeCallback(); }
    void OnFirstFrame() final { StartCallback(); }
    void OnEnable() final { OnEnableCallback(); }
    void OnDisable() final { OnDisableCallback(); }
    void OnDestroy() final { OnDestroyCallback(); }

private:
    void OnUpdate() final { UpdateCallback(); }
    void OnAfterFrame() final { LateUpdateCallback(); }
    void TraverseChildren(SceneObject& object);
    template <class Call>
    void Broadcast(const Call& call);

    TransitionState m_transitionState = TransitionState::Idle;
    std::vector<RouterSubscription> m_eventSubscriptions;
    std::vector<Ref<UI::Graphic>> m_tintedChildren;
    std::vector<Ref<UI::Graphic>> m_tintedChildren2;
    std::vector<Ref<UI::Graphic>> m_tintedChildrenComplements;
};

/// The complement that "_TintComplement" graphics take: the hue half way round, saturation and value kept.
Colour ComplementColour(Colour colour);

} // namespace Axle
