/*
 * Keeps one stage's ranked rows in memory, places a new player result among them and stores them
 * in a small binary file. UpdatePlayerEntry relies on the rows being best first already, since it
 * inserts before the first row that the new result beats. The player index moves with the rows and
 * is -1 while no player row is known. The file has no field tags, so writing and reading must
 * visit the fields in the same order; data that ends early surfaces as DataError, which Load turns
 * into an empty board.
 */
#include "Code/Game/Level/Leaderboard.h"

#include "Code/Game/Level/StageServices.h"
#include "Engine/Base/Console.h"
#include "Engine/Scene/Application.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>
#include <filesystem>

namespace Axle {
namespace {

/// The smallest row: rank, empty name, time, distance, flag, index, flag, empty avatar, one-letter truck, prestige,
/// empty user id, divider, two flags. A count above what the bytes left could hold is damage.
constexpr std::size_t k_smallestRowBytes = 4 + 1 + 4 + 4 + 1 + 4 + 1 + 1 + 2 + 4 + 1 + 4 + 1 + 1;

Path Folder() {
    return Application::DataFolder() / std::string(Leaderboard::k_folder);
}

/// Any non-zero byte reads as true in these files.
bool ReadFlag(BinaryReader& reader) {
    return reader.ReadUInt8() != 0;
}

} // namespace

// The order of the arguments is not that of the file: wasOvertaken stands before prestigeLevel
// here and is not stored at all. The seperator ends up in m_divider, where 1 is a minor and 2 a
// major divider.
Leaderboard::LeaderboardEntry::LeaderboardEntry(std::int32_t rank, std::string name, float timeInSeconds,
                                                std::int32_t distance, bool isPlayer, std::int32_t wexelGhostIndex,
                                                bool isFinished, std::string avatarInfo, std::string item,
                                                bool wasOvertaken, std::int32_t prestigeLevel, std::string userId,
                                                std::int32_t seperator, bool isLocked, bool isVip)
    : m_rank(rank),
      m_name(std::move(name)),
      m_timeInSeconds(timeInSeconds),
      m_distance(distance),
      m_isPlayer(isPlayer),
      m_wexelGhostIndex(wexelGhostIndex),
      m_isFinished(isFinished),
      m_avatarInfo(std::move(avatarInfo)),
      m_item(std::move(item)),
      m_wasOvertaken(wasOvertaken),
      m_prestigeLevel(prestigeLevel),
      m_userId(std::move(userId)),
      m_divider(seperator),
      m_isLocked(isLocked),
      m_isVip(isVip) {
    CheckItem();
}

// Reads in exactly the order in which Serialise writes. m_wasOvertaken is not in the file and
// stays false, so an overtaken mark does not survive a save and a load.
Leaderboard::LeaderboardEntry::LeaderboardEntry(BinaryReader& reader) {
    m_rank = reader.ReadInt32();
    m_name = reader.ReadText();
    m_timeInSeconds = reader.ReadFloat();
    m_distance = reader.ReadInt32();
    m_isPlayer = ReadFlag(reader);
    m_wexelGhostIndex = reader.ReadInt32();
    m_isFinished = ReadFlag(reader);
    m_avatarInfo = reader.ReadText();
    m_item = reader.ReadText();
    m_prestigeLevel = reader.ReadInt32();
    m_userId = reader.ReadText();
    m_divider = reader.ReadInt32();
    m_isLocked = ReadFlag(reader);
    m_isVip = ReadFlag(reader);
    CheckItem();
}

// Both constructors that fill a row end here; a default-constructed row keeps its empty m_item. An
// unknown truck is replaced rather than thrown on, so it does not make a whole file count as
// damaged.
void Leaderboard::LeaderboardEntry::CheckItem() {
    // A row always shows a truck icon, and a saved row must name a truck.
    if (!StageServices::TruckId(m_item)) {
        Console::Error("[UILeaderboard] - Dealer item is null so replacing it with the default truck so at least "
                       "there is an icon.");
        m_item = std::string(k_defaultTruck);
    }
}

Leaderboard::LeaderboardEntry Leaderboard::LeaderboardEntry::ForGhost(std::int32_t rank, std::int32_t distance,
                                                                      float time, bool completed,
                                                                      const std::string& truckType,
                                                                      std::int32_t ghostIndex, bool overtaken) {
    // The report goes out while the row is being built: building the row of the same overtaken
    // ghost twice reports it twice.
    if (overtaken) {
        if (StageServices::IGame* game = StageServices::Game()) {
            game->ReportGhostBeaten();
        }
    }
    return {rank,      StageServices::GhostName(ghostIndex),
            time,      distance,
            false,     ghostIndex,
            completed, {},
            truckType, overtaken,
            0,         {},
            0,         false,
            false};
}

// A change to the fields, their types or their order has to be made in the reading constructor and
// in k_smallestRowBytes too, and needs a new k_version so that Load turns older files away.
void Leaderboard::LeaderboardEntry::Serialise(BinaryWriter& writer) const {
    writer.WriteInt32(m_rank);
    writer.WriteText(m_name);
    writer.WriteFloat(m_timeInSeconds);
    writer.WriteInt32(m_distance);
    writer.WriteBool(m_isPlayer);
    writer.WriteInt32(m_wexelGhostIndex);
    writer.WriteBool(m_isFinished);
    writer.WriteText(m_avatarInfo);
    writer.WriteText(m_item);
    writer.WriteInt32(m_prestigeLevel);
    writer.WriteText(m_userId);
    writer.WriteInt32(m_divider);
    writer.WriteBool(m_isLocked);
    writer.WriteBool(m_isVip);
}

// A finish in 62.5 s beats one in 62.6 s and any unfinished row, while two unfinished rows of 840
// m do not beat each other. Because of the strict comparisons, a tied new result is placed behind
// the row it equals.
bool Leaderboard::LeaderboardEntry::BeatsEntry(const LeaderboardEntry& entry) const {
    if (m_isFinished) {
        return !entry.m_isFinished || m_timeInSeconds < entry.m_timeInSeconds;
    }
    return !entry.m_isFinished && m_distance > entry.m_distance;
}

void Leaderboard::Clear() {
    m_entries.clear();
    m_playerIndex = -1;
}

void Leaderboard::AddEntry(LeaderboardEntry entry) {
    if (entry.m_isPlayer) {
        // Taken before the push, while the count is still the position that the new row will get.
        m_playerIndex = NumEntries();
    }
    m_entries.push_back(std::move(entry));
}

// Take A 50 s, B 65 s, the player 70 s and C 80 s with ranks 1 to 4, and a new 60 s. It goes in
// before B with rank 2, B moves to rank 3, the old player row is erased and the loop returns 1. C
// keeps rank 4, as one row came in above it and one left.
std::int32_t Leaderboard::UpdatePlayerEntry(LeaderboardEntry playerEntry, bool shouldFlagOvertaken) {
    m_playerIndex = -1;
    bool placed = false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!placed && playerEntry.BeatsEntry(m_entries[i])) {
            playerEntry.m_rank = m_entries[i].m_rank;
            // The rank is copied before the move, and placed keeps the moved-from entry from being
            // compared again. The continue steps past the new row, which would otherwise be taken
            // for the old player row and erased.
            m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(i), std::move(playerEntry));
            m_playerIndex = static_cast<std::int32_t>(i);
            placed = true;
            continue;
        }
        LeaderboardEntry& row = m_entries[i];
        if (row.m_isPlayer) {
            if (placed) {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                // The old row comes before any row that the new result beats, so it stands and the
                // new result is dropped.
                m_playerIndex = static_cast<std::int32_t>(i);
            }
            return m_playerIndex;
        }
        if (placed) {
            row.m_rank += 1;
            row.m_wasOvertaken = shouldFlagOvertaken;
        }
    }
    if (!placed) {
        // Reached without an insertion only when the board holds no player row and nothing on it
        // is beaten. The rank follows the last row's, not the row count: after a last rank of 40
        // comes 41, however few rows there are.
        playerEntry.m_rank = m_entries.empty() ? 1 : m_entries.back().m_rank + 1;
        m_playerIndex = NumEntries();
        m_entries.push_back(std::move(playerEntry));
    }
    return m_playerIndex;
}

Path Leaderboard::GetFileName() const {
    std::error_code ignored;
    std::filesystem::create_directories(Folder(), ignored);
    return Folder() / m_stageName;
}

void Leaderboard::Save() const {
    BinaryWriter writer;
    writer.WriteInt32(k_version);
    writer.WriteInt32(NumEntries());
    for (const LeaderboardEntry& entry : m_entries) {
        entry.Serialise(writer);
    }
    const Path file = GetFileName();
    if (const std::error_code error = Files::Write(file, writer.GetBytes())) {
        Console::Warning("Leaderboard: could not write '" + file.string() + "': " + error.message());
    }
}

bool Leaderboard::Load() {
    const std::optional<Bytes> bytes = Files::ReadBytes(GetFileName());
    if (!bytes) {
        return false;
    }
    BinaryReader reader(*bytes);
    try {
        // Checked before Clear, which is why a file of another version leaves the current rows in
        // place.
        if (reader.ReadInt32() != k_version) {
            return false;
        }
        const std::int32_t count = reader.ReadInt32();
        Clear();
        // The smallest row takes 33 bytes, so 100 bytes left allow at most 3 rows and a count of 4
        // is refused before any row is read. The negative test must come first, since the cast
        // would turn such a count into a huge one.
        if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / k_smallestRowBytes) {
            throw DataError("leaderboard row count past the end of the file");
        }
        for (std::int32_t i = 0; i < count; ++i) {
            AddEntry(LeaderboardEntry(reader));
        }
        return true;
    } catch (const DataError&) {
        // Drops the rows read before the failure as well, and the player index with them.
        Clear();
        return false;
    }
}

void Leaderboard::DeleteAllSaves() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

} // namespace Axle
