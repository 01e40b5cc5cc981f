#pragma once

#include "Engine/Base/BinaryReader.h"
#include "Engine/Base/BinaryWriter.h"
#include "Engine/Base/Files.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Axle {

/// A stage's local ranked results, best first, with the small file per stage that brings back the board the player
/// last saw. The file is version 1, in "Leaderboards/" of the data folder, named by the board.
class Leaderboard {
public:
    /// One row of a local or elite board.
    class LeaderboardEntry {
    public:
        LeaderboardEntry() = default;
        /// A row without a truck the dealer knows shows the default truck, with an error logged.
        LeaderboardEntry(std::int32_t rank, std::string name, float timeInSeconds, std::int32_t distance, bool isPlayer,
                         std::int32_t wexelGhostIndex, bool isFinished, std::string avatarInfo, std::string item,
                         bool wasOvertaken, std::int32_t prestigeLevel, std::string userId, std::int32_t seperator,
                         bool isLocked, bool isVip);
        /// Reads one row of the file; throws DataError when the data ends early.
        explicit LeaderboardEntry(BinaryReader& reader);

        /// A built-in ghost: its result, its localised name and truck. Overtaking it counts one beaten ghost.
        static LeaderboardEntry ForGhost(std::int32_t rank, std::int32_t distance, float time, bool completed,
                                         const std::string& truckType, std::int32_t ghostIndex, bool overtaken);

        void Serialise(BinaryWriter& writer) const;
        /// Finished beats unfinished, then the shorter time; unfinished rows go by distance. Ties never beat.
        bool BeatsEntry(const LeaderboardEntry& entry) const;
        bool InsertDivider() const { return m_divider > 0; }
        bool InsertMinorDivider() const { return m_divider == 1; }
        bool InsertMajorDivider() const { return m_divider == 2; }

        std::int32_t m_rank = 0;
        std::string m_name;
        float m_timeInSeconds = std::numeric_limits<float>::infinity();
        std::int32_t m_distance = 0;
        bool m_isPlayer = false;
        std::int32_t m_wexelGhostIndex = -1;
        bool m_isFinished = false;
        std::string m_avatarInfo;
        /// The truck's dealer name.
        std::string m_item;
        bool m_wasOvertaken = false;
        std::int32_t m_prestigeLevel = 0;
        std::string m_userId;
        std::int32_t m_divider = 0;
        bool m_isLocked = false;
        bool m_isVip = false;

    private:
        void CheckItem();
    };

    static constexpr std::int32_t k_version = 1;
    static constexpr std::string_view k_folder = "Leaderboards/";
    static constexpr std::string_view k_defaultTruck = "Micro";

    explicit Leaderboard(std::string stageName) : m_stageName(std::move(stageName)) {}

    void Clear();
    /// Appends the row as it is; a player row becomes the player's.
    void AddEntry(LeaderboardEntry entry);
    const LeaderboardEntry& GetEntry(int i) const { return m_entries.at(static_cast<std::size_t>(i)); }
    LeaderboardEntry& GetEntry(int i) { return m_entries.at(static_cast<std::size_t>(i)); }
    std::int32_t NumEntries() const { return static_cast<std::int32_t>(m_entries.size()); }
    std::int32_t PlayerIndex() const { return m_playerIndex; }
    const std::string& Name() const { return m_stageName; }

    /// Places the player's new result, pushing the rows it passes down a rank; keeps an older better result.
    /// Answers the position of the player's row.
    std::int32_t UpdatePlayerEntry(LeaderboardEntry playerEntry, bool shouldFlagOvertaken);

    /// The board's file; makes the folder when it is missing.
    Path GetFileName() const;
    /// Failures are ignored.
    void Save() const;
    /// False, with the rows untouched, for a missing or foreign file; false and empty for a damaged one.
    bool Load();
    /// Deletes every board's file; failures are ignored.
    static void DeleteAllSaves();

private:
    std::vector<LeaderboardEntry> m_entries;
    std::string m_stageName;
    std::int32_t m_playerIndex = -1;
};

} // namespace Axle
