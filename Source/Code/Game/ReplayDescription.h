#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Value.h"

#include <cstdint>
#include <string>

namespace Axle {

/// The kinds of run a race can be raced against.
enum class ReplayType { Social = 0, Wexel = 1, Best = 2, Elite = 3 };

/// One stored run: its result, who ran it, its kind, the track version it was recorded on and its ghost bytes. The
/// replay file is version 10002 (10001, without the track version, is still read).
class ReplayDescription {
public:
    static constexpr std::int32_t k_version = 10002;
    static constexpr std::int32_t k_versionWithoutTrack = 10001;

    ReplayDescription() = default;
    ReplayDescription(std::int32_t distance, float time, std::string displayName, ReplayType type,
                      std::int32_t trackVersion, Bytes ghostData);

    /// The server's form of a run, a map; false, changing nothing, without a result or ghost. Ghost bytes come
    /// separately through SetGhostData.
    bool ParseFromResponse(const Value& response, ReplayType replayType);
    void SetGhostData(Bytes data) { m_ghostData = std::move(data); }
    /// Writes the file and answers true, or reads it and answers whether it held a replay.
    bool Serialise(bool write, const Path& fileName);
    /// False for another version, or bytes that end inside a field or inside the ghost bytes.
    bool Deserialise(ByteView stream);
    Bytes ToBytes() const;

    std::int32_t distanceCovered() const { return m_distanceCovered; }
    float timeTaken() const { return m_timeTaken; }
    const std::string& displayName() const { return m_displayName; }
    void setDisplayName(std::string name) { m_displayName = std::move(name); }
    const std::string& avatarInfo() const { return m_avatarInfo; }
    void setAvatarInfo(std::string info) { m_avatarInfo = std::move(info); }
    ReplayType replayType() const { return m_replayType; }
    void setReplayType(ReplayType type) { m_replayType = type; }
    std::int32_t trackVerison() const { return m_trackVersion; }
    const Bytes& ghostData() const { return m_ghostData; }
    bool wasBeaten() const { return m_wasBeaten; }
    void setWasBeaten(bool beaten) { m_wasBeaten = beaten; }

private:
    std::int32_t m_distanceCovered = 0;
    float m_timeTaken = 0;
    std::string m_displayName;
    std::string m_avatarInfo = "NONE";
    ReplayType m_replayType = ReplayType::Social;
    std::int32_t m_trackVersion = 0;
    Bytes m_ghostData;
    bool m_wasBeaten = false;
};

} // namespace Axle
