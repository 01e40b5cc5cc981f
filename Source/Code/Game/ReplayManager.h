#pragma once

#include "Code/Game/ReplayDescription.h"
#include "Engine/Scene/Component.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Axle {

class StageInfo;

/// The runs each stage can be raced against: the player's best, one other player's (social), the three built-in
/// ghosts and one elite run. It keeps the best and social runs in two files per stage under "ReplayManager/" of the
/// data folder, reads them and the built-in ghosts when first enabled, and picks the next opponent. Fetching runs
/// from a server is not available: those hooks never call back.
class ReplayManager : public Component {
public:
    using ReplayType = Axle::ReplayType;
    using Slot = std::optional<ReplayDescription>;

    /// One stage's runs.
    class TrackReplays {
    public:
        explicit TrackReplays(std::string trackName = {}) : m_trackName(std::move(trackName)) {}

        /// Writes the social and best runs held, or reads them and the built-in ghosts.
        void Serialise(bool write, const Path& replayDirectory, bool serialiseSocial, bool serialiseBest);
        /// The slot's run when it was recorded on that track version; nothing otherwise, with a warning.
        ReplayDescription* GetReplayDescription(std::int32_t trackVersion, ReplayType type, int index = 0);
        void SetReplayDescription(ReplayType type, Slot desc, int index = 0);
        void ClearPlayerReplays();
        const std::string& TrackName() const { return m_trackName; }
        void SetTrackName(std::string name) { m_trackName = std::move(name); }

    private:
        Slot& SlotFor(ReplayType type, int index);
        void ReadFile(Slot& slot, const Path& file);
        void ReadBuiltInGhosts();

        std::string m_trackName;
        Slot m_socialReplayDesc;
        std::array<Slot, 3> m_WexelReplayDesc;
        Slot m_bestReplayDesc;
        Slot m_eliteReplayDesc;
    };

    static constexpr std::int32_t k_validationDistance = 400;
    static constexpr float k_validationTime = 15.0f;
    static constexpr std::string_view k_folder = "ReplayManager/";

    void LoadReplays();
    void SaveReplays();
    /// Deletes every stage's files and forgets its social, best and elite runs; the built-in ghosts stay.
    void ClearReplays();
    /// Made when missing.
    Path GetStoragePath() const;
    TrackReplays& GetTrackReplaysForTrack(const std::string& track);

    /// Stores a finished run as the best when it is a record, and writes the stage's files either way.
    void UpdateLocalReplay(const StageInfo& stage, bool isNewRecord, std::int32_t distanceCovered, float timeTaken,
                           Bytes ghostData);
    void SetTrackReplay(const std::string& track, ReplayDescription description);
    /// The stage's best run, when recorded on the stage's current version.
    ReplayDescription* GetBestLocalReplay(const std::string& track);
    /// The weakest stored run that beats the player's best and is within reach, else the best run.
    ReplayDescription* GetNextReplay(const std::string& track, std::int32_t distanceCovered, float timeTaken,
                                     ReplayType replayType);
    static std::uint32_t GetReplaySortRank(std::int32_t distanceCovered, float timeTaken);
    static bool IsReplayInReach(const ReplayDescription& replayDescription, std::int32_t distanceCovered,
                                float timeTaken);
    static ReplayType GetNextReplayType(ReplayType currentReplayType);

    // Server downloads: not available, and the callbacks are never called.
    void UpdateExternalReplay(const std::string& userId, const std::string& track, ReplayType type,
                              std::function<void(bool)> getReplayComplete);
    void StartGetReplayRequest(const std::string& userId, const std::string& track, ReplayType type,
                               std::function<void(bool)> getReplayComplete);
    void UpdateEliteReplay(const std::string& userId, const std::string& track,
                           std::function<void(bool, bool)> getReplayComplete);
    void StartGetEliteReplayRequest(const std::string& userId, const std::string& track,
                                    std::function<void(bool, bool)> getReplayComplete);

protected:
    void OnEnable() override;

private:
    /// The stage of that name, else the first; empty without a stage library.
    static Ref<StageInfo> FindStage(const std::string& track);
    static std::int32_t StageVersion(const std::string& track);

    std::map<std::string, TrackReplays, std::less<>> m_TrackReplayDictionary;
    ReplayType m_ReplayType = ReplayType::Social;
    bool m_loaded = false;
};

} // namespace Axle
