/*
 * Does the work that the menu elements share. On creation an element walks its part of the tree,
 * sorting graphics into three tint lists and giving buttons their click sound. A refresh then
 * colours those lists and subscribes to changes of the truck's skin, and the transition out ends
 * the subscriptions. The broadcasts carry each step of that protocol to the elements below. The
 * text helpers stand apart and use none of this state.
 */
#include "Code/Game/UI/UIElement.h"

#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/Localisation/Localisation.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Axle {

AXLE_REGISTER(UIElement, Component);

namespace {

// The length is compared first, since subtracting a longer tail from a shorter text would wrap
// around.
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

/// A whole 32-bit number, with an optional sign and blanks around it.
bool ReadsAsInteger(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus, so a plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // " 42 " and "+7" pass. "12a" fails because the reading stops before the end, and "2147483648"
    // because it does not fit 32 bits; such texts are then treated as keys.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool UsesAsianFont() {
    const LanguageCode language = Localisation::CurrentLanguage();
    return language == LanguageCode::JA || language == LanguageCode::KO || language == LanguageCode::ZH_CN ||
           language == LanguageCode::ZH_TW;
}

// Hue, saturation and value all run from 0 to 1. Pure blue has hue 4 / 6 = 0.667. A grey has no
// range, so its hue is 0 and the division by range is skipped.
Vec3 ToHsv(Colour colour) {
    const float high = std::max({colour.r, colour.g, colour.b});
    const float low = std::min({colour.r, colour.g, colour.b});
    const float range = high - low;
    float hue = 0.0f;
    if (range > 0.0f) {
        if (high == colour.r) {
            hue = (colour.g - colour.b) / range;
        } else if (high == colour.g) {
            hue = 2.0f + (colour.b - colour.r) / range;
        } else {
            hue = 4.0f + (colour.r - colour.g) / range;
        }
        hue /= 6.0f;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which
        // wraps to 0.917.
        if (hue < 0.0f) {
            hue += 1.0f;
        }
    }
    return {hue, high > 0.0f ? range / high : 0.0f, high};
}

Colour FromHsv(Vec3 hsv, float alpha) {
    const float h = hsv.x * 6.0f;
    const float c = hsv.z * hsv.y;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = hsv.z - c;
    Vec3 rgb{0.0f};
    // The hue's sixth of the circle decides which channel gets c, the largest share, and which
    // gets x; m then lifts all three to the value. The remainder sends a hue of exactly 1 back to
    // the first case, which is red.
    switch (static_cast<int>(std::floor(h)) % 6) {
    case 0: rgb = {c, x, 0.0f}; break;
    case 1: rgb = {x, c, 0.0f}; break;
    case 2: rgb = {0.0f, c, x}; break;
    case 3: rgb = {0.0f, x, c}; break;
    case 4: rgb = {x, 0.0f, c}; break;
    default: rgb = {c, 0.0f, x}; break;
    }
    return {rgb.x + m, rgb.y + m, rgb.z + m, alpha};
}

void TakeColour(const std::vector<Ref<UI::Graphic>>& graphics, Colour colour) {
    for (const Ref<UI::Graphic>& graphic : graphics) {
        if (graphic) {
            graphic->SetColour(colour.WithAlpha(graphic->GetColour().a));
        }
    }
}

} // namespace

// Orange (1, 0.5, 0) has hue 0.083; half a turn makes it 0.583, which gives the blue (0, 0.5, 1).
// Greys have no saturation and come back unchanged.
Colour ComplementColour(Colour colour) {
    Vec3 hsv = ToHsv(colour);
    hsv.x += 0.5f;
    if (hsv.x > 1.0f) {
        hsv.x -= 1.0f;
    }
    return FromHsv(hsv, colour.a);
}

// The only place that starts the walk, so graphics and buttons added below later get neither tint
// nor click sound. An override has to call this one to keep both.
void UIElement::AwakeCallback() {
    TraverseChildren(Owner());
}

void UIElement::TraverseChildren(SceneObject& object) {
    for (const Ref<UI::Graphic>& graphic : object.FindAll<UI::Graphic>()) {
        const std::string& name = object.Name();
        // The name belongs to the object, so all graphics on one object join the same list. No
        // suffix is the ending of another, so the order of the tests does not matter.
        if (EndsWith(name, "_Tint")) {
            m_tintedChildren.push_back(graphic);
        } else if (EndsWith(name, "_Tint2")) {
            m_tintedChildren2.push_back(graphic);
        } else if (EndsWith(name, "_TintComplement")) {
            m_tintedChildrenComplements.push_back(graphic);
        }
    }
    for (const Ref<UI::Button>& button : object.FindAll<UI::Button>()) {
        // Because the walk stops at nested elements, a button is hooked by one element only and
        // clicks once.
        button->Clicked().Add(this, [] { UIServices::PlayButtonClick(); });
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        // An element below looks after its own graphics and buttons.
        if (!child->Find<UIElement>()) {
            TraverseChildren(*child);
        }
    }
}

void UIElement::OnDestroyCallback() {
    ClearEventSubscriptions();
}

void UIElement::OnRefreshContent(const std::any& /*parameter*/) {
    TintFromScreenManager();
    // An element that is already in still holds its subscription from the refresh before its
    // transition, and another would tint it twice for each change of skin.
    if (!HasTransitionedIn()) {
        SubscribeToEvent(UIEventCode::SwitchVehicleUiSkin,
                         EventRouter::Handler0(this, [this] { TintFromScreenManager(); }));
    }
}

void UIElement::OnWillTransitionIn() {
    m_transitionState = TransitionState::TransitioningIn;
}

// Overrides must call this: OnRefreshContent relies on the state to know that it has subscribed.
void UIElement::OnHasTransitionedIn() {
    m_transitionState = TransitionState::TransitionedIn;
}

// Subscriptions end as the transition starts, so events no longer reach the element while it moves
// out.
void UIElement::OnWillTransitionOut() {
    ClearEventSubscriptions();
    m_transitionState = TransitionState::TransitioningOut;
}

void UIElement::OnHasTransitionedOut() {
    m_transitionState = TransitionState::Idle;
}

// The list is fixed before the first call: an element that an earlier one switches on misses this
// round, and one that is switched off still gets its call.
template <class Call>
void UIElement::Broadcast(const Call& call) {
    // Collected first: an element may open or close things that change the tree.
    std::vector<Ref<UIElement>> elements = Owner().FindAllInChildren<UIElement>(Inactive::Skip);
    for (const Ref<UIElement>& element : elements) {
        if (element) {
            call(*element);
        }
    }
}

void UIElement::BroadcastOnRefreshContent(const std::any& parameter) {
    Broadcast([&](UIElement& element) { element.OnRefreshContent(parameter); });
}

void UIElement::BroadcastOnWillTransitionIn() {
    Broadcast([](UIElement& element) { element.OnWillTransitionIn(); });
}

void UIElement::BroadcastOnWillTransitionOut() {
    Broadcast([](UIElement& element) { element.OnWillTransitionOut(); });
}

void UIElement::BroadcastOnHasTransitionedIn() {
    Broadcast([](UIElement& element) { element.OnHasTransitionedIn(); });
}

void UIElement::BroadcastOnHasTransitionedOut() {
    Broadcast([](UIElement& element) { element.OnHasTransitionedOut(); });
}

void UIElement::SubscribeToEvent(EventValue value, EventRouter::Handler0 handler) {
    m_eventSubscriptions.push_back(Subscribe(EventRouter::Global(), std::move(handler), std::vector{value}));
}

void UIElement::SubscribeToEvent(EventValue value, EventRouter::Handler2 handler) {
    m_eventSubscriptions.push_back(Subscribe(EventRouter::Global(), std::move(handler), std::vector{value}));
}

void UIElement::SubscribeToEvent(const std::string& eventString, EventRouter::HandlerString2 handler) {
    if (eventString.empty()) {
        return;
    }
    m_eventSubscriptions.push_back(
        Subscribe(EventRouter::Global(), std::move(handler), std::vector<std::string>{eventString}));
}

// The emptied list makes a second call harmless, as when destruction follows a transition out.
void UIElement::ClearEventSubscriptions() {
    for (RouterSubscription& subscription : m_eventSubscriptions) {
        subscription.Dispose();
    }
    m_eventSubscriptions.clear();
}

void UIElement::TintFromScreenManager() {
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    // Without a screen manager the graphics keep the colours they have.
    if (manager) {
        TintGraphics(manager->MenuColour1(), manager->MenuColour2());
    }
}

void UIElement::TintGraphics(Colour colour, Colour colour2) {
    TakeColour(m_tintedChildren, colour);
    TakeColour(m_tintedChildren2, colour2);
    // The complement comes from the first menu colour; the second has no part in it.
    TakeColour(m_tintedChildrenComplements, ComplementColour(colour));
}

// Meant to run once for each text set. "~Play" becomes "Play", and a second pass would look that
// up as a key because the mark is gone.
void UIElement::LocaliseTextComponent(UI::Text& text) {
    const std::string& shown = text.GetText();
    if (shown.empty()) {
        return;
    }
    if (shown.front() == '~') {
        text.SetText(shown.substr(1));
    } else if (!ReadsAsInteger(shown)) {
        text.SetText(WexelCore::Localise(shown));
    }
    // The font is changed after any of the branches, so numbers and "~" texts take it too; only an
    // empty text keeps its own.
    if (UsesAsianFont()) {
        const Ref<ScreenManager> manager = ScreenManager::Instance();
        if (manager && !manager->DefaultAsionFont().empty()) {
            text.SetFont(manager->DefaultAsionFont());
        }
    }
}

// The raw value goes into the component first and is localised in place, so the same rules hold
// for it as for texts laid out in a scene.
void UIElement::LocaliseStringToTextComponent(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
        LocaliseTextComponent(*text);
    }
}

void UIElement::LocaliseTextComponents() {
    for (const Ref<UI::Text>& text : Owner().FindAllInChildren<UI::Text>(Inactive::Include)) {
        LocaliseTextComponent(*text);
    }
}

} // namespace Axle
