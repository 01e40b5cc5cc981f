#pragma once

#include "Code/Game/Level/LevelSection.h"
#include "Code/Game/Level/RaceTruckTarget.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Engine/Scene/Component.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

class BoosterSection;
class CarCrushController;
class CarCrushingSection;
class CoinObject;
class CrumbleBridgeSection;
class DrawBridgeSection;
class EdgeCollider2D;
class FuelObject;
class ILoopLane;
class LevelTruckRace;
class LoopSection;
class IRaceVehicle;
class ITruckController;
class Mesh;
class PropObject;
class RaceRecorder;
class ReplayDescription;
class RopeBridgeSection;
class StageInfo;
class Truck;

/// The root of a stage's level template, and of the run on it: it assembles the track from its sections, streams its
/// pooled pieces around the two trucks, keeps the trucks in their lanes, and runs the race clock, the checkpoint
/// reward, the finish, the restart and the quit. It owns every object it creates for the track (tagged "LevelAsset")
/// and its two recorders. Level.cpp holds the race flow, LevelAssembly.cpp the building, LevelStreaming.cpp the
/// windows and pickups, LevelSetPieces.cpp the bridges, loops, boosters and cars, LevelProps.cpp the props,
/// LevelLanes.cpp the lanes, LevelGeometry.cpp the ground.
class Level : public Component, public ITruckLevel {
public:
    enum class EnvironmentType { Desert = 0, Darodizud = 1, Snow = 2, Stadium = 3, City = 4, Lava = 5 };

    AXLE_FIELDS(m_levelSections, m_environmentType, m_preBuildTrack, m_showSectionJoins, m_showPlayerPosition,
                m_editMode, m_addNoise, m_noiseFrequency, m_noiseAmplitude, m_noiseSeed, m_levelsToAppend, m_coinType,
                m_fuelType, m_tangentSampleOffset, m_collisionSampleOffset)
    AXLE_METHODS(SetupRace, StartRace, FinishRace, Reset, OnQuit)

    static constexpr float k_resetReplayTime = 1.0f;
    static constexpr float m_loopOffset = 1.95f;
    static constexpr int m_coinPoolSize = 20;
    static constexpr int m_fuelPoolSize = 3;
    /// Depth of each lane, metres.
    static constexpr float k_playerLane = -3.9f;
    static constexpr float k_opponentLane = 3.9f;
    /// Where both trucks wait for the start.
    static constexpr float k_startX = -5.0f;
    static constexpr int k_noCheckpoint = INT_MAX;

    Level();
    ~Level() override;

    // The race (Level.cpp).

    bool HasRaceStarted() const { return m_raceTime >= 0.0f; }
    /// Seconds, cut to hundredths; 0 before the start.
    float RaceTime() const;
    bool PlayerHasFinished() const;
    int NextCheckpointDistance() const { return m_checkpointRewardDistance; }
    StageInfo* GetStageInfo() const;
    void SetStageInfo(Ref<StageInfo> stage);
    RaceRecorder* PlayerRaceRecorder() const;
    RaceRecorder* OpponentRaceRecorder() const;
    int NormalCurrencyCollected() const { return m_normalCurrencyCollected; }
    void SetNormalCurrencyCollected(int amount) { m_normalCurrencyCollected = amount; }
    int PremiumCurrencyCollected() const { return m_premiumCurrencyCollected; }
    void SetPremiumCurrencyCollected(int amount) { m_premiumCurrencyCollected = amount; }
    const ReplayDescription* OpponentReplayDesc() const { return m_opponentReplayDesc; }
    ITruckController* OpponentTruckController() const;
    Truck* OpponentTruck() const { return m_opponentTruck.get(); }

    /// Metres: the sum of every section's horizontal length, credited to a finished run.
    float GetLevelDistance() const;
    void SetupRace();
    void StartRace();
    void FinishRace();
    void Reset();
    void OnQuit();
    void SetupOpponent();
    /// Puts the player's truck moveDelta sections on from its current one.
    void MovePlayer(int moveDelta);
    /// Plays recorded ghost bytes on the player's own truck, which becomes that ghost's truck type.
    void ApplyReplayToPlayer(const Bytes& bytes);
    /// Soft currency of every coin placement, counting 5, 10 and 20 for values 1, 2 and 3.
    float GetCoinsTotal() const;
    /// Draws the level's section of the developer overlay (LevelDebug.cpp).
    void RenderDebugPanel();

    // ITruckLevel.
    std::string EnvironmentName() const override;
    void UpdatePerTruckValues() override;
    void SetupCoinsForPlayerTruck() override;

    // Assembly (LevelAssembly.cpp).

    void AppendMarathonLevels();
    void UpdateLevelSectionPositions();
    void UpdateBridgeSectionPoolSize();
    void UpdateLevelSectionFilters();
    /// Builds every pool; false when a required template is missing, which clears m_render.
    bool LoadSections();
    void UnloadSections();
    void UnloadAll();
    /// Metres, 0 or below: the lowest track height that the background must clear.
    float GetBackgroundHeightOffset() const;
    /// The car-crushing arrangements of the environment, for the authoring tools; kept when it has none.
    void UpdateCarCrushingConfigs();
    /// Every prop outline from its template, or its default without one, for the authoring tools.
    void UpdatePropOutlines();
    /// The environment of the first level in the scene, City without one.
    static EnvironmentType GetEnvironmentType();

    // Set pieces (LevelSetPieces.cpp).

    /// Lays row of one lane's rope planks across the ravine at depth zOffset; a span under 5 stays open.
    void PositionRopeBridge(std::vector<Ref<RopeBridgeSection>>& bridgeSections, int row,
                            const LevelSection& levelSection, float zOffset);
    /// Lays row of one lane's crumbling planks across the ravine; a span under 2 stays open.
    void PositionCrumbleBridge(std::vector<Ref<CrumbleBridgeSection>>& crumbleSections, int row,
                               const LevelSection& levelSection, float zOffset);
    void PositionBridgePlatform(SceneObject& platform, const LevelSection& levelSection);
    static void SetDrawbridgeValues(DrawBridgeSection& drawbridge, const LevelSection& levelSection);
    void UpdatePerTruckCrumbleValues();
    void UpdatePerTruckDrawbridgeValues();
    void UpdatePerTruckBoosterValues();
    void UpdatePerTruckPropValues();
    void UpdateCarCrushingControllers();
    void ActivateCarCrushingControllers(float leftBoundPlayer, float rightBoundPlayer, float leftBoundOpponent,
                                        float rightBoundOpponent);
    void ActivatePropsPreBuild(float leftBoundPlayer, float rightBoundPlayer, float leftBoundOpponent,
                               float rightBoundOpponent);
    /// The prop placement with that id in that section, or null.
    LevelSection::Prop* GetPropFromID(int levelSectionID, int propID);
    /// The id of a section's prop placement, given on first request; -1 for none.
    int GetPropID(int levelSectionID, int arrayIndex);

    // Streaming (LevelStreaming.cpp).

    /// The index of the current section among all sections; -1 for an empty track.
    int GetCurrentSection(float position, float threshold) const;
    /// The index into filter of the current section among those listed; -1 for an empty filter.
    int GetCurrentSection(float position, const std::vector<int>& filter, float threshold) const;
    /// Moves the window of one kind ("Dira", "Checkpoint", ...); any other name does nothing.
    void UpdateLevelSection(std::string_view type, int& previousSection, const std::vector<int>& filter);
    void PositionCoins(int firstSection);
    void PositionFuel(int firstSection);
    void LoadCoins();
    void LoadFuel();
    void LoadProps();
    void UnloadCoins();
    void UnloadFuel();
    void UnloadProps();
    template <class T>
    static std::vector<T> ReorderArray(const std::vector<T>& array, int shift);

    // Lanes (LevelLanes.cpp).

    /// The loops whose lanes the physics step shifts; the loop pieces register themselves.
    void SetLoopLanes(std::vector<ILoopLane*> loops) { m_loopSections = std::move(loops); }

    // Ground (LevelGeometry.cpp).

    Vec3 GetSectionStartPos(const LevelSection& section) const;
    Vec3 GetSectionEndPos(const LevelSection& section) const;
    /// Metres of x, not of arc.
    float GetSectionLength(const LevelSection& section) const;
    float CalculateNoise(float currentX, float firstX, float lastX, float amplitude) const;
    float NoiseAmplitude(const LevelSection& section) const;
    /// Fills mesh with copies of the source tile laid end to end along x, as many as the section needs.
    void PrepareMesh(Mesh& mesh, const Mesh& sourceMesh, const LevelSection& section) const;
    /// Bends a prepared mesh onto the section's profile, offset to the section's place.
    void DeformMesh(Mesh& mesh, const LevelSection& section, Vec3 sectionOffset) const;
    /// The ground line of a hill, the death line of a ravine, or the trigger line of a drawbridge.
    void GenerateCollision(EdgeCollider2D* collider, const LevelSection& section) const;

    // What tests and tools read.

    std::vector<LevelSection>& Sections() { return m_levelSections; }
    const std::vector<LevelSection>& Sections() const { return m_levelSections; }
    EnvironmentType Environment() const { return m_environmentType; }
    void SetEnvironment(EnvironmentType environment) { m_environmentType = environment; }
    bool IsPreBuilt() const { return m_preBuildTrack; }
    bool IsRendering() const { return m_rendering; }
    bool WantsRender() const { return m_render; }
    const std::vector<int>& CheckPointDistances() const { return m_checkPointDistances; }
    const std::vector<int>& SectionsOf(LevelSectionType type) const;
    const std::vector<int>& RavineSectionsWithBridge(LevelSection::BridgeType type) const;
    int BridgeSectionPoolSize() const { return m_bridgeSectionPoolSize; }
    int BridgeCrumblePoolSize() const { return m_bridgeCrumblePoolSize; }
    const std::vector<Ref<SceneObject>>& TileInstances() const { return m_sectionInstances; }
    const std::vector<Ref<EdgeCollider2D>>& TileColliders() const { return m_sectionColliders; }
    const std::vector<Ref<SceneObject>>& CheckpointInstances() const { return m_checkpointInstances; }
    const std::vector<Ref<SceneObject>>& RavineInstances() const { return m_ravineInstances; }
    const std::vector<Ref<EdgeCollider2D>>& RavineTriggers() const { return m_ravineTriggers; }
    const std::vector<Ref<CoinObject>>& Coins() const { return m_coins; }
    const std::vector<Ref<FuelObject>>& FuelCans() const { return m_fuel; }
    const std::vector<Ref<PropObject>>& Props() const { return m_props; }
    const std::vector<Ref<RopeBridgeSection>>& RopePlanks(bool player) const {
        return player ? m_bridgeSectionsPlayer : m_bridgeSectionsOpponent;
    }
    const std::vector<Ref<CrumbleBridgeSection>>& CrumblePlanks(bool player) const {
        return player ? m_crumbleSectionsPlayer : m_crumbleSectionsOpponent;
    }
    const std::vector<Ref<SceneObject>>& PlatformInstances() const { return m_platformInstances; }
    const std::vector<Ref<DrawBridgeSection>>& Drawbridges(bool player) const {
        return player ? m_drawbridgesPlayer : m_drawbridgesOpponent;
    }
    const std::vector<Ref<SceneObject>>& LoopInstances() const { return m_loopInstances; }
    const std::vector<Ref<SceneObject>>& LoopSplitInstances() const { return m_loopSplitInstances; }
    const std::vector<Ref<BoosterSection>>& Boosters() const { return m_boosterSections; }
    const std::vector<Ref<SceneObject>>& CarCrushingInstances() const { return m_carCrushingInstances; }
    const std::vector<Ref<CarCrushController>>& CarCrushControllers() const { return m_carCrushingControllers; }
    float BridgeOffset() const { return m_bridgeOffset; }
    const std::vector<std::string>& Configurations() const { return m_configurations; }
    const std::vector<float>& ConfigurationLengths() const { return m_configurationLengths; }
    const std::vector<Vec3>& TrailerOutline() const { return m_trailerOutline; }
    Vec3 TrailerHandleOffset() const { return m_trailerHandleOffset; }
    float BallOutline() const { return m_ballOutline; }
    float ExplosiveIncendiaryOutline() const { return m_explosiveIncendiaryOutline; }
    float ExplosiveShockwaveOutline() const { return m_explosiveShockwaveOutline; }
    float LogOutline() const { return m_logOutline; }
    float LogBOutline() const { return m_logBOutline; }
    Vec2 FanOutline() const { return m_fanOutline; }
    const std::vector<Vec3>& BoulderOutline() const { return m_boulderOutline; }
    Vec2 PlatformOutline() const { return m_platformOutline; }
    Vec2 PlatformBOutline() const { return m_platformBOutline; }
    Vec2 PlatformCOutline() const { return m_platformCOutline; }
    int CurrentSection() const { return m_currentSection; }
    float PlayerPosition() const { return m_playerPosition; }
    void SetForceRefresh() { m_forceRefresh = true; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFixedStep() override;

private:
    friend class LevelTestAccess;

    /// The player's truck controller and its race side, both null without a vehicle.
    ITruckController* PlayerController() const;
    IRaceVehicle* PlayerVehicle() const;
    IRaceVehicle* OpponentVehicle() const;
    Truck* PlayerTruck() const;

    void FrameStep(float delta);
    void RegisterDebugSection();
    void UnregisterDebugSection();
    void PayCheckpointReward();
    void HandOffFinish();
    void TakePositions();
    void ReadDebugKeys();
    void UpdateTrack();
    void WatchEliteReplay(float delta);
    void ResetBridgesAndPieces();
    void ResetTrucks();
    void SetCameraTracking();

    // Assembly helpers.
    int PoolSize(int sections) const;
    bool LaysAtLoad(int sections) const;
    Ref<SceneObject> LoadPiece(std::string_view suffix) const;
    Ref<SceneObject> MakeInstance(const SceneObject& piece) const;
    /// Moves a piece, and the ground lines and triggers it carries with it.
    static void PlacePiece(SceneObject& piece, Vec3 position);
    bool LoadTiles();
    bool LoadPlacedPieces(std::string_view suffix, const std::vector<int>& filter, std::vector<Ref<SceneObject>>& pool,
                          std::string_view missing);
    bool LoadRavines();
    void LoadBackground();
    /// The lowest ground of a section, in level metres: a ravine's at its lower rim.
    static float LowestGround(const LevelSection& section);
    void MeasureTrackFloor();
    /// The top of the area below the track at x, in level metres; minus infinity before the track is built.
    float TrackFloorHeight(float x) const;
    /// Lays the area below the track once the player's truck, at x, has dropped to near it.
    void CatchFall(float x, float height);

    // Streaming helpers.
    void LayElement(std::string_view type, int element, const LevelSection& section);
    void RotateElements(std::string_view type, int shift);
    void LayTile(int element, const LevelSection& section);
    void LayRavine(int element, const LevelSection& section);
    void LayCarCrushing(int element, const LevelSection& section);
    void LayDrawbridge(int element, const LevelSection& section);
    void LayLoop(int element, const LevelSection& section);
    void LayBooster(int element, const LevelSection& section);
    /// Lays the bridges, drawbridges and cars of a track that holds a piece per section afresh, as a restart does.
    void RelaySetPieces();

    // Set-piece assembly helpers (LevelSetPieces.cpp).
    bool LoadCarCrushing();
    void LoadRopeBridges();
    void LoadCrumbleBridges();
    bool LoadDrawbridges();
    bool LoadLoops();
    bool LoadBoosters();
    /// An instance of a prop's template at its place, switched off and not yet set up.
    Ref<SceneObject> StageProp(const SceneObject& piece, Vec3 position, Quat rotation);
    /// Makes a prop placement's instance for one lane; null without its template.
    Ref<PropObject> MakeProp(const SceneObject& piece, const LevelSection& section, LevelSection::Prop& placement,
                             bool opponent);
    void UnloadSetPieces();
    void LoadLoopSplitLanes();
    void RefreshLoopLanes();
    void ActivateProps(int leftSection, int rightSection, bool opponentOnly);
    /// Whether the section holds a prop placement with this id.
    bool HasProp(int section, int propId) const;
    /// Where a coin or fuel can stands: its offset within the section, raised by the ground's noise if it follows it.
    Vec3 PickupPosition(const LevelSection& section, Vec3 offset, bool followsGround) const;

    // Lanes.
    void KeepInLane(IRaceVehicle& vehicle, ITruckController& controller, bool isPlayer);

    // Authored.
    std::vector<LevelSection> m_levelSections;
    EnvironmentType m_environmentType = EnvironmentType::City;
    bool m_preBuildTrack = false;
    bool m_showSectionJoins = false;
    bool m_showPlayerPosition = false;
    bool m_editMode = false;
    bool m_addNoise = false;
    float m_noiseFrequency = 0.2f;
    float m_noiseAmplitude = 0.6f;
    float m_noiseSeed = 0.0f;
    std::vector<std::string> m_levelsToAppend;
    std::string m_coinType;
    std::string m_fuelType;
    float m_tangentSampleOffset = 0.001f;
    float m_collisionSampleOffset = 0.5f;
    /// Coins, fuel cans and the player lane's props stand this far from their authored place.
    Vec3 m_playerOffset{0.0f, 0.0f, k_playerLane};

    // The track's state.
    bool m_render = true;
    bool m_rendering = false;
    bool m_forceRefresh = false;
    EnvironmentType m_previousEnvironmentType = EnvironmentType::Desert;
    float m_playerPosition = 0.0f;
    float m_opponentPosition = 0.0f;
    float m_playerPositionStepped = -1.0f;
    float m_opponentPositionStepped = -1.0f;
    int m_currentSection = -1;
    int m_currentSectionLastFrame = -1;

    std::vector<int> m_diraLevelSections, m_checkpointLevelSections, m_carCrushingLevelSections, m_ravineLevelSections,
        m_bridgeLevelSections, m_bridgeCrumbleLevelSections, m_bridgePlatformLevelSections, m_drawbridgeLevelSections,
        m_loopLevelSections, m_loopSplitLevelSections, m_boosterLevelSections;
    int m_previousDiraSection = -1, m_previousCheckpointSection = -1, m_previousCarCrushingSection = -1,
        m_previousRavineSection = -1, m_previousBridgeSection = -1, m_previousBridgeCrumbleSection = -1,
        m_previousBridgePlatformSection = -1, m_previousDrawbridgeSection = -1, m_previousLoopSection = -1,
        m_previousLoopSplitSection = -1, m_previousBoosterSection = -1;
    std::vector<int> m_checkPointDistances;
    int m_bridgeSectionPoolSize = 0;
    int m_bridgeCrumblePoolSize = 0;
    float m_bridgeOffset = 0.0f;

    // Pools.
    std::shared_ptr<Mesh> m_tileSourceMesh;
    std::vector<Ref<SceneObject>> m_sectionInstances;
    std::vector<std::shared_ptr<Mesh>> m_sectionMeshes;
    std::vector<Ref<SceneObject>> m_sectionColliderInstances;
    std::vector<Ref<EdgeCollider2D>> m_sectionColliders;
    std::vector<Ref<SceneObject>> m_checkpointInstances;
    std::vector<Ref<SceneObject>> m_ravineInstances;
    Ref<SceneObject> m_ravineTriggerObject;
    std::vector<Ref<EdgeCollider2D>> m_ravineTriggers;
    /// Everything well below the ground of the whole track: a truck that gets there has fallen out of the world.
    Ref<SceneObject> m_trackFloorObject;
    std::vector<Vec2> m_trackFloorTop;
    std::vector<Ref<SceneObject>> m_platformInstances;
    std::vector<Ref<SceneObject>> m_loopSplitInstances;
    std::vector<ILoopLane*> m_loopSections;
    std::vector<Ref<SceneObject>> m_carCrushingInstances;
    std::vector<Ref<CarCrushingSection>> m_carCrushingSections;
    std::vector<Ref<CarCrushController>> m_carCrushingControllers;
    Ref<SceneObject> m_bridgeSectionParent;
    std::vector<Ref<RopeBridgeSection>> m_bridgeSectionsPlayer;
    std::vector<Ref<RopeBridgeSection>> m_bridgeSectionsOpponent;
    Ref<SceneObject> m_bridgeCrumbleParent;
    std::vector<Ref<CrumbleBridgeSection>> m_crumbleSectionsPlayer;
    std::vector<Ref<CrumbleBridgeSection>> m_crumbleSectionsOpponent;
    std::vector<Ref<SceneObject>> m_drawbridgeInstances;
    std::vector<Ref<DrawBridgeSection>> m_drawbridgesPlayer;
    std::vector<Ref<DrawBridgeSection>> m_drawbridgesOpponent;
    std::vector<Ref<EdgeCollider2D>> m_drawbridgeTriggersPlayer;
    std::vector<Ref<EdgeCollider2D>> m_drawbridgeTriggersOpponent;
    std::vector<Ref<SceneObject>> m_loopInstances;
    /// The loops of both kinds, whose lanes the physics step shifts: m_loopSections points at them.
    std::vector<Ref<LoopSection>> m_loopComponents;
    std::vector<Ref<LoopSection>> m_loopSplitComponents;
    /// Where a split loop's lanes begin and end, from its section's start.
    std::pair<Vec3, Vec3> m_loopSplitReach{Vec3(0.0f), Vec3(0.0f)};
    std::vector<Ref<SceneObject>> m_boosterInstances;
    std::vector<Ref<BoosterSection>> m_boosterSections;
    std::vector<Ref<PropObject>> m_props;
    Ref<SceneObject> m_propStaging;

    // Authoring data.
    std::vector<std::string> m_configurations{"None"};
    std::vector<float> m_configurationLengths{30.0f};
    std::vector<Vec3> m_trailerOutline;
    Vec3 m_trailerHandleOffset{0.0f};
    float m_ballOutline = 2.0f;
    float m_explosiveIncendiaryOutline = 0.25f;
    float m_explosiveShockwaveOutline = 0.25f;
    float m_logOutline = 0.25f;
    float m_logBOutline = 0.35f;
    Vec2 m_fanOutline{2.2f, 4.18f};
    std::vector<Vec3> m_boulderOutline;
    Vec2 m_platformOutline{15.0f, 0.5f};
    Vec2 m_platformBOutline{10.0f, 0.5f};
    Vec2 m_platformCOutline{5.0f, 0.5f};
    std::vector<Ref<CoinObject>> m_coins;
    std::vector<Ref<FuelObject>> m_fuel;
    Ref<SceneObject> m_backgroundInstance;
    Ref<SceneObject> m_startlineInstance;
    Ref<SceneObject> m_lightingInstance;

    // The race.
    float m_raceTime = -1.0f;
    int m_checkpointRewardDistance = k_noCheckpoint;
    Ref<StageInfo> m_stageInfo;
    Ref<RaceRecorder> m_playerRaceRecorder;
    Ref<RaceRecorder> m_opponentRaceRecorder;
    RaceTruckTarget m_playerTarget;
    RaceTruckTarget m_opponentTarget;
    std::unique_ptr<Truck> m_opponentTruck;
    ReplayDescription* m_opponentReplayDesc = nullptr;
    int m_normalCurrencyCollected = 0;
    int m_premiumCurrencyCollected = 0;
    float m_resetReplayTimer = 0.0f;
    /// What the trucks ask of the race, while the game gives them no other answer.
    std::unique_ptr<LevelTruckRace> m_truckRace;
};

template <class T>
std::vector<T> Level::ReorderArray(const std::vector<T>& array, int shift) {
    const int length = static_cast<int>(array.size());
    std::vector<T> reordered;
    reordered.reserve(array.size());
    for (int i = 0; i < length; ++i) {
        reordered.push_back(array[static_cast<std::size_t>(((i + shift) % length + length) % length)]);
    }
    return reordered;
}

} // namespace Axle
