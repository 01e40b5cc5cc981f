/*
 * Checks how a level serves a long track from small pools of pieces as the truck moves along it.
 * HillsAndRavines makes a regular track whose positions can be worked out in the head, PutTruckAt
 * moves the truck and steps the level, and NearRims and TileStarts read back where the pooled
 * pieces now lie. The expected lists are in pool order, so they check both which sections are
 * covered and that the pool stays sorted along the track. The same approach is used for coins, and
 * a prebuilt track serves as the contrast, with a piece for every section.
 */
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Physics/FuelObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

namespace Axle {
namespace {

constexpr std::string_view k_ravine = R"({ "type": "Ravine", "ravineWidth": 10 })";

/// Hills of 30 m with a 10 m ravine after each but the last: hill k starts at 40k, ravine k at 40k + 30.
std::vector<std::string> HillsAndRavines(int ravines, const std::string& hillExtra = {}) {
    // For n ravines this makes 2n + 1 sections, with hills at even indices and ravines at odd
    // ones. Tests that index Sections() rely on this: section 2 is the second hill, starting at
    // 40.
    std::vector<std::string> sections;
    for (int k = 0; k < ravines; ++k) {
        sections.push_back(LevelTest::Hill(30.0f, 0.0f, hillExtra));
        sections.emplace_back(k_ravine);
    }
    sections.push_back(LevelTest::Hill(30.0f, 0.0f, hillExtra));
    return sections;
}

class LevelStreamingTest : public LevelTest {
protected:
    /// Puts the truck at x, held still, and lets the level see it.
    void PutTruckAt(float x) {
        Truck().ResetPosition({x, 1.2f}, true);
        Step(2);
    }

    /// The near rims' x in pool order.
    static std::vector<float> NearRims(const Level& level) {
        std::vector<float> xs;
        // Rims are stored in pairs, the near one first, so a step of two skips the far ones.
        for (std::size_t i = 0; i < level.RavineInstances().size(); i += 2) {
            xs.push_back(level.RavineInstances()[i]->GetTransform().Position().x);
        }
        return xs;
    }

    static std::vector<float> TileStarts(const Level& level) {
        std::vector<float> xs;
        for (const Ref<EdgeCollider2D>& tile : level.TileColliders()) {
            // The first hill's line begins behind the start.
            xs.push_back(tile->Points()[0].x < -50.0f ? tile->Points()[1].x : tile->Points()[0].x);
        }
        return xs;
    }
};

// A hill of 30 counts as current up to 0.75 * 30 = 22.5, so 22.4 still gives the hill and 22.6 the
// ravine after it.
TEST_F(LevelStreamingTest, TheCurrentSectionChangesAtThreeQuartersOfItsLength) {
    const Ref<Level> level = MakeTrack(HillsAndRavines(1));
    EXPECT_EQ(level->GetCurrentSection(22.4f, 0.75f), 0);
    EXPECT_EQ(level->GetCurrentSection(22.6f, 0.75f), 1);
    EXPECT_EQ(level->GetCurrentSection(500.0f, 0.75f), 2) << "beyond the end: the last";
    // This form takes a list of section indices. An empty list has nothing to choose from and
    // gives -1. For {1, 2} the answer is 0, which is not one of the listed indices and so reads as
    // a place in the list.
    EXPECT_EQ(level->GetCurrentSection(10.0f, {}, 0.75f), -1);
    EXPECT_EQ(level->GetCurrentSection(10.0f, {1, 2}, 0.75f), 0);
}

TEST_F(LevelStreamingTest, AWindowOfThreeStepsForwardAndBackAndJumps) {
    const Ref<Level> level = MakeTrack(HillsAndRavines(5));
    // Three ravines of two rims each, although the track has five.
    ASSERT_EQ(level->RavineInstances().size(), 6u);
    EXPECT_EQ(NearRims(*level), (std::vector<float>{30.0f, 70.0f, 110.0f}));

    PutTruckAt(60.0f);
    EXPECT_EQ(NearRims(*level), (std::vector<float>{30.0f, 70.0f, 110.0f})) << "still in the first two";
    // The second ravine runs from 70 to 80, and its three-quarter mark is 77.5. At 78 the truck
    // counts as past it, so the window moves on by one.
    PutTruckAt(78.0f);
    EXPECT_EQ(NearRims(*level), (std::vector<float>{70.0f, 110.0f, 150.0f})) << "the first piece went ahead";
    // The last slot holds the far rim of the ravine at 150, 10 further on. Both rims of a piece
    // have to move together.
    EXPECT_EQ(level->RavineInstances()[5]->GetTransform().Position().x, 160.0f) << "with its far rim";
    PutTruckAt(10.0f);
    EXPECT_EQ(NearRims(*level), (std::vector<float>{30.0f, 70.0f, 110.0f})) << "the last piece came back";
    // From the start of the track this is more than one step of the window. The last ravine is at
    // 190, so the window stops at the last three.
    PutTruckAt(185.0f);
    EXPECT_EQ(NearRims(*level), (std::vector<float>{110.0f, 150.0f, 190.0f})) << "a jump lays them all anew";

    std::vector<float> lines;
    for (const Ref<EdgeCollider2D>& line : level->RavineTriggers()) {
        lines.push_back(line->Points()[0].x);
    }
    EXPECT_EQ(lines, (std::vector<float>{110.0f, 150.0f, 190.0f})) << "the death lines follow their rims";
    // The ground pieces belong to the hills behind those ravines: 110 + 10 = 120, and so on.
    EXPECT_EQ(TileStarts(*level), (std::vector<float>{120.0f, 160.0f, 200.0f}));
}

TEST_F(LevelStreamingTest, APrebuiltTrackHoldsAPiecePerSectionAndARestartPutsEachBack) {
    const Ref<Level> level = MakeTrack(HillsAndRavines(4), R"("preBuildTrack": true)");
    // Four ravines and five hills, so nothing has to be shared or moved while driving.
    EXPECT_EQ(NearRims(*level), (std::vector<float>{30.0f, 70.0f, 110.0f, 150.0f}));
    ASSERT_EQ(level->TileInstances().size(), 5u);
    for (const Ref<SceneObject>& tile : level->TileInstances()) {
        EXPECT_TRUE(tile->IsActive());
    }
    // The truck goes far down the track first, so that the reset has a run to undo.
    PutTruckAt(130.0f);
    level->Reset();
    Step();
    EXPECT_EQ(NearRims(*level), (std::vector<float>{30.0f, 70.0f, 110.0f, 150.0f}));
    EXPECT_EQ(TileStarts(*level), (std::vector<float>{0.0f, 40.0f, 80.0f, 120.0f, 160.0f}))
        << "the start's ground is where it was";
}

TEST_F(LevelStreamingTest, CoinsArePlacedFromTheSectionBeforeTheCurrentOne) {
    // Twelve coins on each hill; the pool of twenty reaches two hills on.
    std::string coins;
    for (int i = 0; i < 12; ++i) {
        // Coin i sits at 2 + 2i with value 1 + i % 3: coin 1 at 4 with value 2, the last at 24
        // with value 3.
        coins += fmt::format("{}{{ \"position\": [{}, 1.5, 0], \"value\": {} }}", i ? ", " : "", 2 + 2 * i, 1 + i % 3);
    }
    const Ref<Level> level = MakeTrack(HillsAndRavines(4, fmt::format(R"("coins": [{}])", coins)));
    ASSERT_EQ(level->Coins().size(), 20u);
    const auto active = [&] {
        std::vector<float> xs;
        for (const Ref<CoinObject>& coin : level->Coins()) {
            if (coin->Owner().IsActive()) {
                xs.push_back(coin->GetTransform().Position().x);
            }
        }
        return xs;
    };
    // All 12 coins of the first hill and the first 8 of the second. Slot 12 is therefore the
    // second hill's first coin, at 40 + 2 = 42.
    EXPECT_EQ(active().size(), 20u);
    EXPECT_EQ(active().front(), 2.0f);
    EXPECT_EQ(level->Coins()[12]->GetTransform().Position(), Vec3(42.0f, 1.5f, -3.9f)) << "in the player's lane";
    EXPECT_EQ(level->Coins()[1]->CoinValue(), 2);

    // Section 2 is the second hill, so this marks the coin at 42 as taken before the level places
    // coins again.
    level->Sections()[2].m_coins[0].m_collected = true;
    PutTruckAt(60.0f);
    const std::vector<float> later = active();
    ASSERT_EQ(later.size(), 20u);
    EXPECT_EQ(later.front(), 44.0f) << "from the ravine before the current hill on, less the collected coin";
    // At 60 the second hill is current. It has 11 coins left, so 9 slots remain for the third,
    // whose ninth coin is at 80 + 2 + 2 * 8 = 98.
    EXPECT_EQ(later.back(), 98.0f) << "and nine of the hill after it";
}

// Both coins ask for a lock, but the section has a prop 4 and no prop 5. The first keeps its
// height of 2 exactly, and the second gets the ground's noise added like an unlocked coin.
TEST_F(LevelStreamingTest, OnlyACoinLockedToAPropOfItsSectionKeepsItsHeight) {
    const std::string hill = Hill(40.0f, 0.0f,
                                  R"("props": [{ "type": "Log", "position": [10, 1, 0], "propID": 4 }],
                                     "coins": [{ "position": [20, 2, 0], "lockToProp": true, "propToLockTo": 4 },
                                               { "position": [20.3, 2, 0], "lockToProp": true, "propToLockTo": 5 }])");
    const Ref<Level> level = MakeTrack({hill}, R"("addNoise": true, "noiseAmplitude": 2)");
    const Level& track = *level;
    EXPECT_EQ(track.Coins()[0]->GetTransform().Position().y, 2.0f);
    EXPECT_NEAR(track.Coins()[1]->GetTransform().Position().y, 2.0f + track.CalculateNoise(20.3f, 0.0f, 40.0f, 2.0f),
                1e-5f);
    // Makes sure the noise at this x is not zero; otherwise the check before it could not tell the
    // two coins apart.
    EXPECT_GT(track.Coins()[1]->GetTransform().Position().y, 2.0f);
    EXPECT_TRUE(track.Sections()[0].m_props[0].m_propInstancePlayer) << "the log the coin sits on is made";
}

// A positive shift moves the front entries to the back, as when the window steps forward, and a
// negative one does the reverse. Ravine rims come in pairs, so one step of their window
// corresponds to a shift of two, as in the six-entry case.
TEST_F(LevelStreamingTest, ReorderArrayShiftsWithWrapAround) {
    const std::vector<int> three{0, 1, 2};
    EXPECT_EQ(Level::ReorderArray(three, 1), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Level::ReorderArray(three, -1), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Level::ReorderArray(std::vector<int>{0, 1, 2, 3, 4, 5}, -2), (std::vector<int>{4, 5, 0, 1, 2, 3}));
}

} // namespace
} // namespace Axle
