/*
 * Keeps a small set of pooled track pieces, coins and fuel cans around the player. UpdateTrack
 * drives it: it loads the pools when needed, finds the player's section, deals out pickups when
 * that section changes and hands each kind of piece to UpdateLevelSection. That method keeps a
 * window of three pieces; on a move of one section it re-lays the piece that fell out with
 * LayElement, and RotateElements restores the order. The shared rule is that a pool's order
 * follows the order of the sections in the window. A prebuilt track leaves the windows alone
 * except on a forced refresh.
 */
#include "Code/Game/Level/Level.h"
#include "Code/Game/Physics/CarCrushController.h"
#include "Code/Game/Physics/CoinObject.h"
#include "Code/Game/Physics/FuelObject.h"
#include "Code/Game/Physics/LoopSection.h"
#include "Engine/Base/Names.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>

// The windows that move the pooled pieces along with the player's truck, and the placing of coins and fuel cans.
namespace Axle {

namespace {

// A section stops being current once three quarters of it are passed. With one from x = 100 to
// 200, the next takes over at 175.
constexpr float k_currentSectionThreshold = 0.75f;
/// Activation windows move in steps of this many metres, so pieces switch at most once per step of travel.
constexpr float k_activationStep = 15.0f;
constexpr std::string_view k_levelAssetTag = "LevelAsset";
/// Metres behind and ahead of each truck's stepped place within which cars and a prebuilt track's props are on.
constexpr float k_playerBehind = 20.0f;
constexpr float k_playerAhead = 60.0f;
constexpr float k_opponentBehind = 20.0f;
constexpr float k_opponentAhead = 40.0f;

/// The kinds in the order their windows move each frame.
constexpr std::array<std::string_view, 11> k_windowKinds{"Dira",   "Checkpoint",    "CarCrushing",    "Ravine",
                                                         "Bridge", "BridgeCrumble", "BridgePlatform", "Drawbridge",
                                                         "Loop",   "LoopSplit",     "Booster"};

// With steps of 15, a position of 47 gives 45. The halves show the even rule: 37.5 is 2.5 steps
// and gives 30, while 52.5 is 3.5 steps and gives 60.
float Stepped(float x) {
    // nearbyint rounds halves to the even neighbour, as the windows expect.
    return std::nearbyint(x / k_activationStep) * k_activationStep;
}

/// Whether the given fraction of the section's length lies beyond the position. The stored ends give the length,
/// which saves building a profile for each section on every frame.
bool Reaches(const LevelSection& section, float position, float threshold) {
    // The test is strict, so a position exactly on the threshold already belongs to the next
    // section. For ends 100 and 200 and threshold 0.75, position 170 leaves 5 and passes, while
    // 175 leaves 0 and fails.
    return section.m_startPos.x + (section.m_endPos.x - section.m_startPos.x) * threshold - position > 0.0f;
}

} // namespace

// Takes the first section whose threshold point is still ahead, which relies on the sections being
// stored in order along x. Past the last threshold it stays on the last section; -1 means there
// are no sections.
int Level::GetCurrentSection(float position, float threshold) const {
    if (m_levelSections.empty()) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(m_levelSections.size()); ++i) {
        if (Reaches(m_levelSections[static_cast<std::size_t>(i)], position, threshold)) {
            return i;
        }
    }
    return static_cast<int>(m_levelSections.size()) - 1;
}

// The result is an index into the filter, not into m_levelSections. With filter {2, 5, 9} and the
// player on section 5 it returns 1, and the caller must look up filter[1] to get the section.
int Level::GetCurrentSection(float position, const std::vector<int>& filter, float threshold) const {
    if (filter.empty() || m_levelSections.empty()) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(filter.size()); ++i) {
        if (Reaches(m_levelSections[static_cast<std::size_t>(filter[static_cast<std::size_t>(i)])], position,
                    threshold)) {
            return i;
        }
    }
    return static_cast<int>(filter.size()) - 1;
}

// Loading happens on the first call that finds rendering wanted and sections present. Later calls
// only move what is loaded, so the pools are not rebuilt while m_rendering stays true.
void Level::UpdateTrack() {
    if (!m_render || m_levelSections.empty()) {
        if (m_rendering) {
            UnloadAll();
        }
        return;
    }
    if (!m_rendering) {
        // -1 tells UpdateLevelSection that nothing is laid yet, so it lays the whole window. A
        // centre left from an earlier load would make it shift pieces that are no longer there.
        for (int* previous : {&m_previousDiraSection, &m_previousCheckpointSection, &m_previousCarCrushingSection,
                              &m_previousRavineSection, &m_previousBridgeSection, &m_previousBridgeCrumbleSection,
                              &m_previousBridgePlatformSection, &m_previousDrawbridgeSection, &m_previousLoopSection,
                              &m_previousLoopSplitSection, &m_previousBoosterSection}) {
            *previous = -1;
        }
        UnloadSections();
        // On failure the partly loaded pieces are dropped and m_rendering stays false, so the next
        // call tries the whole load again.
        if (!LoadSections()) {
            UnloadSections();
            return;
        }
        UnloadCoins();
        UnloadFuel();
        UnloadProps();
        LoadCoins();
        LoadFuel();
        LoadProps();
        m_rendering = true;
    }

    m_currentSection = GetCurrentSection(m_playerPosition, k_currentSectionThreshold);
    // Pickups are dealt again only when the section changes. Dealing starts one section back, so
    // those just behind the player stay out; in section 0 this passes -1, which DealOut raises to
    // 0.
    if (m_currentSection != m_currentSectionLastFrame) {
        PositionCoins(m_currentSection - 1);
        PositionFuel(m_currentSection - 1);
    }
    m_currentSectionLastFrame = m_currentSection;

    // Entry i here must belong to the kind at index i of k_windowKinds, as the loop below pairs
    // them by index. A new kind needs an entry in both, a reset in the list above and a branch in
    // both LayElement and RotateElements.
    const std::array<std::pair<int*, const std::vector<int>*>, 11> windows{{
        {&m_previousDiraSection, &m_diraLevelSections},
        {&m_previousCheckpointSection, &m_checkpointLevelSections},
        {&m_previousCarCrushingSection, &m_carCrushingLevelSections},
        {&m_previousRavineSection, &m_ravineLevelSections},
        {&m_previousBridgeSection, &m_bridgeLevelSections},
        {&m_previousBridgeCrumbleSection, &m_bridgeCrumbleLevelSections},
        {&m_previousBridgePlatformSection, &m_bridgePlatformLevelSections},
        {&m_previousDrawbridgeSection, &m_drawbridgeLevelSections},
        {&m_previousLoopSection, &m_loopLevelSections},
        {&m_previousLoopSplitSection, &m_loopSplitLevelSections},
        {&m_previousBoosterSection, &m_boosterLevelSections},
    }};
    for (std::size_t kind = 0; kind < windows.size(); ++kind) {
        UpdateLevelSection(k_windowKinds[kind], *windows[kind].first, *windows[kind].second);
    }

    // The controllers get the exact positions on each update, while their activation further down
    // goes by the stepped ones.
    for (const Ref<CarCrushController>& car : m_carCrushingControllers) {
        car->SetPlayerPosition(m_playerPosition);
        car->SetOpponentPosition(m_opponentPosition);
    }

    const float player = Stepped(m_playerPosition);
    const float opponent = Stepped(m_opponentPosition);
    // Comparing floats for equality works here because Stepped gives the identical value for every
    // position within one step. For a player at 47, stepped to 45, the window runs from 25 to 105.
    if (player != m_playerPositionStepped || opponent != m_opponentPositionStepped) {
        m_playerPositionStepped = player;
        m_opponentPositionStepped = opponent;
        ActivateCarCrushingControllers(player - k_playerBehind, player + k_playerAhead, opponent - k_opponentBehind,
                                       opponent + k_opponentAhead);
        // UpdateLevelSection normally returns early on a prebuilt track and so does not reach
        // ActivateProps; the props are switched by distance here instead.
        if (m_preBuildTrack) {
            ActivatePropsPreBuild(player - k_playerBehind, player + k_playerAhead, opponent - k_opponentBehind,
                                  opponent + k_opponentAhead);
        }
    }
}

// Moves one kind's window to the player and stores its centre in `previous`. With three sections
// or fewer the pool covers them all and nothing has to move, so work is done only on a forced
// refresh.
void Level::UpdateLevelSection(std::string_view type, int& previous, const std::vector<int>& filter) {
    const int n = static_cast<int>(filter.size());
    if (std::ranges::find(k_windowKinds, type) == k_windowKinds.end() ||
        !((n > 3 && !m_preBuildTrack) || m_forceRefresh)) {
        return;
    }
    // Goes through two indexes: with filter {2, 5, 9}, entry 1 is section 5 of the level.
    const auto section = [&](int entry) -> const LevelSection& {
        return m_levelSections[static_cast<std::size_t>(filter[static_cast<std::size_t>(entry)])];
    };
    const int current = GetCurrentSection(m_playerPosition, filter, k_currentSectionThreshold);
    // The centre is held off both ends so that a neighbour exists on each side. With n = 6,
    // current 0 gives centre 1 (entries 0 to 2) and current 5 gives centre 4 (entries 3 to 5). The
    // inner max keeps the upper bound at 1 or more for short filters.
    const int centre = current < 1 ? 1 : std::min(current, std::max(n - 2, 1));
    bool laid = true;
    // A first lay, a jump of more than one entry or a forced refresh leaves no piece that can be
    // kept, so everything is laid anew.
    if (previous == -1 || centre > previous + 1 || centre < previous - 1 || m_forceRefresh) {
        if (m_preBuildTrack) {
            // A prebuilt track holds a piece per section: each goes back on its own section.
            for (int j = 0; j < n; ++j) {
                LayElement(type, j, section(j));
            }
        } else {
            // The min guards a forced refresh with fewer than three entries: with n = 2 the centre
            // is 1 and only entries 0 and 1 are read.
            for (int j = 0; j < std::min(n, 3); ++j) {
                LayElement(type, j, section(centre - 1 + j));
            }
        }
    } else if (previous == centre - 1) {
        // One entry forward: going from centre 4 to 5, the pieces stand on 3, 4 and 5. Element 0
        // moves from 3 to 6, and the rotation then makes the order 4, 5, 6. Laying must come
        // first, since after the rotation index 0 is another piece.
        LayElement(type, 0, section(centre + 1));
        RotateElements(type, 1);
    } else if (previous == centre + 1) {
        // One entry back, the mirror case: from centre 5 to 4 the pieces stand on 4, 5 and 6,
        // element 2 moves from 6 to 3, and the rotation gives 3, 4, 5.
        LayElement(type, 2, section(centre - 1));
        RotateElements(type, -1);
    } else {
        // The centre has not moved, so the follow-up work below is skipped too.
        laid = false;
    }
    // This waits until the pieces are laid and rotated, so the controllers are updated against the
    // final order.
    if (laid && type == "CarCrushing") {
        UpdateCarCrushingControllers();
    }
    if (laid && type == "Dira" && n > 0) {
        // ActivateProps gets section indexes of the level, hence the lookup through the filter.
        // Both ends are clamped because the centre is 1 even when the filter holds a single entry.
        ActivateProps(filter[static_cast<std::size_t>(std::max(centre - 1, 0))],
                      filter[static_cast<std::size_t>(std::min(centre + 1, n - 1))], false);
    }
    previous = centre;
}

// Puts one pool element on a section. `element` counts sections within the window, not objects: a
// ravine element, for instance, is two objects.
void Level::LayElement(std::string_view type, int element, const LevelSection& section) {
    const auto place = [&](const std::vector<Ref<SceneObject>>& pool) {
        if (element < static_cast<int>(pool.size())) {
            PlacePiece(*pool[static_cast<std::size_t>(element)], section.m_startPos);
        }
    };
    if (type == "Dira") {
        LayTile(element, section);
    } else if (type == "Checkpoint") {
        place(m_checkpointInstances);
    } else if (type == "Ravine") {
        LayRavine(element, section);
    } else if (type == "CarCrushing") {
        LayCarCrushing(element, section);
    } else if (type == "Bridge") {
        // Each lane has its own bridge pool, and both are laid on the same section so that the two
        // trucks meet the same track.
        PositionRopeBridge(m_bridgeSectionsPlayer, element, section, k_playerLane);
        PositionRopeBridge(m_bridgeSectionsOpponent, element, section, k_opponentLane);
    } else if (type == "BridgeCrumble") {
        PositionCrumbleBridge(m_crumbleSectionsPlayer, element, section, k_playerLane);
        PositionCrumbleBridge(m_crumbleSectionsOpponent, element, section, k_opponentLane);
    } else if (type == "BridgePlatform") {
        if (element < static_cast<int>(m_platformInstances.size())) {
            PositionBridgePlatform(*m_platformInstances[static_cast<std::size_t>(element)], section);
        }
    } else if (type == "Drawbridge") {
        LayDrawbridge(element, section);
    } else if (type == "Loop") {
        LayLoop(element, section);
    } else if (type == "LoopSplit") {
        place(m_loopSplitInstances);
        if (element < static_cast<int>(m_loopSplitComponents.size())) {
            // An entry may be empty, so it is tested before use. The loop's ends are the section's
            // start plus the two offsets in m_loopSplitReach.
            if (const Ref<LoopSection>& loop = m_loopSplitComponents[static_cast<std::size_t>(element)]) {
                loop->SetStartPos(section.m_startPos + m_loopSplitReach.first);
                loop->SetEndPos(section.m_startPos + m_loopSplitReach.second);
            }
        }
    } else if (type == "Booster") {
        LayBooster(element, section);
    }
}

// Arrays that describe the same element must turn by the same number of sections, or an index
// would pair one section's object with another's collider, trigger or component. A shift of 1
// follows a move forward and -1 a move back.
void Level::RotateElements(std::string_view type, int shift) {
    if (type == "Dira") {
        m_sectionMeshes = ReorderArray(m_sectionMeshes, shift);
        m_sectionColliders = ReorderArray(m_sectionColliders, shift);
        // Each tile object keeps its own mesh, so the objects follow the meshes they draw.
        m_sectionInstances = ReorderArray(m_sectionInstances, shift);
        m_sectionColliderInstances = ReorderArray(m_sectionColliderInstances, shift);
    } else if (type == "Checkpoint") {
        m_checkpointInstances = ReorderArray(m_checkpointInstances, shift);
    } else if (type == "Ravine") {
        // Two ravine objects belong to one trigger, so moving by one section moves the objects by
        // two places and the triggers by one.
        m_ravineInstances = ReorderArray(m_ravineInstances, shift * 2);
        m_ravineTriggers = ReorderArray(m_ravineTriggers, shift);
    } else if (type == "CarCrushing") {
        m_carCrushingInstances = ReorderArray(m_carCrushingInstances, shift);
        m_carCrushingSections = ReorderArray(m_carCrushingSections, shift);
    } else if (type == "Bridge") {
        // The bridge pools hold m_bridgeSectionPoolSize entries per element, so the shift is
        // scaled to move whole bridges.
        m_bridgeSectionsPlayer = ReorderArray(m_bridgeSectionsPlayer, shift * m_bridgeSectionPoolSize);
        m_bridgeSectionsOpponent = ReorderArray(m_bridgeSectionsOpponent, shift * m_bridgeSectionPoolSize);
    } else if (type == "BridgeCrumble") {
        m_crumbleSectionsPlayer = ReorderArray(m_crumbleSectionsPlayer, shift * m_bridgeCrumblePoolSize);
        m_crumbleSectionsOpponent = ReorderArray(m_crumbleSectionsOpponent, shift * m_bridgeCrumblePoolSize);
    } else if (type == "BridgePlatform") {
        m_platformInstances = ReorderArray(m_platformInstances, shift);
    } else if (type == "Drawbridge") {
        m_drawbridgeInstances = ReorderArray(m_drawbridgeInstances, shift);
        m_drawbridgesPlayer = ReorderArray(m_drawbridgesPlayer, shift);
        m_drawbridgesOpponent = ReorderArray(m_drawbridgesOpponent, shift);
        m_drawbridgeTriggersPlayer = ReorderArray(m_drawbridgeTriggersPlayer, shift);
        m_drawbridgeTriggersOpponent = ReorderArray(m_drawbridgeTriggersOpponent, shift);
    } else if (type == "Loop") {
        m_loopInstances = ReorderArray(m_loopInstances, shift);
        m_loopComponents = ReorderArray(m_loopComponents, shift);
        // Runs after both arrays have turned, so that it works from the new order.
        RefreshLoopLanes();
    } else if (type == "LoopSplit") {
        m_loopSplitInstances = ReorderArray(m_loopSplitInstances, shift);
        m_loopSplitComponents = ReorderArray(m_loopSplitComponents, shift);
        RefreshLoopLanes();
    } else if (type == "Booster") {
        m_boosterInstances = ReorderArray(m_boosterInstances, shift);
        m_boosterSections = ReorderArray(m_boosterSections, shift);
    }
}

void Level::LayTile(int element, const LevelSection& section) {
    if (element >= static_cast<int>(m_sectionMeshes.size()) || !m_tileSourceMesh) {
        return;
    }
    // The pooled mesh is reused: it is prepared from the shared source tile first and then bent to
    // the section. The collision is generated from the section, not from the mesh.
    Mesh& mesh = *m_sectionMeshes[static_cast<std::size_t>(element)];
    PrepareMesh(mesh, *m_tileSourceMesh, section);
    DeformMesh(mesh, section, section.m_startPos);
    GenerateCollision(m_sectionColliders[static_cast<std::size_t>(element)].Get(), section);
}

void Level::LayRavine(int element, const LevelSection& section) {
    // Element 2 uses objects 4 and 5: the first goes to the section's start and the second to its
    // end. The check on pair + 1 makes sure both exist.
    const auto pair = static_cast<std::size_t>(element) * 2;
    if (pair + 1 >= m_ravineInstances.size()) {
        return;
    }
    PlacePiece(*m_ravineInstances[pair], section.m_startPos);
    PlacePiece(*m_ravineInstances[pair + 1], section.m_endPos);
    if (static_cast<std::size_t>(element) < m_ravineTriggers.size()) {
        GenerateCollision(m_ravineTriggers[static_cast<std::size_t>(element)].Get(), section);
    }
}

namespace {

/// Hands the pool's objects in turn to the placements not yet collected, from the first section on; `place` sets
/// each one up. Objects left over stay hidden.
template <class Item, class Placement, class Place>
void DealOut(std::vector<Ref<Item>>& pool, std::vector<LevelSection>& sections, int firstSection,
             std::vector<Placement> LevelSection::* placements, const Place& place) {
    // Hiding all of them first means that an object which gets no placement this time does not
    // linger at its old place.
    for (const Ref<Item>& item : pool) {
        item->Owner().SetActive(false);
    }
    std::size_t next = 0;
    for (int i = std::max(firstSection, 0); i < static_cast<int>(sections.size()) && next < pool.size(); ++i) {
        LevelSection& section = sections[static_cast<std::size_t>(i)];
        for (Placement& placement : section.*placements) {
            // Collected placements use up no object. With a pool of 3, two open placements in the
            // first section and four in the next, the next section gets one and the dealing ends.
            if (placement.m_collected) {
                continue;
            }
            Item& item = *pool[next];
            // The object is set up before it is switched on, so it does not become active at its
            // previous place.
            place(item, i, section, placement);
            item.Owner().SetActive(true);
            if (++next == pool.size()) {
                return;
            }
        }
    }
}

} // namespace

// Offsets are given in the coordinates of the section's curve, so the curve's first point (t0, h0)
// is subtracted. With start.x = 100, offset.x = 12, t0 = 2 and no player offset, x is 110.
Vec3 Level::PickupPosition(const LevelSection& section, Vec3 offset, bool followsGround) const {
    const ProfileEnds ends = ProfileEnds::Of(section.DiraCurve());
    const Vec3 start = section.m_startPos;
    Vec3 at{start.x + offset.x + m_playerOffset.x - ends.t0, start.y + offset.y + m_playerOffset.y - ends.h0,
            start.z + offset.z + m_playerOffset.z};
    if (followsGround) {
        // The noise is sampled at the finished x, so x has to be worked out before the height is
        // corrected.
        at.y += CalculateNoise(at.x, start.x, section.m_endPos.x, NoiseAmplitude(section));
    }
    return at;
}

void Level::PositionCoins(int firstSection) {
    DealOut(m_coins, m_levelSections, firstSection, &LevelSection::m_coins,
            [this](CoinObject& coin, int index, const LevelSection& section, LevelSection::Coin& placement) {
                // A coin over a prop stays where it was placed, clear of the ground's noise below.
                const bool onProp = placement.m_lockToProp && HasProp(index, placement.m_propToLockTo);
                // A coin locked to a prop that its section does not have falls back to following
                // the ground.
                coin.GetTransform().SetPosition(PickupPosition(section, placement.m_position, !onProp));
                coin.SetValue(placement.m_value);
                coin.ResetCoin();
                // The pointer is to the entry in m_levelSections itself, not to a copy made here;
                // that is why the placement is taken by reference all the way from DealOut.
                coin.SetCoin(&placement);
            });
}

void Level::PositionFuel(int firstSection) {
    DealOut(m_fuel, m_levelSections, firstSection, &LevelSection::m_fuel,
            [this](FuelObject& can, int, const LevelSection& section, LevelSection::Fuel& placement) {
                can.GetTransform().SetPosition(PickupPosition(section, placement.m_position, true));
                can.SetFuel(&placement);
            });
}

// A negative id means no prop. The section must be zero or more, which DealOut's loop keeps to.
bool Level::HasProp(int section, int propId) const {
    if (propId < 0 || section >= static_cast<int>(m_levelSections.size())) {
        return false;
    }
    const std::vector<LevelSection::Prop>& props = m_levelSections[static_cast<std::size_t>(section)].m_props;
    return std::ranges::any_of(props, [propId](const LevelSection::Prop& prop) { return prop.m_propID == propId; });
}

namespace {

/// Instances of a pickup template at the origin, inactive, under the level; empty when the template is missing.
template <class T>
std::vector<Ref<T>> MakePickupPool(SceneObject& level, const std::string& name, int count, std::string_view noScript) {
    std::vector<Ref<T>> pool;
    const Ref<SceneObject> pickup = Resources::LoadTemplate(name);
    if (!pickup) {
        return pool;
    }
    // The template is checked once before any instance is made, so a template without the script
    // yields a warning and an empty pool, which DealOut handles by placing nothing.
    if (!pickup->Find<T>()) {
        WexelCore::LogWarning(noScript);
        return pool;
    }
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> instance = pickup->Instantiate(Vec3(0.0f), k_noRotation, Ref<SceneObject>(&level));
        instance->SetTag(std::string(k_levelAssetTag));
        instance->SetActive(false);
        // The pool keeps the component rather than the object; DealOut and DestroyPool get back to
        // the object through Owner().
        pool.push_back(instance->Find<T>());
    }
    return pool;
}

// Empty entries are skipped. The list is cleared afterwards so that no reference to a destroyed
// object stays in the pool.
template <class T>
void DestroyPool(std::vector<Ref<T>>& pool) {
    for (const Ref<T>& item : pool) {
        if (item) {
            item->Owner().DestroyNow();
        }
    }
    pool.clear();
}

} // namespace

void Level::LoadCoins() {
    // The type is part of the template's name: with m_coinType "A" the template is "CoinA".
    m_coins = MakePickupPool<CoinObject>(Owner(), "Coin" + m_coinType, m_coinPoolSize,
                                         "Coin object does not have a CoinObject script attached.");
}

void Level::LoadFuel() {
    m_fuel = MakePickupPool<FuelObject>(Owner(), "Fuel" + m_fuelType, m_fuelPoolSize,
                                        "Fuel object does not have a FuelObject script attached.");
}

void Level::UnloadCoins() {
    DestroyPool(m_coins);
}

void Level::UnloadFuel() {
    DestroyPool(m_fuel);
}

} // namespace Axle
