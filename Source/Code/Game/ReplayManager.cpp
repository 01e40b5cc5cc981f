/*
 * Keeps one set of runs per stage in a dictionary keyed by stage name, and chooses the next
 * opponent from it. Enabling the component fills the sets from disk and from the stage's ghost
 * resources, and later changes go into a slot first and are then written out. A run leaves a set
 * through GetReplayDescription, which withholds one recorded on another track version. Opponents
 * are compared by a single number that puts distance before time. The pointers handed out point
 * into the slots, so they last only until that slot is replaced or cleared.
 */
#include "Code/Game/ReplayManager.h"

#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Axle {

AXLE_REGISTER(ReplayManager, Component);

namespace {

constexpr std::string_view k_socialFile = "Social";
constexpr std::string_view k_bestFile = "Best";
// Must match the size of the m_WexelReplayDesc array, because both SlotFor and ReadBuiltInGhosts
// index it up to this count.
constexpr int k_builtInGhosts = 3;
// The largest value that fits in the 18 bits below k_metresShift, so the time part of a rank can
// never spill into the distance part. It caps times at 2621.43 seconds.
constexpr std::int32_t k_slowestHundredths = 262143;
// Thirteen bits of distance above eighteen of time make 31, so the highest rank is 2147483647 and
// fits the unsigned result.
constexpr std::int32_t k_furthestMetres = 8191;
constexpr int k_metresShift = 18;

std::string TimeText(float value) {
    return ToText(FormatArgument(value));
}

} // namespace

Ref<StageInfo> ReplayManager::FindStage(const std::string& track) {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    return library ? library->FindStageByName(track) : Ref<StageInfo>();
}

std::int32_t ReplayManager::StageVersion(const std::string& track) {
    const Ref<StageInfo> stage = FindStage(track);
    // Without a stage the answer is 0, which is also the track version of a default-made
    // description.
    return stage ? stage->m_version : 0;
}

ReplayManager::Slot& ReplayManager::TrackReplays::SlotFor(ReplayType type, int index) {
    switch (type) {
    case ReplayType::Wexel:
        // The index counts only for the built-in ghosts and is clamped, so 7 gives the last slot,
        // 2, and at() has nothing to throw for.
        return m_WexelReplayDesc.at(static_cast<std::size_t>(std::clamp(index, 0, k_builtInGhosts - 1)));
    case ReplayType::Best: return m_bestReplayDesc;
    case ReplayType::Elite: return m_eliteReplayDesc;
    case ReplayType::Social: break;
    }
    return m_socialReplayDesc;
}

ReplayDescription* ReplayManager::TrackReplays::GetReplayDescription(std::int32_t trackVersion, ReplayType type,
                                                                     int index) {
    Slot& slot = SlotFor(type, index);
    if (!slot) {
        return nullptr;
    }
    // A run from another track version is withheld but not erased: it stays in its slot and is
    // still written by Serialise.
    if (slot->trackVerison() != trackVersion) {
        Console::Warning("GetReplayDescription " + EnumName(type) + " Incorrect version " +
                         std::to_string(slot->trackVerison()) + " expecting " + std::to_string(trackVersion));
        return nullptr;
    }
    return &*slot;
}

// An empty desc empties the slot. Any pointer taken earlier from this slot must not be used
// afterwards.
void ReplayManager::TrackReplays::SetReplayDescription(ReplayType type, Slot desc, int index) {
    SlotFor(type, index) = std::move(desc);
}

void ReplayManager::TrackReplays::ClearPlayerReplays() {
    m_socialReplayDesc.reset();
    m_bestReplayDesc.reset();
    m_eliteReplayDesc.reset();
}

void ReplayManager::TrackReplays::ReadFile(Slot& slot, const Path& file) {
    // A missing file leaves the slot as it was, whereas a file that is there but cannot be read
    // empties it.
    if (!Files::Exists(file)) {
        return;
    }
    ReplayDescription description;
    slot = description.Serialise(false, file) ? Slot(std::move(description)) : std::nullopt;
}

void ReplayManager::TrackReplays::Serialise(bool write, const Path& replayDirectory, bool serialiseSocial,
                                            bool serialiseBest) {
    const Path folder = replayDirectory / m_trackName;
    if (write) {
        // Files::Write makes the folder; the elite run lives only in memory.
        if (m_socialReplayDesc && serialiseSocial) {
            m_socialReplayDesc->Serialise(true, folder / std::string(k_socialFile));
        }
        if (m_bestReplayDesc && serialiseBest) {
            m_bestReplayDesc->Serialise(true, folder / std::string(k_bestFile));
        }
        return;
    }
    if (serialiseSocial) {
        ReadFile(m_socialReplayDesc, folder / std::string(k_socialFile));
    }
    if (serialiseBest) {
        ReadFile(m_bestReplayDesc, folder / std::string(k_bestFile));
    }
    // The two flags do not govern the built-in ghosts: they are reloaded on every read and never
    // written.
    ReadBuiltInGhosts();
}

void ReplayManager::TrackReplays::ReadBuiltInGhosts() {
    const Ref<StageInfo> stage = FindStage(m_trackName);
    if (!stage) {
        return;
    }
    // Extra authored ghosts are ignored, and with fewer than three the remaining slots are left
    // untouched.
    const int count = std::min(k_builtInGhosts, static_cast<int>(stage->m_ghosts.size()));
    // The names come from the game's own scene values, which stand from its creation: the replays load when the
    // game's object is enabled, before start-up connects the race to the game.
    const std::vector<std::string> nameKeys = Game::GhostNames();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<RawAsset> resource =
            Resources::Load<RawAsset>(stage->m_ghosts[static_cast<std::size_t>(i)].m_resourceName);
        if (!resource) {
            continue;
        }
        // The slot follows the authored position, so a ghost that fails to load leaves a gap
        // instead of shifting the later ones down.
        Slot& slot = m_WexelReplayDesc[static_cast<std::size_t>(i)];
        ReplayDescription description;
        if (!description.Deserialise(resource->bytes)) {
            slot.reset();
            continue;
        }
        // Set after Deserialise so that the run counts as a built-in ghost whatever type the
        // description held until then.
        description.setReplayType(ReplayType::Wexel);
        // The two branches differ in type, so the result is a temporary string whose life this
        // reference extends. A ghost without a name key gets an empty name.
        const std::string& key = i < static_cast<int>(nameKeys.size()) ? nameKeys[static_cast<std::size_t>(i)] : "";
        description.setDisplayName(key.empty() ? key : WexelCore::Localise(key));
        description.setAvatarInfo(std::to_string(i));
        slot = std::move(description);
    }
}

void ReplayManager::OnEnable() {
    // Loads once per component, so disabling and enabling it again does not replace the runs in
    // memory with those on disk.
    if (!m_loaded) {
        m_loaded = true;
        LoadReplays();
    }
}

Path ReplayManager::GetStoragePath() const {
    const Path path = Application::DataFolder() / std::string(k_folder);
    std::error_code ignored;
    // The error is dropped and the path returned regardless, so a caller learns of an unusable
    // folder only when its own file access fails.
    std::filesystem::create_directories(path, ignored);
    return path;
}

void ReplayManager::LoadReplays() {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    if (!library) {
        return;
    }
    for (const Ref<StageInfo>& stage : library->Stages()) {
        if (stage) {
            // The stage name is both the dictionary key and the folder name, so renaming a stage
            // parts it from its saved runs.
            GetTrackReplaysForTrack(stage->m_name).Serialise(false, GetStoragePath(), true, true);
        }
    }
}

void ReplayManager::SaveReplays() {
    for (auto& [name, replays] : m_TrackReplayDictionary) {
        replays.Serialise(true, GetStoragePath(), true, true);
    }
}

void ReplayManager::ClearReplays() {
    std::error_code failed;
    std::filesystem::remove_all(GetStoragePath(), failed);
    if (failed) {
        Console::Warning("Could not delete the replays: " + failed.message());
    }
    // Runs even when the deletion failed. The dictionary entries themselves stay, so references to
    // them remain valid and the built-in ghosts need no reload.
    for (auto& [name, replays] : m_TrackReplayDictionary) {
        replays.ClearPlayerReplays();
    }
}

ReplayManager::TrackReplays& ReplayManager::GetTrackReplaysForTrack(const std::string& track) {
    const auto found = m_TrackReplayDictionary.find(track);
    if (found != m_TrackReplayDictionary.end()) {
        return found->second;
    }
    // A new entry starts with every slot empty, as nothing is read from disk here. Map nodes do
    // not move, so references returned earlier survive the insertion.
    return m_TrackReplayDictionary.emplace(track, TrackReplays(track)).first->second;
}

void ReplayManager::UpdateLocalReplay(const StageInfo& stage, bool isNewRecord, std::int32_t distanceCovered,
                                      float timeTaken, Bytes ghostData) {
    TrackReplays& replays = GetTrackReplaysForTrack(stage.m_name);
    // The caller decides what a record is; no comparison with the stored run is made. Without a
    // record the ghost bytes are dropped. The stage's version is stamped on the run so that a
    // later track change retires it.
    if (isNewRecord) {
        replays.SetReplayDescription(ReplayType::Best,
                                     ReplayDescription(distanceCovered, timeTaken, "PB", ReplayType::Best,
                                                       stage.m_version, std::move(ghostData)));
    }
    replays.Serialise(true, GetStoragePath(), true, true);
}

void ReplayManager::SetTrackReplay(const std::string& track, ReplayDescription description) {
    TrackReplays& replays = GetTrackReplaysForTrack(track);
    // Taken first because the next call moves from the description.
    const ReplayType type = description.replayType();
    // Index 0 means that a built-in type would land in the first ghost slot. Such a run, like an
    // elite one, is held in memory only, since Serialise writes just social and best.
    replays.SetReplayDescription(type, std::move(description), 0);
    replays.Serialise(true, GetStoragePath(), true, true);
}

ReplayDescription* ReplayManager::GetBestLocalReplay(const std::string& track) {
    return GetTrackReplaysForTrack(track).GetReplayDescription(StageVersion(track), ReplayType::Best);
}

// Higher is better: a longer distance beats any time, and at equal distance the faster run wins.
// 100 metres in 12.5 seconds gives 100 * 262144 - 1250 + 262143 = 26475293, and in 12 seconds
// 26475343.
std::uint32_t ReplayManager::GetReplaySortRank(std::int32_t distanceCovered, float timeTaken) {
    std::int32_t hundredths = k_slowestHundredths;
    // Positive infinity keeps the slowest value, as does a NaN below. Negative infinity goes
    // through the clamp and becomes 0.
    if (!std::isinf(timeTaken) || timeTaken < 0) {
        const float scaled = timeTaken * 100.0f;
        // Clamped as a float first, so that no time can overflow the conversion.
        hundredths =
            std::isnan(scaled) ? k_slowestHundredths : static_cast<std::int32_t>(std::clamp(scaled, 0.0f, 262143.0f));
    }
    // A negative distance must become 0 before the cast, or it would turn into a huge unsigned
    // number.
    const std::uint32_t metres = static_cast<std::uint32_t>(std::clamp(distanceCovered, 0, k_furthestMetres));
    // At 0 metres the subtraction wraps below zero, which is well defined for unsigned numbers,
    // and the addition brings it back into range.
    return (metres << k_metresShift) - static_cast<std::uint32_t>(hundredths) +
           static_cast<std::uint32_t>(k_slowestHundredths);
}

// Only limits how much better a run may be; weaker runs pass too and are left to the caller's rank
// test. Against 1000 metres in 60 seconds, 1400 metres in 45 seconds is in reach, while 1401
// metres or 44 seconds is not.
bool ReplayManager::IsReplayInReach(const ReplayDescription& replayDescription, std::int32_t distanceCovered,
                                    float timeTaken) {
    // Widened to 64 bits so that adding the margin cannot overflow.
    if (static_cast<std::int64_t>(replayDescription.distanceCovered()) >
        static_cast<std::int64_t>(distanceCovered) + k_validationDistance) {
        return false;
    }
    // An infinite player time leaves distance as the only limit.
    return std::isinf(timeTaken) || replayDescription.timeTaken() >= timeTaken - k_validationTime;
}

ReplayType ReplayManager::GetNextReplayType(ReplayType currentReplayType) {
    // Switches between social and best; a built-in or elite type goes to social.
    return currentReplayType == ReplayType::Social ? ReplayType::Best : ReplayType::Social;
}

ReplayDescription* ReplayManager::GetNextReplay(const std::string& track, std::int32_t distanceCovered, float timeTaken,
                                                ReplayType replayType) {
    Console::Log("GetNextReplay: Track " + track + " Disance " + std::to_string(distanceCovered) + " Time " +
                 TimeText(timeTaken));
    const std::int32_t trackVersion = StageVersion(track);
    TrackReplays& replays = GetTrackReplaysForTrack(track);
    ReplayDescription* chosenKind = replays.GetReplayDescription(trackVersion, replayType);
    // An elite run is returned without a rank or reach test, and is null when none is held for
    // this version.
    if (replayType == ReplayType::Elite) {
        return chosenKind;
    }
    std::vector<ReplayDescription*> candidates;
    if (chosenKind) {
        candidates.push_back(chosenKind);
    }
    for (int i = 0; i < k_builtInGhosts; ++i) {
        if (ReplayDescription* ghost = replays.GetReplayDescription(trackVersion, ReplayType::Wexel, i)) {
            candidates.push_back(ghost);
        }
    }
    const std::uint32_t playerRank = GetReplaySortRank(distanceCovered, timeTaken);
    ReplayDescription* winner = nullptr;
    std::uint32_t winnerRank = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const ReplayDescription& candidate = *candidates[i];
        Console::Log("Checking replay " + std::to_string(i) + " " + candidate.displayName() + " time: " +
                     TimeText(candidate.timeTaken()) + " Disatance: " + std::to_string(candidate.distanceCovered()));
        const std::uint32_t rank = GetReplaySortRank(candidate.distanceCovered(), candidate.timeTaken());
        // Keeps the lowest rank above the player's. For 1000 metres in 60 seconds, a ghost with
        // 1000 metres in 50 is chosen over one with 1200 in 55. The strict comparison lets the
        // earlier candidate win a tie, so the chosen kind goes before the built-in ghosts.
        if (IsReplayInReach(candidate, distanceCovered, timeTaken) && rank > playerRank &&
            (!winner || rank < winnerRank)) {
            winner = candidates[i];
            winnerRank = rank;
        }
    }
    if (winner) {
        return winner;
    }
    Console::Log("No good replay found, default to PB");
    // This can still be null, when there is no best run for the current track version.
    return replays.GetReplayDescription(trackVersion, ReplayType::Best);
}

void ReplayManager::UpdateExternalReplay(const std::string& userId, const std::string& track, ReplayType type,
                                         std::function<void(bool)> getReplayComplete) {
    StartGetReplayRequest(userId, track, type, std::move(getReplayComplete));
}

void ReplayManager::StartGetReplayRequest(const std::string& /*userId*/, const std::string& /*track*/,
                                          ReplayType /*type*/, std::function<void(bool)> /*getReplayComplete*/) {}

void ReplayManager::UpdateEliteReplay(const std::string& userId, const std::string& track,
                                      std::function<void(bool, bool)> getReplayComplete) {
    StartGetEliteReplayRequest(userId, track, std::move(getReplayComplete));
}

void ReplayManager::StartGetEliteReplayRequest(const std::string& /*userId*/, const std::string& /*track*/,
                                               std::function<void(bool, bool)> /*getReplayComplete*/) {}

} // namespace Axle
