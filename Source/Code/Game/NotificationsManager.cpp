#include "Code/Game/NotificationsManager.h"

#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Player/GiftManager.h"
#include "Engine/Base/Format.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>
#include <memory>

namespace Axle {

AXLE_REGISTER(NotificationsManager, Component);

namespace {

/// A body's format arguments: the values of its definition's parameters, in order. Arguments stay where they are
/// made, so they are built in place in storage of their own.
class ParameterArguments {
public:
    explicit ParameterArguments(const std::vector<WexelHashEntryDef>& parameters)
        : m_count(parameters.size()), m_arguments(std::allocator<FormatArgument>().allocate(m_count)) {
        for (std::size_t i = 0; i < m_count; ++i) {
            std::construct_at(m_arguments + i, parameters[i].Value);
        }
    }
    ~ParameterArguments() {
        std::destroy_n(m_arguments, m_count);
        std::allocator<FormatArgument>().deallocate(m_arguments, m_count);
    }
    ParameterArguments(const ParameterArguments&) = delete;
    ParameterArguments& operator=(const ParameterArguments&) = delete;

    std::span<const FormatArgument> List() const { return {m_arguments, m_count}; }

private:
    std::size_t m_count;
    FormatArgument* m_arguments;
};

} // namespace

void NotificationsManager::OnCreate() {
    for (WexelDefinition& definition : m_localNotifications) {
        Localise(definition);
    }
}

void NotificationsManager::Localise(WexelDefinition& definition) {
    definition.m_title = WexelCore::Localise(definition.m_title);
    if (definition.m_parameters.empty()) {
        definition.m_body = WexelCore::Localise(definition.m_body);
        return;
    }
    // A body that asks for more arguments than there are parameters keeps its bare text; the failure is logged.
    const ParameterArguments arguments(definition.m_parameters);
    definition.m_body = WexelCore::LocaliseFormatList(definition.m_body, {}, arguments.List());
}

void NotificationsManager::OnApplicationPause(bool paused) {
    if (paused) {
        ScheduleAll();
    }
}

std::optional<std::int32_t> NotificationsManager::GiftDelay(double secondsUntilGift) {
    if (!(secondsUntilGift > 0.0)) {
        return std::nullopt;
    }
    // Halves go to the even neighbour, as the default rounding mode does.
    return static_cast<std::int32_t>(std::nearbyint(secondsUntilGift));
}

double NotificationsManager::SecondsUntilGift() const {
    const Ref<GiftManager> gifts = FindByType<GiftManager>();
    return gifts ? gifts->SecondsUntilNextGift() : -1.0;
}

void NotificationsManager::ScheduleAll() {
    const Ref<GameSettings> settings = Game::Service(&Game::Settings);
    if (!settings || !settings->EnableNotifications() || !WexelNotifications::Exists()) {
        return;
    }
    // Start-up makes the facade and its strategy; before that there is nothing to schedule with.
    const Ref<WexelNotifications> notifications = WexelNotifications::Get();
    if (!notifications->Strategy()) {
        return;
    }
    for (WexelDefinition& definition : m_localNotifications) {
        if (definition.m_notificationName == k_giftNotification) {
            const std::optional<std::int32_t> seconds = GiftDelay(SecondsUntilGift());
            if (!seconds) {
                continue;
            }
            definition.m_fireSecondsFromNow = *seconds;
        }
        notifications->AddLocalNotification(definition);
    }
}

} // namespace Axle
