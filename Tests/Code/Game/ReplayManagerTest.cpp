/*
 * Drives the replay store through ranking, choosing an opponent, saving, loading and clearing, and
 * feeds the replay format with whole, old and damaged bytes. Load builds a stage of version 3 and
 * a store beside its library; tests that need data read from disk call Restart, install new
 * doubles and Load again. A replay is kept by stage name and type, and its track version has to
 * match the stage's before the store hands it out.
 */
#include "Code/Game/ReplayManager.h"

#include "Code/Game/Level/StageInfo.h"
#include "Engine/Base/BinaryWriter.h"
#include "Engine/Scene/Application.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Support/WorldTest.h"

#include <limits>

namespace Axle {
namespace {

// Stands for a player who has no finishing time, so that any real time at the same distance is
// better.
constexpr float k_never = std::numeric_limits<float>::infinity();
const Bytes k_ghost{7, 0, 0, 0, 1, 2, 3};

/// A replay file written field by field, as an older build wrote it.
Bytes OldReplayFile(std::int32_t distance, float time) {
    // The order of the writes is the format itself, since nothing in the bytes names a field. The
    // ghost comes last, with its length just before it.
    BinaryWriter writer;
    writer.WriteInt32(10001);
    writer.WriteInt32(distance);
    writer.WriteFloat(time);
    writer.WriteText("Old");
    writer.WriteText("NONE");
    writer.WriteInt32(0);
    writer.WriteInt32(static_cast<std::int32_t>(k_ghost.size()));
    writer.WriteBytes(k_ghost);
    return writer.TakeBytes();
}

class ReplayManagerTest : public WorldTest {
protected:
    // The doubles are a member, so they are installed before this body runs and the store finds
    // its services in place.
    ReplayManagerTest() { Load(); }
    void Load() {
        const Ref<SceneObject> root = Spawn(R"({"StageLibrary": {"stages": ["Hills"]}, "children": {
            "Hills": {"StageInfo": {"name": "Hills", "version": 3}}}})");
        m_stage = root->Child(0)->Find<StageInfo>();
        m_store = root->Add<ReplayManager>();
    }
    Path StageFolder() const { return Application::DataFolder() / "ReplayManager" / "Hills"; }

    StageDoubles m_game;
    Ref<StageInfo> m_stage;
    Ref<ReplayManager> m_store;
};

TEST_F(ReplayManagerTest, RanksOrderDistanceThenTime) {
    // The expected ranks fit distance * 262144 + (262143 - hundredths of a second). For 2000 and
    // 95.5 that is 524288000 + 262143 - 9550 = 524540593. An infinite time adds nothing, so 500
    // gives 131072000, and 9000 would pass the 32-bit signed maximum and is capped there.
    EXPECT_EQ(ReplayManager::GetReplaySortRank(2000, 95.5f), 524540593u);
    EXPECT_EQ(ReplayManager::GetReplaySortRank(500, k_never), 131072000u);
    EXPECT_EQ(ReplayManager::GetReplaySortRank(9000, 0), 2147483647u);
    EXPECT_EQ(ReplayManager::GetNextReplayType(ReplayType::Social), ReplayType::Best);
    EXPECT_EQ(ReplayManager::GetNextReplayType(ReplayType::Elite), ReplayType::Social);
}

TEST_F(ReplayManagerTest, ReachLimitsTheOpponentToWhatThePlayerCanBeat) {
    const auto run = [](std::int32_t distance, float time) {
        return ReplayDescription(distance, time, "x", ReplayType::Social, 0, {});
    };
    // For a player at 1200 the limit lies between 1600 and 1650. At equal distance the time
    // decides: against 60 seconds, 45 is still in reach and 44.9 is not.
    EXPECT_FALSE(ReplayManager::IsReplayInReach(run(1650, 10), 1200, k_never));
    EXPECT_TRUE(ReplayManager::IsReplayInReach(run(1600, 1), 1200, k_never));
    EXPECT_FALSE(ReplayManager::IsReplayInReach(run(2000, 44.9f), 2000, 60));
    EXPECT_TRUE(ReplayManager::IsReplayInReach(run(2000, 45), 2000, 60));
}

TEST_F(ReplayManagerTest, ABestRunIsSavedReadBackAndChosenWhenNothingBeatsThePlayer) {
    m_store->UpdateLocalReplay(*m_stage, true, 1800, 80, k_ghost);
    Restart();
    // Puts a new double into the services after the restart; it has to come before Load, which
    // creates the store.
    StageDoubles game;
    Load();
    const ReplayDescription* best = m_store->GetBestLocalReplay("Hills");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->replayType(), ReplayType::Best);
    EXPECT_EQ(best->displayName(), "PB");
    EXPECT_EQ(best->avatarInfo(), "NONE");
    EXPECT_EQ(best->trackVerison(), 3);
    EXPECT_EQ(best->ghostData(), k_ghost);
    // Compares addresses: the store returns the replay it holds, not a copy. The player equals the
    // best run here, so nothing beats them and the personal best is the answer.
    EXPECT_EQ(m_store->GetNextReplay("Hills", 1800, 80, ReplayType::Social), best);
    EXPECT_FALSE(m_store->GetNextReplay("Hills", 1800, 80, ReplayType::Elite)) << "no elite run held";

    m_store->ClearReplays();
    EXPECT_FALSE(m_store->GetBestLocalReplay("Hills"));
    EXPECT_FALSE(Files::Exists(StageFolder() / "Best"));
}

TEST_F(ReplayManagerTest, TheWeakestRunThatStillBeatsThePlayerIsChosen) {
    m_store->SetTrackReplay("Hills", ReplayDescription(2000, 70, "Friend", ReplayType::Social, 3, k_ghost));
    m_store->SetTrackReplay("Hills", ReplayDescription(2000, 50, "Best", ReplayType::Best, 3, k_ghost));
    // Both runs beat 1900, and the 70 second one ranks lower than the 50 second one, so Friend is
    // the nearest target.
    EXPECT_EQ(m_store->GetNextReplay("Hills", 1900, k_never, ReplayType::Social)->displayName(), "Friend");
    // At 2000 in 69 seconds the player has passed Friend's 70. Best comes back as the default, as
    // the single log line shows.
    EXPECT_EQ(m_store->GetNextReplay("Hills", 2000, 69, ReplayType::Social)->displayName(), "Best");
    EXPECT_EQ(Logged("No good replay found, default to PB"), 1);
}

TEST_F(ReplayManagerTest, AnOlderFileReadsWithTrackVersionZeroAndIsKeptButNotUsedHere) {
    // Files::Write gives back something that tests true on failure, hence ASSERT_FALSE. The
    // restart then makes a new store read the file from disk.
    ASSERT_FALSE(Files::Write(StageFolder() / "Best", OldReplayFile(1000, 90)));
    Restart();
    StageDoubles game;
    Load();
    EXPECT_FALSE(m_store->GetBestLocalReplay("Hills"));
    EXPECT_EQ(Logged("GetReplayDescription Best Incorrect version 0 expecting 3"), 1);

    ReplayDescription old;
    ASSERT_TRUE(old.Deserialise(OldReplayFile(1000, 90)));
    EXPECT_EQ(old.trackVerison(), 0);
    EXPECT_EQ(old.ghostData(), k_ghost);
}

TEST_F(ReplayManagerTest, DamagedReplayFilesAreRefused) {
    const Bytes good = ReplayDescription(2000, 70, "Friend", ReplayType::Social, 3, k_ghost).ToBytes();
    Bytes negative = good;
    // The byte just before the ghost is the top byte of its little-endian length. Setting it to
    // 0x80 turns the 7 into a negative number.
    negative[negative.size() - k_ghost.size() - 1] = 0x80;
    Bytes longText = good;
    // Twelve bytes come first: two 32-bit integers and a float.
    longText[12] = 0xff; // the display name's length runs on past the end
    struct Case {
        std::string what;
        Bytes bytes;
    };
    std::vector<Case> cases{{"empty", {}},
                            {"negative ghost length", negative},
                            {"long name", longText},
                            {"foreign version", Bytes(20, 0x11)}};
    // Stops one short of the full size, because the whole file is valid; length 0 is the "empty"
    // case above.
    for (std::size_t length = 1; length < good.size(); ++length) {
        cases.push_back({"cut at " + std::to_string(length), Bytes(good.begin(), good.begin() + length)});
    }
    for (const Case& c : cases) {
        ReplayDescription description;
        EXPECT_FALSE(description.Deserialise(c.bytes)) << c.what;
    }
    ReplayDescription whole;
    EXPECT_TRUE(whole.Deserialise(good));
}

TEST_F(ReplayManagerTest, AServerAnswerNeedsAResultAndAGhost) {
    ReplayDescription description;
    // Distance and time alone are refused; a downloadUrl or a ghostData entry, as in the answers
    // below, makes the same kind of answer acceptable.
    EXPECT_FALSE(
        description.ParseFromResponse(ValueMap{{"distanceCovered", 5}, {"timeTaken", 2.5f}}, ReplayType::Social));
    ASSERT_TRUE(description.ParseFromResponse(
        ValueMap{
            {"distanceCovered", 5}, {"timeTaken", 2.5f}, {"downloadUrl", "u"}, {"displayName", "Ann"}, {"fbid", "77"}},
        ReplayType::Elite));
    EXPECT_EQ(description.avatarInfo(), "FB:77");
    EXPECT_EQ(description.replayType(), ReplayType::Elite);
    // The same object is parsed into again, so the missing name must replace "Ann" with the
    // fallback. The distance of 1e12 is capped at the 32-bit maximum, and the whole-number time is
    // accepted like a float.
    ASSERT_TRUE(description.ParseFromResponse(ValueMap{{"distanceCovered", 1e12}, {"timeTaken", 1}, {"ghostData", 1}},
                                              ReplayType::Social));
    EXPECT_EQ(description.displayName(), "ANONYMOUS");
    EXPECT_EQ(description.distanceCovered(), 2147483647);
}

} // namespace
} // namespace Axle
