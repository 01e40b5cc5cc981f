// A stage's leaderboard file under Leaderboards/.
#include "Code/Game/Level/Leaderboard.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InputWorld world;
    Leaderboard board("Countryside");
    using Entry = Leaderboard::LeaderboardEntry;
    board.AddEntry(Entry::ForGhost(1, 1200, 61.5f, true, "Micro", 0, false));
    board.AddEntry(Entry::ForGhost(2, 800, 40.0f, false, "BigRig", 1, true));
    // The seed is the file that Save writes, so the world must exist first to give it a data
    // folder in memory.
    board.Save();
    Fuzz::AddSeed(*argc, *argv, "two-rows", Files::ReadBytes(board.GetFileName()).value_or(Bytes{}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::InputWorld world;
    Leaderboard board("Countryside");
    Fuzz::InputWorld::Place(board.GetFileName(), Fuzz::Input(data, size));
    if (!board.Load()) {
        return 0;
    }
    board.Save();
    Leaderboard again("Countryside");
    // Both boards name the same stage and so the same file, which makes this one read what the
    // first has just saved over the input; the row counts must then agree.
    Fuzz::Expect(again.Load() && again.NumEntries() == board.NumEntries(), "a saved leaderboard reads back whole");
    return 0;
}
