#pragma once

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"
#include "Tests/Support/WorldTest.h"

#include <any>
#include <chrono>

namespace Axle {

/// A gift manager on its own object with a list of the given waits, the gift button's events and the credits.
class GiftTest : public WorldTest {
protected:
    GiftTest() { Listen(); }

    /// A wallet with every truck's coins, heard again after a restart with the gift button's events.
    void Listen() {
        WexelStoreAccess::Attach(&store);
        wallet = Spawn(R"({"Currency": {"Currencies": [{"sName": "Premium"}, {"sName": "Free"}]}})")->Find<Currency>();
        for (const std::string_view truck : GiftItem::k_softCurrencyTrucks) {
            wallet->AddCurrency(std::string(truck) + "Coins", "", Colour());
        }
        EventRouter::Global().AddHandlerForValues(
            EventRouter::Handler2([this](EventValue, const std::any& change) {
                const auto& data = std::any_cast<const Currency::CurrencyChangeEventData&>(change);
                credits.push_back(std::to_string(data.balanceChange) + " " + data.currencyName);
            }),
            std::array{EventValue(Currency::Event::BalanceChanged)});
        EventRouter::Global().AddHandlerForValues(EventRouter::Handler2([this](EventValue, const std::any& ready) {
                                                      buttonEvents.push_back(std::any_cast<bool>(ready));
                                                  }),
                                                  std::array{EventValue(UIEventCode::TopBar_EnableGiftButton)});
    }

    static std::shared_ptr<GiftList> ListOf(const std::vector<std::int32_t>& waits) {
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

    LocalStoreDouble store;
    Ref<Currency> wallet;
    Ref<GiftManager> manager;
    std::vector<bool> buttonEvents;
    std::vector<std::string> credits;
};

} // namespace Axle
