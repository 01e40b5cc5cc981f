/*
 * Checks how a Leaderboard places a player's result, renumbers the rows around it and survives a
 * save and a load. Most tests start from the same three rows, two finished and one not, and follow
 * the indices, ranks and overtaken marks through each update. The file tests save a real board,
 * alter its bytes and load the result into a board that already holds a row, which shows how much
 * each kind of damage clears.
 */
#include "Code/Game/Level/Leaderboard.h"

#include "Engine/Scene/Application.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Support/WorldTest.h"

#include <limits>

namespace Axle {
namespace {

using Entry = Leaderboard::LeaderboardEntry;
// Stands for an unfinished run: infinity is later than any real time, and Row derives the finished
// flag from it.
constexpr float k_never = std::numeric_limits<float>::infinity();

Entry Row(std::int32_t rank, float time, std::int32_t distance, bool player = false) {
    return {
        rank, player ? "You" : "Row", time, distance, player, -1, time != k_never, {}, "Micro", false, 0, {}, 0, false,
        false};
}

class LeaderboardTest : public WorldTest {
protected:
    /// Finished in 60 s and 70 s, and an unfinished 800 m.
    Leaderboard ThreeRows() {
        Leaderboard board("Hills");
        board.AddEntry(Row(1, 60, 2000));
        board.AddEntry(Row(2, 70, 2000));
        board.AddEntry(Row(3, k_never, 800));
        return board;
    }

    StageDoubles m_game;
};

TEST_F(LeaderboardTest, APlayerResultPushesTheRowsItPassedDownARank) {
    Leaderboard board = ThreeRows();
    // 65 s falls between 60 s and 70 s, so the player lands at index 1 and the rows behind it go
    // from ranks 2 and 3 to 3 and 4.
    EXPECT_EQ(board.UpdatePlayerEntry(Row(0, 65, 2000, true), true), 1);
    EXPECT_EQ(board.GetEntry(1).m_rank, 2);
    EXPECT_EQ(board.GetEntry(2).m_rank, 3);
    EXPECT_EQ(board.GetEntry(3).m_rank, 4);
    EXPECT_TRUE(board.GetEntry(2).m_wasOvertaken);
    EXPECT_FALSE(board.GetEntry(0).m_wasOvertaken);

    // Worse than the standing player row: nothing changes.
    EXPECT_EQ(board.UpdatePlayerEntry(Row(0, 68, 2000, true), true), 1);
    // Three rows and one player row: the 68 s result is turned away, since a board keeps a single
    // player row, the best one.
    EXPECT_EQ(board.NumEntries(), 4);

    // Better: inserted above, the older row goes, the rows between move down and lose their marks.
    EXPECT_EQ(board.UpdatePlayerEntry(Row(0, 50, 2000, true), false), 0);
    // The order is now 50, 60, 70 and the unfinished row. The 60 s row moves from rank 1 to 2,
    // while the 70 s row keeps rank 3, because one row came in above it and one went out.
    ASSERT_EQ(board.NumEntries(), 4);
    EXPECT_EQ(board.GetEntry(1).m_rank, 2);
    EXPECT_FALSE(board.GetEntry(1).m_wasOvertaken);
    EXPECT_EQ(board.GetEntry(2).m_rank, 3) << "below the removed row ranks stay";
    EXPECT_EQ(board.PlayerIndex(), 0);
}

TEST_F(LeaderboardTest, EqualResultsGoBelowAndTheLastPlaceFollowsTheLastRank) {
    Leaderboard board = ThreeRows();
    // A tie goes to the row that was there first: the player's 70 s lands below the standing 70 s,
    // at index 2.
    EXPECT_EQ(board.UpdatePlayerEntry(Row(0, 70, 2000, true), false), 2);
    Leaderboard last = ThreeRows();
    // Unfinished runs are ordered by distance, so 500 m goes below 800 m and takes the last rank
    // plus one, 3 + 1 = 4.
    EXPECT_EQ(last.UpdatePlayerEntry(Row(0, k_never, 500, true), false), 3);
    EXPECT_EQ(last.GetEntry(3).m_rank, 4);
    Leaderboard empty("Empty");
    EXPECT_EQ(empty.UpdatePlayerEntry(Row(0, k_never, 5, true), false), 0);
    EXPECT_EQ(empty.GetEntry(0).m_rank, 1);
}

TEST_F(LeaderboardTest, ASavedBoardComesBackRowForRowWithoutOvertakenMarks) {
    Leaderboard board = ThreeRows();
    // Passing true marks the 70 s row as overtaken, so the cleared marks at the end are the work
    // of saving and loading.
    board.UpdatePlayerEntry(Row(0, 65, 2000, true), true);
    board.GetEntry(0).m_avatarInfo = "FB:12";
    board.GetEntry(0).m_divider = 2;
    board.Save();
    Restart();
    StageDoubles game;
    Leaderboard loaded("Hills");
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.NumEntries(), 4);
    EXPECT_EQ(loaded.PlayerIndex(), 1);
    EXPECT_EQ(loaded.GetEntry(0).m_avatarInfo, "FB:12");
    EXPECT_TRUE(loaded.GetEntry(0).InsertMajorDivider());
    EXPECT_EQ(loaded.GetEntry(3).m_timeInSeconds, k_never);
    for (int i = 0; i < loaded.NumEntries(); ++i) {
        EXPECT_FALSE(loaded.GetEntry(i).m_wasOvertaken);
    }
}

TEST_F(LeaderboardTest, ARowWithAnUnknownTruckShowsTheDefaultTruck) {
    const Entry row{1, "Other", 50, 2000, false, -1, true, "NONE", "Hovercraft", false, 0, "u1", 0, false, false};
    // The truck is replaced while the entry is being built, so a row holds a known truck before it
    // reaches any board.
    EXPECT_EQ(row.m_item, "Micro");
    EXPECT_EQ(Logged("Dealer item is null so replacing it with the default truck"), 1);
}

TEST_F(LeaderboardTest, ForeignShortOrDamagedFilesNeverLoad) {
    Leaderboard board = ThreeRows();
    board.Save();
    const Bytes good = *Files::ReadBytes(board.GetFileName());
    // Byte 0 belongs to the version, and byte 7 is the top byte of the row count. With three rows,
    // 0x7f there makes the count 2130706435, and 0x80 sets the sign bit and makes it negative.
    Bytes version2 = good;
    version2[0] = 2;
    Bytes hugeCount = good;
    hugeCount[7] = 0x7f;
    Bytes negativeCount = good;
    negativeCount[7] = 0x80;
    struct Case {
        std::string what;
        Bytes bytes;
        // Rows left from the single one added before loading: a wrong version is refused before
        // the board is touched (1), while the other files empty it and then fail (0).
        int rowsLeft;
    };
    std::vector<Case> cases{{"version 2", version2, 1},
                            {"huge count", hugeCount, 0},
                            {"negative count", negativeCount, 0},
                            {"empty", {}, 0},
                            {"garbage", Bytes(40, 0xee), 1}};
    // Cuts at 5, 12, 19 and so on, always short of the full length; the first falls inside the row
    // count.
    for (std::size_t length = 5; length < good.size(); length += 7) {
        cases.push_back({"cut at " + std::to_string(length), Bytes(good.begin(), good.begin() + length), 0});
    }
    for (const Case& c : cases) {
        // Files::Write returns something that tests true on failure, so false means the bytes were
        // written.
        ASSERT_FALSE(Files::Write(board.GetFileName(), c.bytes)) << c.what;
        Leaderboard loaded("Hills");
        loaded.AddEntry(Row(1, 1, 1));
        EXPECT_FALSE(loaded.Load()) << c.what;
        EXPECT_EQ(loaded.NumEntries(), c.rowsLeft) << c.what;
    }
}

TEST_F(LeaderboardTest, AnEmptyFileLoadsAsAnEmptyBoard) {
    // Saving a board without rows still writes a file that loads, unlike the file of no bytes at
    // all in the test above.
    Leaderboard("Hills").Save();
    Leaderboard loaded("Hills");
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.NumEntries(), 0);
    Leaderboard::DeleteAllSaves();
    EXPECT_FALSE(Files::Exists(Application::DataFolder() / "Leaderboards"));
}

TEST_F(LeaderboardTest, ASaveThatCannotBeWrittenIsLoggedAndTheBoardStays) {
    // A file where the folder should be: no write below it can succeed, whoever runs the test.
    ASSERT_FALSE(Files::Write(Application::DataFolder() / "Leaderboards", std::string_view("in the way")));
    const Leaderboard board = ThreeRows();
    board.Save();
    EXPECT_EQ(Logged("Leaderboard: could not write"), 1);
    EXPECT_EQ(board.NumEntries(), 3);
}

} // namespace
} // namespace Axle
