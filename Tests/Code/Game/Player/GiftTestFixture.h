#pragma once

#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Support/WorldTest.h"

#include <any>
#include <chrono>

namespace Axle {

/// A gift manager on its own object with a list of the given waits, the gift button's events and the credits.
class GiftTest : public WorldTest {
protected:
    GiftTest() { Listen(); }
    ~GiftTest() override { GiftManager::SetCredit(nullptr); }

    /// Routed events and credits are heard again after a restart.
    void Listen() {
        EventRouter::Global().AddHandlerForValues(EventRouter::Handler2([this](EventValue, const std::any& ready) {
                                                      buttonEvents.push_back(std::any_cast<bool>(ready));
                                                  }),
                                                  std::array{EventValue(UIEventCode::TopBar_EnableGiftButton)});
        GiftManager::SetCredit([this](const CurrencyAmount& amount) {
            credits.push_back(std::to_string(amount.Quantity()) + " " + amount.Name());
        });
    }

    static std::shared_ptr<GiftList> ListOf(std::vector<std::int32_t> waits) {
        auto list = std::make_shared<GiftList>();
        for (const std::int32_t wait : waits) {
            GiftItem item;
            item.m_time = wait;
            item.FillAbsentAmounts();
            list->m_items.push_back(item);
        }
        return list;
    }

    /// Loads the saved values as the player does at its creation, then runs the first frame.
    GiftManager& Start(std::shared_ptr<GiftList> list) {
        manager = Make<GiftManager>();
        manager->SetGiftData(std::move(list));
        manager->LoadFromPrefs();
        Step();
        return *manager;
    }

    static std::int32_t SavedIndex() { return WexelPlayerPrefs::GetInt("GiftIndex", -100, true); }
    static DateTime Now() {
        return DateTime::FromUnixSeconds(std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count());
    }
    double Wait() { return manager->SecondsUntilNextGift(); }

    Ref<GiftManager> manager;
    std::vector<bool> buttonEvents;
    std::vector<std::string> credits;
};

} // namespace Axle
