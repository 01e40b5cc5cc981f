/*
 * Drives a truck along a flat road with one coin and one fuel can and checks what each pays,
 * reports and hides. The fixture makes a recording wallet the current one and listens on the
 * global event router, so credits and pickup events land in two vectors that the tests read after
 * the drive. A road is built, its coins are set up for the player's truck and the truck is put at
 * rest before a test drives off. Both vectors outlive a road, so a test that builds several must
 * empty them or read the last entry.
 */
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Physics/FuelObject.h"
#include "Code/Game/UI/Elements/UIPickupObject.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Code/Game/Level/LevelFixture.h"
#include "Tests/Code/Game/WalletDouble.h"

namespace Axle {
namespace {

// A credit becomes text such as "5 TestCoins", with " logged" or " bought" added when its flag is
// set. Comparing with the plain text therefore also proves that both flags were false.
struct CreditedWallet : NeutralWallet {
    std::vector<std::string> credits;
    void Credit(CurrencyAmount amount, bool logAnalytics, bool isPurchase) override {
        credits.push_back(fmt::format("{} {}{}{}", amount.Quantity(), amount.Name(), logAnalytics ? " logged" : "",
                                      isPurchase ? " bought" : ""));
    }
};

/// A flat road with one coin of the value 10 m in, and a fuel can 30 m in, both at the truck's height.
class LevelPickupTest : public LevelTest {
protected:
    LevelPickupTest() {
        IWallet::SetCurrent(&wallet);
        EventRouter::Global().AddHandlerForValues(EventRouter::Handler2([this](EventValue, const std::any& data) {
                                                      pickups.push_back(
                                                          std::any_cast<UIPickupObject::PickupData>(data));
                                                  }),
                                                  std::array{EventValue(UIEventCode::PickupCollected)});
    }
    // The current wallet points at a member of this fixture, so the pointer is cleared before that
    // member is destroyed.
    ~LevelPickupTest() override { IWallet::SetCurrent(nullptr); }

    Ref<Level> MakeRoad(int coinValue) {
        const Ref<Level> level = MakeTrack({Hill(100.0f, 0.0f,
                                                 fmt::format(R"("coins": [{{ "position": [10, 0.8, 0], "value": {} }}],
                                                                "fuel": [{{ "position": [30, 1.2, 0] }}])",
                                                             coinValue))});
        // As the game does once it has made the level.
        level->SetupCoinsForPlayerTruck();
        m_player->GetTruck()->RestPosition();
        Step();
        return level;
    }

    CoinObject& Coin(const Level& level) { return *level.Coins().front(); }

    CreditedWallet wallet;
    std::vector<UIPickupObject::PickupData> pickups;
};

// The pitch rises a semitone for each step of value above 1: value 2 gives 2^(1/12) = 1.059463 and
// value 3 gives 2^(2/12) = 1.122462.
TEST_F(LevelPickupTest, ACoinPaysItsValueIntoItsCurrencyOnce) {
    struct Case {
        int value;
        std::string currency;
        float pitch;
        int normal;
        int premium;
    };
    const std::vector<Case> cases{
        {1, "", 1.0f, 5, 0},
        {3, "", 1.122462f, 20, 0},
        {2, "Premium", 1.059463f, 0, 10},
    };
    for (const Case& c : cases) {
        const Ref<Level> level = MakeRoad(c.value);
        if (!c.currency.empty()) {
            Coin(*level).SetCurrencyName(c.currency);
        }
        // Read after the currency may have been replaced and before the drive, so the expected
        // credit follows the coin itself.
        const std::string currency = Coin(*level).CurrencyName();
        wallet.credits.clear();
        pickups.clear();
        ASSERT_TRUE(DriveUntil([&] { return Truck().PlayerPosition() > 20.0f; }, 10.0));
        EXPECT_TRUE(level->Sections()[0].m_coins[0].m_collected) << c.value;
        // One of the two amounts is zero in each case, so the sum is what was paid: 0 + 10 gives
        // "10 Premium". The list must hold exactly this entry, so a second payment for the same
        // coin fails here.
        EXPECT_EQ(wallet.credits, std::vector<std::string>{fmt::format("{} {}", c.normal + c.premium, currency)});
        EXPECT_EQ(level->NormalCurrencyCollected(), c.normal);
        EXPECT_EQ(level->PremiumCurrencyCollected(), c.premium);
        EXPECT_FLOAT_EQ(Coin(*level).Owner().Find<AudioSource>()->Pitch(), c.pitch);
        EXPECT_FALSE(Coin(*level).Owner().FindChild(fmt::format("Coin{}", c.value))->IsActiveSelf())
            << "its model is hidden";
        ASSERT_EQ(pickups.size(), 1u);
        EXPECT_EQ(pickups[0].m_type, UIPickupObject::PickupType::Coin);
        EXPECT_EQ(pickups[0].m_truckType, "Test");
        EXPECT_EQ(pickups[0].m_amount, c.normal + c.premium);
        // The old road goes before the next case builds its own at the same place.
        level->Owner().DestroyNow();
        Step();
    }
    EXPECT_EQ(std::string(Coin(*MakeRoad(1)).CurrencyName()), "TestCoins") << "the player truck's own coins";
}

TEST_F(LevelPickupTest, OnlyATruckTakesACoin) {
    const Ref<Level> level = MakeRoad(1);
    const Ref<SceneObject> ball = Spawn(R"({ "position": [10, 3, -3.9], "RigidBody2D": {}, "CircleCollider2D": {} })");
    Step(60);
    // The coin is placed at a height of 0.8, so a ball below 1.0 has come down to it. Without this
    // check an untouched coin would prove nothing.
    EXPECT_LT(ball->GetTransform().Position().y, 1.0f) << "the ball fell through the coin";
    EXPECT_FALSE(level->Sections()[0].m_coins[0].m_collected);
    EXPECT_TRUE(wallet.credits.empty());
}

TEST_F(LevelPickupTest, ATruckThatHoldsNoMoreCoinsTakesThemSilently) {
    const Ref<Level> level = MakeRoad(2);
    m_player->GetTruck()->SetSelectedPrestigeLevel(3);
    ASSERT_TRUE(DriveUntil([&] { return Truck().PlayerPosition() > 20.0f; }, 10.0));
    // Taking and paying are separate: the coin is marked as collected while the wallet, the
    // level's count and the event list stay as they were.
    EXPECT_TRUE(level->Sections()[0].m_coins[0].m_collected);
    EXPECT_TRUE(wallet.credits.empty());
    EXPECT_EQ(level->NormalCurrencyCollected(), 0);
    EXPECT_TRUE(pickups.empty());
}

TEST_F(LevelPickupTest, AFuelCanFillsTheTankAndAnEmptyTankIsReported) {
    for (const float tank : {0.0f, 0.5f}) {
        const Ref<Level> level = MakeRoad(1);
        Truck().refills = 0;
        int emptyRefills = 0;
        LevelServices::RefuelledWhenEmpty().Add([&] { ++emptyRefills; });
        ASSERT_TRUE(DriveUntil([&] { return Truck().PlayerPosition() > 20.0f; }, 10.0));
        // Set between the coin at 10 m and the can at 30 m, so the truck gets this far on its own
        // fuel and meets the can with the tank under test.
        Truck().fuel = tank;
        // With an empty tank the truck rolls on to the can.
        ASSERT_TRUE(DriveUntil([&] { return Truck().refills > 0; }, 10.0));
        EXPECT_EQ(Truck().fuel, 1.0f);
        EXPECT_EQ(emptyRefills, tank == 0.0f ? 1 : 0) << tank;
        EXPECT_TRUE(level->Sections()[0].m_fuel[0].m_collected);
        EXPECT_FALSE(level->FuelCans().front()->Owner().IsActiveSelf()) << "the can goes at once";
        // The coin reports before the can and the list is not emptied between turns, so the can is
        // the last entry.
        EXPECT_EQ(pickups.back().m_type, UIPickupObject::PickupType::Fuel);
        // The handler refers to emptyRefills, which ends with this turn of the loop, so the
        // handler has to go first.
        LevelServices::RefuelledWhenEmpty().Clear();
        level->Owner().DestroyNow();
        Step();
    }
}

} // namespace
} // namespace Axle
