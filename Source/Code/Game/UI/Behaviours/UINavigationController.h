#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Selectable.h"
#include "Platform/DeviceProfile.h"

#include <map>
#include <string>
#include <vector>

namespace Axle {

/// Sits beside a control and adds to the keys' and the pad's navigation: links to controls of other templates,
/// made at run time through named events on the router; moves that skip hidden or unusable controls; a memory of
/// where the selection came from, so that moving back returns there; and router events on select and submit.
class UINavigationController : public Component, public UI::NavigationHandler {
public:
    enum class NavigationTransmissionType { None = 0, SendOnce = 1, SendOnEnable = 2, Recieve = 3 };
    enum class NavigationConnectionType { None = 0, Self = 1, Both = 2 };
    enum class NavigationInteractabilityType { Always = 0, InteractableOnly = 1 };
    enum class NavigationConnection { Up = 0, Down = 1, Left = 2, Right = 3 };

    /// One link: sent with the sender's control filled in; the lower priority wins.
    struct NavigationHandler {
        AXLE_FIELDS(m_eventString, m_transmissionType, m_connectionType, m_interactabilityType, m_priority)
        Ref<UI::Selectable> m_selectable;
        std::string m_eventString;
        NavigationTransmissionType m_transmissionType = NavigationTransmissionType::None;
        NavigationConnectionType m_connectionType = NavigationConnectionType::None;
        NavigationInteractabilityType m_interactabilityType = NavigationInteractabilityType::Always;
        std::int32_t m_priority = 0;
    };

    /// The highlight of the control on some platforms: how it shows its state, and its animator's triggers.
    struct AnimationHandler {
        AXLE_FIELDS(m_platforms, m_transition, m_triggers)
        std::vector<DevicePlatform> m_platforms;
        UI::Transition m_transition = UI::Transition::ColourTint;
        UI::AnimationTriggers m_triggers;

        bool HasPlatform(DevicePlatform platform) const;
        UI::Transition Transition() const { return m_transition; }
        const UI::AnimationTriggers& Triggers() const { return m_triggers; }
    };

    AXLE_FIELDS(m_animationHandlers, m_allowNavigationMemory, m_upHandlers, m_downHandlers, m_leftHandlers,
                m_rightHandlers, m_submissionEvent, m_selectionEvent, m_onEntryEvent, m_onEntryObject)

    /// The most links a move follows past hidden or unusable controls before it gives up.
    static constexpr int k_maxWalk = 64;

    void SetMemoryNavigation(UI::MoveDirection direction, Ref<UI::Selectable> selectable);
    void SetSubmissionEvent(std::string event) { m_submissionEvent = std::move(event); }
    /// Lets the next sends and links be made again.
    void ClearHandledEvents();
    bool AllowMemoryNavigation() const { return m_allowNavigationMemory; }
    Ref<UI::Selectable> Selectable() const { return m_selectable; }

    void OnMove(UI::MoveDirection direction) override;
    void OnSelect() override;
    void OnSubmit() override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<NavigationHandler>& HandlersOf(NavigationConnection connection);
    void SendEvents(NavigationTransmissionType type);
    bool SendEvent(NavigationHandler& handler, NavigationTransmissionType type);
    void OnNavigationHandle(const std::string& eventString, const std::any& payload);
    Ref<UI::Selectable> Walk(UI::MoveDirection direction, int& steps) const;

    /// Gives the control the highlight of the first handler for this platform, else a tint that does not brighten.
    void ApplyHighlightStyle();

    std::vector<AnimationHandler> m_animationHandlers;
    bool m_allowNavigationMemory = false;
    std::vector<NavigationHandler> m_upHandlers;
    std::vector<NavigationHandler> m_downHandlers;
    std::vector<NavigationHandler> m_leftHandlers;
    std::vector<NavigationHandler> m_rightHandlers;
    std::string m_submissionEvent;
    std::string m_selectionEvent;
    std::string m_onEntryEvent;
    Ref<SceneObject> m_onEntryObject;

    std::vector<RouterSubscription> m_eventSubscriptions;
    Ref<UI::Selectable> m_selectable;
    UI::Navigation m_startNavigation;
    UI::MoveDirection m_lastMoveDirection = UI::MoveDirection::None;
    UI::MoveDirection m_memoryMoveDirection = UI::MoveDirection::None;
    Ref<UI::Selectable> m_memorySelectable;
    std::map<std::string, std::int32_t> m_sentEventsHandled;
    std::map<std::string, std::int32_t> m_recievedEventsHandled;
};

} // namespace Axle
