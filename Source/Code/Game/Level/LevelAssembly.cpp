#include "Code/Game/Level/Level.h"
#include "Code/Game/Physics/BridgeSections.h"
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Physics/FuelObject.h"
#include "Code/Game/Physics/LoopSection.h"
#include "Code/Game/Rendering/SceneEffects.h"
#include "Engine/Base/Names.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Turning the authored sections into a track: the appended levels, the derived positions and per-kind lists, and the
// pools of pieces built from the environment's templates.
namespace Axle {

namespace {

constexpr std::string_view k_levelAssetTag = "LevelAsset";
constexpr std::string_view k_groundLayer = "Ground Mesh";
constexpr std::string_view k_deathTriggerTag = "RavineDeathTrigger";
/// Where a first level's checkpoint turns into a fuel can on the section after it.
constexpr Vec3 k_checkpointFuelPosition{0.0f, 2.5f, 0.0f};
/// Rope bridges of three planks or fewer a row are left out: their ravines stay open.
constexpr int k_fewestRopePlanks = 4;
/// How far below its lower rim a ravine takes the background: deeper where a bridge hangs.
constexpr float k_openRavineDepth = 10.0f;
constexpr float k_bridgedRavineDepth = 15.0f;
/// How far below the lowest ground nearby the track's floor lies: deeper than any ravine's death line, and more than
/// a truck drops in a jump. The floor reaches this far beyond both ends of the track, and this far down.
constexpr float k_floorDepth = 25.0f;
constexpr float k_floorReach = 1000.0f;
/// How far above the floor a falling truck has the floor laid under it.
constexpr float k_floorWarning = 10.0f;

int BridgeRowLength(float width, float offset, float perMetre) {
    return static_cast<int>(std::ceil(perMetre * std::sqrt(width * width + offset * offset)));
}

} // namespace

std::string Level::EnvironmentName() const {
    return EnumName(m_environmentType);
}

int Level::PoolSize(int sections) const {
    return m_preBuildTrack ? sections : std::min(sections, 3);
}

bool Level::LaysAtLoad(int sections) const {
    return sections > 0 && (sections <= 3 || m_preBuildTrack);
}

void Level::AppendMarathonLevels() {
    UpdateCarCrushingConfigs();
    for (const std::string& name : m_levelsToAppend) {
        const Ref<SceneObject> appended = Resources::LoadTemplate(name);
        const Ref<Level> level = appended ? appended->Find<Level>() : Ref<Level>();
        if (!level) {
            continue;
        }
        // Copies, so that turning checkpoints into fuel below changes this track alone.
        for (const LevelSection& section : level->m_levelSections) {
            m_levelSections.push_back(section);
        }
    }
    UpdateLevelSectionFilters();
    // Only the last checkpoint stays, as the finish; each earlier one leaves a fuel can on the section after it.
    for (int k = static_cast<int>(m_checkpointLevelSections.size()) - 2; k >= 0; --k) {
        const auto index = static_cast<std::size_t>(m_checkpointLevelSections[static_cast<std::size_t>(k)]);
        if (index + 1 < m_levelSections.size()) {
            m_levelSections[index + 1].m_fuel.emplace_back(k_checkpointFuelPosition);
        }
        m_levelSections.erase(m_levelSections.begin() + static_cast<std::ptrdiff_t>(index));
    }
    UpdateLevelSectionFilters();
    UpdateBridgeSectionPoolSize();
}

void Level::UpdateLevelSectionPositions() {
    Vec3 start{0.0f};
    for (LevelSection& section : m_levelSections) {
        const Curve curve = section.DiraCurve();
        const ProfileEnds ends = ProfileEnds::Of(curve);
        section.m_startPos = start;
        section.m_endPos = start + Vec3(ends.Length(), curve.Evaluate(ends.t1) - curve.Evaluate(ends.t0), 0.0f);
        start += Vec3(ends.Length(), ends.Rise(), 0.0f);
    }
}

void Level::UpdateBridgeSectionPoolSize() {
    using Bridge = LevelSection::BridgeType;
    m_bridgeSectionPoolSize = 0;
    m_bridgeCrumblePoolSize = 0;
    for (const LevelSection& section : m_levelSections) {
        if (section.m_type != LevelSectionType::Ravine || section.m_bridgeType == Bridge::Off) {
            continue;
        }
        const Bridge type = section.m_bridgeType;
        if (type == Bridge::Taut || type == Bridge::Slack || type == Bridge::Droopy) {
            m_bridgeSectionPoolSize =
                std::max(m_bridgeSectionPoolSize, BridgeRowLength(section.m_ravineWidth, section.m_ravineOffset, 1.5f));
        } else if (type == Bridge::Crumble) {
            m_bridgeCrumblePoolSize =
                std::max(m_bridgeCrumblePoolSize, BridgeRowLength(section.m_ravineWidth, section.m_ravineOffset, 1.0f));
        }
    }
}

void Level::UpdateLevelSectionFilters() {
    using Bridge = LevelSection::BridgeType;
    for (std::vector<int>* list :
         {&m_diraLevelSections, &m_checkpointLevelSections, &m_carCrushingLevelSections, &m_ravineLevelSections,
          &m_bridgeLevelSections, &m_bridgeCrumbleLevelSections, &m_bridgePlatformLevelSections,
          &m_drawbridgeLevelSections, &m_loopLevelSections, &m_loopSplitLevelSections, &m_boosterLevelSections}) {
        list->clear();
    }
    // Cleared with the lists, so a rebuilt track does not keep the distances of the one before.
    m_checkPointDistances.clear();
    // The start of each section is summed here rather than read, as the stored positions may not be derived yet.
    float startX = 0.0f;
    for (int i = 0; i < static_cast<int>(m_levelSections.size()); ++i) {
        const LevelSection& section = m_levelSections[static_cast<std::size_t>(i)];
        const float sectionStart = startX;
        startX += ProfileEnds::Of(section.DiraCurve()).Length();
        switch (section.m_type) {
        case LevelSectionType::Dira: m_diraLevelSections.push_back(i); break;
        case LevelSectionType::Checkpoint:
            m_checkpointLevelSections.push_back(i);
            m_checkPointDistances.push_back(static_cast<int>(sectionStart));
            break;
        case LevelSectionType::CarCrushing: m_carCrushingLevelSections.push_back(i); break;
        case LevelSectionType::Ravine:
            m_ravineLevelSections.push_back(i);
            if (section.m_bridgeType == Bridge::Crumble) {
                m_bridgeCrumbleLevelSections.push_back(i);
            } else if (section.m_bridgeType == Bridge::Platform) {
                m_bridgePlatformLevelSections.push_back(i);
            } else if (section.m_bridgeType != Bridge::Off && m_bridgeSectionPoolSize >= k_fewestRopePlanks) {
                m_bridgeLevelSections.push_back(i);
            }
            break;
        case LevelSectionType::Drawbridge: m_drawbridgeLevelSections.push_back(i); break;
        case LevelSectionType::Loop:
            if (section.m_loopType == LevelSection::LoopType::Standard) {
                m_loopLevelSections.push_back(i);
            } else if (section.m_loopType == LevelSection::LoopType::Split) {
                m_loopSplitLevelSections.push_back(i);
            }
            break;
        case LevelSectionType::Booster: m_boosterLevelSections.push_back(i); break;
        }
    }
}

const std::vector<int>& Level::SectionsOf(LevelSectionType type) const {
    switch (type) {
    case LevelSectionType::Dira: return m_diraLevelSections;
    case LevelSectionType::Checkpoint: return m_checkpointLevelSections;
    case LevelSectionType::CarCrushing: return m_carCrushingLevelSections;
    case LevelSectionType::Ravine: return m_ravineLevelSections;
    case LevelSectionType::Drawbridge: return m_drawbridgeLevelSections;
    case LevelSectionType::Loop: return m_loopLevelSections;
    default: return m_boosterLevelSections;
    }
}

const std::vector<int>& Level::RavineSectionsWithBridge(LevelSection::BridgeType type) const {
    switch (type) {
    case LevelSection::BridgeType::Crumble: return m_bridgeCrumbleLevelSections;
    case LevelSection::BridgeType::Platform: return m_bridgePlatformLevelSections;
    default: return m_bridgeLevelSections;
    }
}

Ref<SceneObject> Level::LoadPiece(std::string_view suffix) const {
    return Resources::LoadTemplate(EnvironmentName() + std::string(suffix));
}

Ref<SceneObject> Level::MakeInstance(const SceneObject& piece) const {
    Ref<SceneObject> instance = piece.Instantiate(Vec3(0.0f), k_noRotation, Ref<SceneObject>(&Owner()));
    instance->SetTag(std::string(k_levelAssetTag));
    return instance;
}

void Level::PlacePiece(SceneObject& piece, Vec3 position) {
    piece.GetTransform().SetPosition(position);
    // A collider below the piece's root does not see its root move, so each takes its new place at once.
    for (const Ref<Collider2D>& collider : piece.FindAllInChildren<Collider2D>(Inactive::Include)) {
        collider->Rebuild();
    }
}

bool Level::LoadSections() {
    UpdateBridgeSectionPoolSize();
    UpdateLevelSectionFilters();
    UpdateLevelSectionPositions();
    for (LevelSection& section : m_levelSections) {
        section.CalculateEqualiseCurve();
    }
    const std::string environment = EnvironmentName();
    const bool built = LoadTiles() &&
                       LoadPlacedPieces("Checkpoint", m_checkpointLevelSections, m_checkpointInstances,
                                        "No checkpoint found with name " + environment + "Checkpoint.") &&
                       LoadRavines();
    if (!built) {
        m_render = false;
        return false;
    }
    if (!LoadCarCrushing()) {
        m_render = false;
        return false;
    }
    LoadRopeBridges();
    LoadCrumbleBridges();
    LoadPlacedPieces("BridgePlatform", m_bridgePlatformLevelSections, m_platformInstances,
                     "No platform bridge section found with name " + environment + "BridgePlatform.");
    if (!LoadDrawbridges() || !LoadLoops() || !LoadBoosters() ||
        !LoadPlacedPieces("LoopSplit", m_loopSplitLevelSections, m_loopSplitInstances,
                          "No loop found with name " + environment + "LoopSplit.")) {
        m_render = false;
        return false;
    }
    LoadLoopSplitLanes();
    RefreshLoopLanes();
    MeasureTrackFloor();
    LoadBackground();
    return true;
}

bool Level::LoadTiles() {
    const int hills = static_cast<int>(m_diraLevelSections.size());
    if (hills == 0) {
        return true;
    }
    const std::string name = EnvironmentName() + (Application::QualityLevel() < 1 ? "TileLow" : "Tile");
    const Ref<SceneObject> tile = Resources::LoadTemplate(name);
    if (!tile) {
        WexelCore::LogWarning("No tile found with name " + name);
        return false;
    }
    const Ref<MeshFilter> filter = tile->Find<MeshFilter>();
    if (!filter || !filter->SharedMesh()) {
        WexelCore::LogWarning("No MeshFilter found on " + name);
        return false;
    }
    if (!tile->Find<MeshRenderer>()) {
        WexelCore::LogWarning("No MeshRenderer found on " + name);
        return false;
    }
    m_tileSourceMesh = filter->SharedMesh();
    const int groundLayer = Layers::Find(k_groundLayer).value_or(0);
    for (int i = 0; i < PoolSize(hills); ++i) {
        const Ref<SceneObject> instance = MakeInstance(*tile);
        instance->SetLayer(groundLayer);
        std::shared_ptr<Mesh> mesh = m_tileSourceMesh->Clone();
        mesh->MarkDynamic();
        instance->Find<MeshFilter>()->SetSharedMesh(mesh);
        const Ref<SceneObject> colliderObject =
            SceneObject::Create(EnvironmentName() + "TileCollider", Ref<SceneObject>(&Owner()));
        colliderObject->SetTag(std::string(k_levelAssetTag));
        m_sectionInstances.push_back(instance);
        m_sectionMeshes.push_back(std::move(mesh));
        m_sectionColliderInstances.push_back(colliderObject);
        m_sectionColliders.push_back(colliderObject->Add<EdgeCollider2D>());
        if (m_preBuildTrack) {
            instance->SetActive(false);
            colliderObject->SetActive(false);
        }
    }
    if (LaysAtLoad(hills)) {
        for (int i = 0; i < hills; ++i) {
            LayTile(i, m_levelSections[static_cast<std::size_t>(m_diraLevelSections[static_cast<std::size_t>(i)])]);
            m_sectionInstances[static_cast<std::size_t>(i)]->SetActive(true);
            m_sectionColliderInstances[static_cast<std::size_t>(i)]->SetActive(true);
        }
        m_previousDiraSection = hills - 1;
    }
    return true;
}

bool Level::LoadPlacedPieces(std::string_view suffix, const std::vector<int>& filter,
                             std::vector<Ref<SceneObject>>& pool, std::string_view missing) {
    const int count = static_cast<int>(filter.size());
    if (count == 0) {
        return true;
    }
    const Ref<SceneObject> piece = LoadPiece(suffix);
    if (!piece) {
        WexelCore::LogWarning(missing);
        return false;
    }
    for (int i = 0; i < PoolSize(count); ++i) {
        pool.push_back(MakeInstance(*piece));
    }
    if (LaysAtLoad(count)) {
        for (int i = 0; i < count; ++i) {
            const LevelSection& section =
                m_levelSections[static_cast<std::size_t>(filter[static_cast<std::size_t>(i)])];
            LayElement(suffix, i, section);
        }
    }
    return true;
}

bool Level::LoadRavines() {
    const int count = static_cast<int>(m_ravineLevelSections.size());
    if (count == 0) {
        return true;
    }
    const Ref<SceneObject> bank = LoadPiece("Ravine");
    if (!bank) {
        WexelCore::LogWarning("No ravine tile found with name " + EnvironmentName() + "Ravine.");
        return false;
    }
    if (const Ref<BridgeMarker> marker = bank->Find<BridgeMarker>()) {
        m_bridgeOffset = marker->Offset();
    }
    m_ravineTriggerObject = SceneObject::Create("RavineTriggerParent", Ref<SceneObject>(&Owner()));
    m_ravineTriggerObject->SetTag(std::string(k_levelAssetTag));
    for (int i = 0; i < PoolSize(count); ++i) {
        const Ref<SceneObject> near = MakeInstance(*bank);
        const Ref<SceneObject> far = MakeInstance(*bank);
        // The far bank is the near one mirrored, so one template serves both rims.
        far->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        m_ravineInstances.push_back(near);
        m_ravineInstances.push_back(far);
        const Ref<SceneObject> line = SceneObject::Create("RavineDeathTrigger", m_ravineTriggerObject);
        line->SetTag(std::string(k_deathTriggerTag));
        const Ref<EdgeCollider2D> trigger = line->Add<EdgeCollider2D>();
        trigger->SetTrigger(true);
        m_ravineTriggers.push_back(trigger);
    }
    if (LaysAtLoad(count)) {
        for (int k = 0; k < count; ++k) {
            LayRavine(k, m_levelSections[static_cast<std::size_t>(m_ravineLevelSections[static_cast<std::size_t>(k)])]);
        }
    }
    return true;
}

float Level::LowestGround(const LevelSection& section) {
    float lowest = std::min(section.m_startPos.y, section.m_endPos.y);
    if (section.m_type == LevelSectionType::Ravine) {
        return lowest;
    }
    const Curve curve = section.DiraCurve();
    const ProfileEnds ends = ProfileEnds::Of(curve);
    for (float t = ends.t0; t < ends.t1 - 1.0f; t += 1.0f) {
        lowest = std::min(lowest, curve.Evaluate(t) - curve.Evaluate(ends.t0) + section.m_startPos.y);
    }
    return lowest;
}

float Level::GetBackgroundHeightOffset() const {
    float lowest = 0.0f;
    for (const LevelSection& section : m_levelSections) {
        if (section.m_type == LevelSectionType::Ravine) {
            const float depth =
                section.m_bridgeType == LevelSection::BridgeType::Off ? k_openRavineDepth : k_bridgedRavineDepth;
            lowest = std::min(lowest, LowestGround(section) - depth);
            continue;
        }
        lowest = std::min(lowest, LowestGround(section));
    }
    return lowest;
}

// Below the whole track lies one more death area, as under a ravine: a truck that slips through the ground anywhere,
// or is thrown off a set piece, falls into it and the run ends as a fall instead of going on while the truck drops
// for ever. Its top runs a floor depth under the lowest ground of the sections on either side of each join.
void Level::MeasureTrackFloor() {
    m_trackFloorTop.clear();
    if (m_levelSections.empty()) {
        return;
    }
    float previous = LowestGround(m_levelSections.front());
    m_trackFloorTop.emplace_back(m_levelSections.front().m_startPos.x - k_floorReach, previous - k_floorDepth);
    for (const LevelSection& section : m_levelSections) {
        const float lowest = LowestGround(section);
        m_trackFloorTop.emplace_back(section.m_startPos.x, std::min(previous, lowest) - k_floorDepth);
        previous = lowest;
    }
    const LevelSection& last = m_levelSections.back();
    m_trackFloorTop.emplace_back(last.m_endPos.x, previous - k_floorDepth);
    m_trackFloorTop.emplace_back(last.m_endPos.x + k_floorReach, previous - k_floorDepth);
}

float Level::TrackFloorHeight(float x) const {
    if (m_trackFloorTop.empty()) {
        return -std::numeric_limits<float>::infinity();
    }
    const auto after = std::ranges::upper_bound(m_trackFloorTop, x, {}, &Vec2::x);
    if (after == m_trackFloorTop.begin()) {
        return after->y;
    }
    if (after == m_trackFloorTop.end()) {
        return m_trackFloorTop.back().y;
    }
    const Vec2 a = *(after - 1);
    const Vec2 b = *after;
    return b.x - a.x > 0.0f ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::min(a.y, b.y);
}

// The area is laid only once the player's truck has dropped well below the ground, as it falls: the physics of a run
// that stays on the track is then exactly what it is without it, and so are the races that ghosts recorded. A ghost
// only replays where its truck went, and its falls end no run.
void Level::CatchFall(float x, float height) {
    if (m_trackFloorObject || m_trackFloorTop.empty() || height > TrackFloorHeight(x) + k_floorWarning) {
        return;
    }
    m_trackFloorObject = SceneObject::Create("TrackFloorParent", Ref<SceneObject>(&Owner()));
    m_trackFloorObject->SetTag(std::string(k_levelAssetTag));
    const Ref<SceneObject> floor = SceneObject::Create("TrackFloorDeathTrigger", m_trackFloorObject);
    floor->SetTag(std::string(k_deathTriggerTag));
    const Ref<PolygonCollider2D> area = floor->Add<PolygonCollider2D>();
    area->SetTrigger(true);
    std::vector<std::vector<Vec2>> blocks;
    for (std::size_t i = 0; i + 1 < m_trackFloorTop.size(); ++i) {
        const Vec2 a = m_trackFloorTop[i];
        const Vec2 b = m_trackFloorTop[i + 1];
        if (b.x - a.x > 0.01f) {
            const float bottom = std::min(a.y, b.y) - k_floorReach;
            blocks.push_back({a, {a.x, bottom}, {b.x, bottom}, b});
        }
    }
    area->SetPathCount(static_cast<int>(blocks.size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        area->SetPath(static_cast<int>(i), std::move(blocks[i]));
    }
}

void Level::LoadBackground() {
    ShaderGlobals::SetFloat("_BackgroundHeightOffset", 0.0f);
    float offset = GetBackgroundHeightOffset();
    bool raisedStart = false;
    if (const Ref<SceneObject> background = LoadPiece("Background")) {
        m_backgroundInstance = MakeInstance(*background);
        if (const Ref<BackgroundSettings> settings = m_backgroundInstance->Find<BackgroundSettings>()) {
            // A background with ground of its own stays put unless the course dips below that ground, and then
            // sinks at least its least depth.
            offset -= settings->m_groundLevel;
            offset = offset >= 0.0f ? 0.0f : std::min(offset, -settings->m_minOffset);
            raisedStart = settings->m_alwaysUseRaisedStart;
        }
        if (offset < 0.0f) {
            PlacePiece(*m_backgroundInstance, {0.0f, offset, 0.0f});
            ShaderGlobals::SetFloat("_BackgroundHeightOffset", offset);
        }
    }
    if (offset < 0.0f || raisedStart) {
        if (const Ref<SceneObject> startline = LoadPiece("Startline")) {
            m_startlineInstance = MakeInstance(*startline);
        }
    }
    if (const Ref<SceneObject> lighting = LoadPiece("Lighting")) {
        m_lightingInstance = MakeInstance(*lighting);
    }
}

void Level::UnloadSections() {
    const auto destroy = [](Ref<SceneObject>& object) {
        if (object) {
            object->DestroyNow();
        }
        object = {};
    };
    for (std::vector<Ref<SceneObject>>* pool :
         {&m_checkpointInstances, &m_ravineInstances, &m_sectionInstances, &m_sectionColliderInstances,
          &m_platformInstances, &m_loopSplitInstances}) {
        for (Ref<SceneObject>& object : *pool) {
            destroy(object);
        }
        pool->clear();
    }
    destroy(m_ravineTriggerObject);
    destroy(m_trackFloorObject);
    m_trackFloorTop.clear();
    destroy(m_backgroundInstance);
    destroy(m_startlineInstance);
    destroy(m_lightingInstance);
    UnloadSetPieces();
    m_ravineTriggers.clear();
    m_sectionColliders.clear();
    m_sectionMeshes.clear();
    m_tileSourceMesh.reset();
    m_checkPointDistances.clear();
    // Whatever else the build made goes by its tag: the pickups too, which the next build makes again.
    m_coins.clear();
    m_fuel.clear();
    for (const Ref<SceneObject>& object : SceneObject::FindTagged(k_levelAssetTag)) {
        if (object && object->IsInside(Owner()) && !object->IsAwaitingDestruction()) {
            object->DestroyNow();
        }
    }
    Resources::UnloadUnused();
}

void Level::UnloadAll() {
    UnloadSections();
    UnloadCoins();
    UnloadFuel();
    UnloadProps();
    m_rendering = false;
}

} // namespace Axle
