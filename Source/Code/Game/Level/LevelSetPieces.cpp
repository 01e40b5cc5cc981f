/*
 * Builds the pools of set pieces for a level and lays them on its sections. A load method fetches
 * the environment's template, checks its components, makes a pool sized by PoolSize and, where
 * LaysAtLoad agrees, lays the pieces at once through the Lay and Position methods. A piece's index
 * is its place in the list of sections of its kind, and that list in turn gives the index into
 * m_levelSections. The per-truck updates then pass the truck's type or force scale to the pooled
 * pieces. RelaySetPieces puts the pieces back for another run, and UnloadSetPieces destroys the
 * pools and drops the references into them.
 */
#include "Code/Game/Level/Level.h"
#include "Code/Game/Physics/BoosterSection.h"
#include "Code/Game/Physics/BridgeSections.h"
#include "Code/Game/Physics/CarCrushController.h"
#include "Code/Game/Physics/CrumbleBridgeSection.h"
#include "Code/Game/Physics/DrawBridgeSection.h"
#include "Code/Game/Physics/LoopSection.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/Truck/Truck.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>

// The set pieces that the level builds from the environment's templates besides ground and ravines: rope, crumbling
// and draw bridges, loops, boosters and car-crushing pieces; how each is laid on its section and what the trucks'
// types change in them.
namespace Axle {

namespace {

constexpr std::string_view k_levelAssetTag = "LevelAsset";
/// The shortest spans, metres, that a rope and a crumbling bridge are laid over.
constexpr float k_shortestRopeSpan = 5.0f;
constexpr float k_shortestCrumbleSpan = 2.0f;
/// A crumbling row starts this far in from the bridge's start, with planks this wide and this much trimmed.
constexpr float k_crumbleInset = 0.7f;
constexpr float k_crumblePlank = 1.2f;
constexpr float k_crumbleTrim = 0.2f;
/// Rope planks sit this far from each other's middles at a taut spacing; the end anchors this far beyond the rims.
constexpr float k_ropeHalfPlank = 0.5f;

// Sets the layer on the object and, by recursion, on everything beneath it. A child left out would
// keep the template's layer, and the planks of the two lanes are told apart by layer alone once
// they share a template.
void SetLayerBelow(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.ChildSpan()) {
        SetLayerBelow(*child, layer);
    }
}

// Gives the largest distance allowed between neighbouring plank middles, so a smaller value lays
// more planks on the same span. For a span of 15 PositionRopeBridge puts 13 planks between the two
// end planks at 1.0, 14 at 0.95 (Slack) and 15 at 0.9 (Droopy).
float RopeSpacing(LevelSection::BridgeType type) {
    switch (type) {
    case LevelSection::BridgeType::Slack: return 0.95f;
    case LevelSection::BridgeType::Droopy: return 0.9f;
    default: return 1.0f;
    }
}

template <class T>
void Rotate(std::vector<T>& array, int shift) {
    if (!array.empty()) {
        array = Level::ReorderArray(array, shift);
    }
}

// A plank that is not live becomes a kinematic body without hinge, collider or renderer: an unseen
// fixed point that its neighbour's hinge can hold on to. Switching it live again undoes all four,
// which matters because a plank may be the end anchor of one bridge and an ordinary plank of the
// next.
void SetPlankLive(RopeBridgeSection& plank, bool live) {
    plank.Body()->SetKinematic(!live);
    for (Component* part :
         {static_cast<Component*>(plank.Hinge().Get()), static_cast<Component*>(plank.Collider().Get()),
          static_cast<Component*>(plank.Renderer().Get())}) {
        if (part) {
            part->SetEnabled(live);
        }
    }
}

} // namespace

// Returns true when the level has no such sections, since there is nothing to load, and false only
// when the template is absent or lacks its script. The template is checked before the pool is
// made, so later code uses the instances' CarCrushingSection without a check.
bool Level::LoadCarCrushing() {
    const int count = static_cast<int>(m_carCrushingLevelSections.size());
    if (count == 0) {
        return true;
    }
    const Ref<SceneObject> piece = LoadPiece("CarCrushing");
    if (!piece) {
        WexelCore::LogWarning("No car crushing tile found with name " + EnvironmentName() + "CarCrushing.");
        return false;
    }
    if (!piece->Find<CarCrushingSection>()) {
        WexelCore::LogWarning("No CarCrushingSection script found on " + piece->Name());
        return false;
    }
    for (int i = 0; i < PoolSize(count); ++i) {
        const Ref<SceneObject> instance = MakeInstance(*piece);
        // Stays off until LayCarCrushing has given it a configuration and a place.
        instance->SetActive(false);
        m_carCrushingInstances.push_back(instance);
        m_carCrushingSections.push_back(instance->Find<CarCrushingSection>());
    }
    m_carCrushingControllers.clear();
    if (LaysAtLoad(count)) {
        for (int i = 0; i < count; ++i) {
            // Two indices are at work: i picks the pooled piece, and the list entry says which
            // level section it belongs to. With a list of {4, 9}, piece 1 is laid on
            // m_levelSections[9].
            LayCarCrushing(i, m_levelSections[static_cast<std::size_t>(m_carCrushingLevelSections[i])]);
        }
        // Gathers the cars after the pieces have been configured. When nothing is laid at load the
        // list stays empty here, and UpdateCarCrushingControllers has to run later to fill it.
        UpdateCarCrushingControllers();
    }
    return true;
}

// Makes one flat list of planks for each lane, cut into rows of m_bridgeSectionPoolSize, one row
// to a bridge. The planks of a row are hinged together here once; laying a bridge afterwards only
// moves them and switches them on or off. A missing or incomplete template is logged and leaves
// both lanes empty, which PositionRopeBridge accepts.
void Level::LoadRopeBridges() {
    const int count = static_cast<int>(m_bridgeLevelSections.size());
    if (count == 0) {
        return;
    }
    const std::string environment = EnvironmentName();
    const Ref<SceneObject> piece = LoadPiece("BridgeSection");
    if (!piece) {
        WexelCore::LogWarning("No bridge section found with name " + environment + "BridgeSection.");
        return;
    }
    if (!piece->Find<RopeBridgeSection>() || !piece->Find<RigidBody2D>() || !piece->Find<Collider2D>() ||
        !piece->Find<HingeJoint2D>() || !piece->FindInChildren<MeshRenderer>(Inactive::Include)) {
        WexelCore::LogWarning("Bridge section with name " + environment +
                              "BridgeSection requires a Rigidbody2D and a HingeJoint2D.");
        return;
    }
    // All planks hang under this parent, so UnloadSetPieces destroys the parent rather than going
    // through the planks.
    m_bridgeSectionParent = SceneObject::Create("BridgeSectionParent", Ref<SceneObject>(&Owner()));
    m_bridgeSectionParent->SetTag(std::string(k_levelAssetTag));
    const int rows = m_bridgeSectionPoolSize;
    // A layer name that is not found falls back to layer 0.
    const int playerOnly = Layers::Find("Player Only").value_or(0);
    const int opponentOnly = Layers::Find("Opponent Only").value_or(0);
    // Each pass adds one plank to either lane, so the two lists stay equally long. With rows of 20
    // and a pool of 2 bridges, each lane gets 40 planks and row 1 starts at index 20, the
    // arithmetic that PositionRopeBridge repeats.
    for (int j = 0; j < rows * PoolSize(count); ++j) {
        for (const bool player : {true, false}) {
            const Ref<SceneObject> plank = piece->Instantiate(Vec3(0.0f), k_noRotation, m_bridgeSectionParent);
            plank->SetTag(std::string(k_levelAssetTag));
            SetLayerBelow(*plank, player ? playerOnly : opponentOnly);
            plank->SetActive(false);
            std::vector<Ref<RopeBridgeSection>>& lane = player ? m_bridgeSectionsPlayer : m_bridgeSectionsOpponent;
            lane.push_back(plank->Find<RopeBridgeSection>());
        }
    }
    for (std::vector<Ref<RopeBridgeSection>>* lane : {&m_bridgeSectionsPlayer, &m_bridgeSectionsOpponent}) {
        for (int j = 0; j < static_cast<int>(lane->size()); ++j) {
            SceneObject& plank = (*lane)[static_cast<std::size_t>(j)]->Owner();
            // The first plank of a row is not joined to the plank before it, because that one ends
            // another bridge's row.
            if (j % rows == 0) {
                // The fixed start of a row, which holds the chain by its hinge.
                plank.Find<RigidBody2D>()->SetKinematic(true);
                plank.Find<Collider2D>()->SetEnabled(false);
                plank.FindInChildren<MeshRenderer>(Inactive::Include)->SetEnabled(false);
            } else {
                // The hinge sits on the earlier plank and points at the later one, so the chain is
                // held from its start. With rows of 20, plank 0 holds 1, 1 holds 2 and so on up to
                // 19, whose hinge is given no body here.
                SceneObject& before = (*lane)[static_cast<std::size_t>(j) - 1]->Owner();
                before.Find<HingeJoint2D>()->SetConnectedBody(plank.Find<RigidBody2D>());
            }
        }
    }
    if (LaysAtLoad(count)) {
        for (int i = 0; i < count; ++i) {
            const LevelSection& section = m_levelSections[static_cast<std::size_t>(m_bridgeLevelSections[i])];
            PositionRopeBridge(m_bridgeSectionsPlayer, i, section, k_playerLane);
            PositionRopeBridge(m_bridgeSectionsOpponent, i, section, k_opponentLane);
        }
    }
}

// Works like the rope bridges, with a flat list for each lane in rows of m_bridgeCrumblePoolSize,
// but the planks are not joined to one another. Failures are logged and leave the lanes empty.
void Level::LoadCrumbleBridges() {
    const int count = static_cast<int>(m_bridgeCrumbleLevelSections.size());
    if (count > 0) {
        const std::string environment = EnvironmentName();
        const Ref<SceneObject> piece = LoadPiece("BridgeCrumble");
        if (!piece) {
            WexelCore::LogWarning("No crumble section found with name " + environment + "BridgeCrumble.");
        } else if (!piece->Find<CrumbleBridgeSection>() || !piece->Find<RigidBody2D>() || !piece->Find<Collider2D>()) {
            WexelCore::LogWarning("Crumble section with name " + environment +
                                  "BridgeCrumble is missing one or more required components.");
        } else {
            m_bridgeCrumbleParent = SceneObject::Create("BridgeCrumbleSectionParent", Ref<SceneObject>(&Owner()));
            m_bridgeCrumbleParent->SetTag(std::string(k_levelAssetTag));
            const int playerOnly = Layers::Find("Player Only").value_or(0);
            const int opponentOnly = Layers::Find("Opponent Only").value_or(0);
            for (int j = 0; j < m_bridgeCrumblePoolSize * PoolSize(count); ++j) {
                for (const bool player : {true, false}) {
                    const Ref<SceneObject> plank = piece->Instantiate(Vec3(0.0f), k_noRotation, m_bridgeCrumbleParent);
                    plank->SetTag(std::string(k_levelAssetTag));
                    SetLayerBelow(*plank, player ? playerOnly : opponentOnly);
                    plank->SetActive(false);
                    (player ? m_crumbleSectionsPlayer : m_crumbleSectionsOpponent)
                        .push_back(plank->Find<CrumbleBridgeSection>());
                }
            }
            if (LaysAtLoad(count)) {
                for (int i = 0; i < count; ++i) {
                    const LevelSection& section =
                        m_levelSections[static_cast<std::size_t>(m_bridgeCrumbleLevelSections[i])];
                    PositionCrumbleBridge(m_crumbleSectionsPlayer, i, section, k_playerLane);
                    PositionCrumbleBridge(m_crumbleSectionsOpponent, i, section, k_opponentLane);
                }
            }
        }
    }
    // Runs on every path; with empty lanes it has no planks to change.
    UpdatePerTruckCrumbleValues();
}

// One instance carries the bridges of both lanes. The two bridge lists and the two trigger lists
// are filled together, so one index finds a bridge and its trigger in either lane.
bool Level::LoadDrawbridges() {
    const int count = static_cast<int>(m_drawbridgeLevelSections.size());
    if (count == 0) {
        return true;
    }
    const Ref<SceneObject> piece = LoadPiece("Drawbridge");
    if (!piece) {
        WexelCore::LogWarning("No drawbridge found with name " + EnvironmentName() + "Drawbridge.");
        return false;
    }
    for (int i = 0; i < PoolSize(count); ++i) {
        const Ref<SceneObject> instance = MakeInstance(*piece);
        m_drawbridgeInstances.push_back(instance);
        Ref<DrawBridgeSection> player;
        Ref<DrawBridgeSection> opponent;
        for (const Ref<DrawBridgeSection>& bridge : instance->FindAllInChildren<DrawBridgeSection>()) {
            // The lane is read from the layer's name, so a drawbridge template must keep
            // \"Player\" or \"Opponent\" in the layer names of its two bridges. Should several
            // bridges match the same word, the last one found is used.
            const std::string& layer = Layers::Name(bridge->Owner().Layer());
            if (layer.find("Player") != std::string::npos) {
                player = bridge;
            } else if (layer.find("Opponent") != std::string::npos) {
                opponent = bridge;
            }
        }
        if (!player || !opponent) {
            WexelCore::LogWarning("One or both drawbridge objects are missing a DrawBridgeSection script.");
            return false;
        }
        m_drawbridgesPlayer.push_back(player);
        m_drawbridgesOpponent.push_back(opponent);
        m_drawbridgeTriggersPlayer.push_back(player->Owner().Find<EdgeCollider2D>());
        m_drawbridgeTriggersOpponent.push_back(opponent->Owner().Find<EdgeCollider2D>());
    }
    if (LaysAtLoad(count)) {
        for (int i = 0; i < count; ++i) {
            LayDrawbridge(i, m_levelSections[static_cast<std::size_t>(m_drawbridgeLevelSections[i])]);
        }
    }
    // Comes after the pool is filled, because it goes through the bridge lists and would otherwise
    // find nothing to set.
    UpdatePerTruckDrawbridgeValues();
    return true;
}

bool Level::LoadLoops() {
    const int count = static_cast<int>(m_loopLevelSections.size());
    if (count == 0) {
        return true;
    }
    const Ref<SceneObject> piece = LoadPiece("Loop");
    if (!piece) {
        WexelCore::LogWarning("No loop found with name " + EnvironmentName() + "Loop.");
        return false;
    }
    if (!piece->Find<LoopSection>()) {
        WexelCore::LogWarning("No LoopSection script found on " + piece->Name());
        return false;
    }
    for (int i = 0; i < PoolSize(count); ++i) {
        const Ref<SceneObject> instance = MakeInstance(*piece);
        m_loopInstances.push_back(instance);
        m_loopComponents.push_back(instance->Find<LoopSection>());
    }
    if (LaysAtLoad(count)) {
        for (int i = 0; i < count; ++i) {
            LayLoop(i, m_levelSections[static_cast<std::size_t>(m_loopLevelSections[i])]);
        }
    }
    // Must follow the filling of m_loopComponents, from which it builds the list that the lanes
    // use.
    RefreshLoopLanes();
    return true;
}

bool Level::LoadBoosters() {
    const int count = static_cast<int>(m_boosterLevelSections.size());
    if (count == 0) {
        return true;
    }
    const Ref<SceneObject> piece = LoadPiece("Booster");
    if (!piece) {
        WexelCore::LogWarning("No booster found with name " + EnvironmentName() + "Booster.");
        return false;
    }
    if (!piece->Find<BoosterSection>()) {
        WexelCore::LogWarning("No BoosterSection script found on " + piece->Name());
        return false;
    }
    for (int i = 0; i < PoolSize(count); ++i) {
        const Ref<SceneObject> instance = MakeInstance(*piece);
        m_boosterInstances.push_back(instance);
        m_boosterSections.push_back(instance->Find<BoosterSection>());
    }
    if (LaysAtLoad(count)) {
        for (int i = 0; i < count; ++i) {
            LayBooster(i, m_levelSections[static_cast<std::size_t>(m_boosterLevelSections[i])]);
        }
    }
    UpdatePerTruckBoosterValues();
    return true;
}

// Needs m_loopSplitInstances to be filled beforehand; without instances, a template or its
// LoopSection it does nothing. It adds to m_loopSplitComponents but leaves m_loopSections alone,
// so RefreshLoopLanes must run afterwards for the lanes to take in the split loops.
void Level::LoadLoopSplitLanes() {
    // A split loop is too short for the lanes' margins at its ends, so its piece says how far its lanes reach.
    const Ref<SceneObject> piece = m_loopSplitInstances.empty() ? Ref<SceneObject>() : LoadPiece("LoopSplit");
    const Ref<LoopSection> authored = piece ? piece->Find<LoopSection>() : Ref<LoopSection>();
    if (!authored) {
        return;
    }
    // The reach is taken from the template, not from a level section as LayLoop does for whole
    // loops.
    m_loopSplitReach = {authored->StartPos(), authored->EndPos()};
    for (int i = 0; i < static_cast<int>(m_loopSplitInstances.size()); ++i) {
        m_loopSplitComponents.push_back(m_loopSplitInstances[static_cast<std::size_t>(i)]->Find<LoopSection>());
        if (LaysAtLoad(static_cast<int>(m_loopSplitLevelSections.size()))) {
            LayElement("LoopSplit", i, m_levelSections[static_cast<std::size_t>(m_loopSplitLevelSections[i])]);
        }
    }
}

void Level::RefreshLoopLanes() {
    // Split loops carry the same two collider sets as a loop, so the lanes shift through both kinds.
    m_loopSections.clear();
    for (const std::vector<Ref<LoopSection>>* loops : {&m_loopComponents, &m_loopSplitComponents}) {
        for (const Ref<LoopSection>& loop : *loops) {
            // An instance without a LoopSection leaves a null entry in its component list, which
            // keeps the indices in step with the instances. Such entries are left out here.
            if (loop) {
                m_loopSections.push_back(loop.Get());
            }
        }
    }
}

// Destroys the objects first and then clears the lists that refer to their components, so that no
// stale entry is left for the next load. Empty references and pools are accepted, so it may also
// run when little or nothing was loaded. Of the split loops only the component references are
// dropped here, not their objects.
void Level::UnloadSetPieces() {
    for (std::vector<Ref<SceneObject>>* pool :
         {&m_carCrushingInstances, &m_drawbridgeInstances, &m_loopInstances, &m_boosterInstances}) {
        for (Ref<SceneObject>& object : *pool) {
            if (object) {
                object->DestroyNow();
            }
        }
        pool->clear();
    }
    for (Ref<SceneObject>* parent : {&m_bridgeSectionParent, &m_bridgeCrumbleParent}) {
        // Takes the planks of both lanes along, since they are children of these parents.
        if (*parent) {
            (*parent)->DestroyNow();
        }
        *parent = {};
    }
    m_carCrushingSections.clear();
    m_carCrushingControllers.clear();
    m_bridgeSectionsPlayer.clear();
    m_bridgeSectionsOpponent.clear();
    m_crumbleSectionsPlayer.clear();
    m_crumbleSectionsOpponent.clear();
    m_drawbridgesPlayer.clear();
    m_drawbridgesOpponent.clear();
    m_drawbridgeTriggersPlayer.clear();
    m_drawbridgeTriggersOpponent.clear();
    m_loopComponents.clear();
    m_loopSplitComponents.clear();
    m_loopSections.clear();
    m_boosterSections.clear();
}

// Laying one element on a section.

void Level::LayCarCrushing(int element, const LevelSection& section) {
    // An element beyond the pool is ignored, so a caller may go through all sections even when the
    // pool is smaller.
    if (element >= static_cast<int>(m_carCrushingInstances.size())) {
        return;
    }
    SceneObject& piece = *m_carCrushingInstances[static_cast<std::size_t>(element)];
    // The piece is configured and moved while off and switched on last, so that it wakes with its
    // new configuration already at its new place.
    piece.SetActive(false);
    m_carCrushingSections[static_cast<std::size_t>(element)]->SetConfiguration(section.m_configID);
    PlacePiece(piece, section.m_startPos);
    piece.SetActive(true);
}

void Level::LayDrawbridge(int element, const LevelSection& section) {
    const auto index = static_cast<std::size_t>(element);
    // The cast turns a negative element into a huge index, so this one test also turns away -1.
    // LayLoop and LayBooster rely on the same.
    if (index >= m_drawbridgeInstances.size()) {
        return;
    }
    // The values go in before the piece is switched off and on below, because that restart is when
    // the bridges take them up.
    SetDrawbridgeValues(*m_drawbridgesPlayer[index], section);
    SetDrawbridgeValues(*m_drawbridgesOpponent[index], section);
    SceneObject& piece = *m_drawbridgeInstances[index];
    // Off, moved and on again: both bridges start from their start state with the new values, and their bodies
    // take hold where the piece now stands.
    piece.SetActive(false);
    PlacePiece(piece, section.m_startPos);
    piece.SetActive(true);
    // The trigger edges follow the section's own shape, so they are made anew for both lanes each
    // time the piece is laid.
    GenerateCollision(m_drawbridgeTriggersPlayer[index].Get(), section);
    GenerateCollision(m_drawbridgeTriggersOpponent[index].Get(), section);
}

void Level::LayLoop(int element, const LevelSection& section) {
    const auto index = static_cast<std::size_t>(element);
    if (index >= m_loopInstances.size()) {
        return;
    }
    PlacePiece(*m_loopInstances[index], section.m_startPos);
    // The loop keeps its own copy of where the section starts and ends, apart from its transform.
    // Both must be set at each laying, or a reused loop would still report the section it stood on
    // before.
    m_loopComponents[index]->SetStartPos(section.m_startPos);
    m_loopComponents[index]->SetEndPos(section.m_endPos);
}

void Level::LayBooster(int element, const LevelSection& section) {
    const auto index = static_cast<std::size_t>(element);
    if (index >= m_boosterInstances.size()) {
        return;
    }
    PlacePiece(*m_boosterInstances[index], section.m_startPos);
    // Sets only the section's force. The truck's share is a separate scale, set by
    // UpdatePerTruckBoosterValues, and is left as it is.
    m_boosterSections[index]->SetBoostForce(section.m_boostForce);
}

// Lays one row of the pool across a section, from rim to rim. Slot 0 is the fixed start, slot 1
// the first visible plank, then come the planks between, the last visible plank and the fixed end.
// A span under 5 metres, or one that needs more planks than the row has, leaves the whole row off.
void Level::PositionRopeBridge(std::vector<Ref<RopeBridgeSection>>& planks, int row, const LevelSection& section,
                               float zOffset) {
    const int rowSize = m_bridgeSectionPoolSize;
    const int first = row * rowSize;
    if (planks.empty() || first + rowSize > static_cast<int>(planks.size())) {
        return;
    }
    const auto plank = [&](int j) -> RopeBridgeSection& { return *planks[static_cast<std::size_t>(first + j)]; };
    // The whole row goes off first, since a shorter bridge uses fewer planks than the one before
    // it and the rest must not stay in view. It also means that the early returns below leave no
    // bridge behind.
    for (int j = 0; j < rowSize; ++j) {
        plank(j).Owner().SetActive(false);
    }
    const Vec2 a{section.m_startPos.x + m_bridgeOffset, section.m_startPos.y};
    const Vec2 b{section.m_endPos.x - m_bridgeOffset, section.m_endPos.y};
    const Vec2 d = b - a;
    const float length = glm::length(d);
    // The direction is worked out before the span is checked, so a length of zero must be caught
    // here to avoid a division by zero.
    const Vec2 u = length <= 0.00001f ? Vec2(0.0f) : d / length;
    const float alpha = length < 1e-15f ? 0.0f : glm::degrees(std::acos(std::clamp(d.x / length, -1.0f, 1.0f)));
    const float spacing = RopeSpacing(section.m_bridgeType);
    if (length < k_shortestRopeSpan) {
        return;
    }
    // The end planks' middles sit half a plank inside the rims, which leaves length - 1 between
    // them. A taut span of 10 gives ceil((10 - 1 - 1) / 1) = 8 planks between and needs 12 slots
    // with the two end planks and the two anchors. Rounding up keeps the real step from exceeding
    // the wanted spacing.
    const int between = static_cast<int>(std::ceil((length - 1.0f - spacing) / spacing));
    if (between + 4 > rowSize) {
        return;
    }
    const Quat turn = AngleAxis(alpha, {0.0f, 0.0f, 1.0f});
    const auto lay = [&](int j, Vec2 at, Quat rotation, bool live) {
        RopeBridgeSection& piece = plank(j);
        piece.GetTransform().SetPose({at, zOffset}, rotation);
        piece.Owner().SetActive(true);
        // Slot 0 is left out because the load already made it kinematic and hid it, but kept its
        // hinge on. SetPlankLive would switch that hinge off and the chain would lose its hold at
        // the start.
        if (j > 0) {
            SetPlankLive(piece, live);
        }
    };
    lay(0, {a.x - k_ropeHalfPlank, a.y}, k_noRotation, false);
    const Vec2 second = a + u * k_ropeHalfPlank;
    lay(1, second, turn, true);
    // Shares the distance evenly over between + 1 gaps. For the taut span of 10 that is 9 / 9 = 1;
    // a slack one has 9 planks between, so 9 / 10 = 0.9, a little under its spacing of 0.95.
    const float step = (length - 1.0f) / static_cast<float>(between + 1);
    for (int k = 1; k <= between; ++k) {
        lay(1 + k, second + u * (step * static_cast<float>(k)), turn, true);
    }
    lay(between + 2, b - u * k_ropeHalfPlank, turn, true);
    // The end anchor is not live: it stays where it is put, and the hinge of the last visible
    // plank holds on to it. Its own hinge goes off, so it does not pull at the unused planks
    // behind it.
    lay(between + 3, {b.x + k_ropeHalfPlank, b.y}, k_noRotation, false);
}

// Lays a row of level planks whose heights follow a straight line between the section's ends. As
// with the rope bridge, the row goes off first, so a span under 2 metres or a shorter bridge
// leaves no old planks standing.
void Level::PositionCrumbleBridge(std::vector<Ref<CrumbleBridgeSection>>& planks, int row, const LevelSection& section,
                                  float zOffset) {
    const int rowSize = m_bridgeCrumblePoolSize;
    const int first = row * rowSize;
    if (planks.empty() || first + rowSize > static_cast<int>(planks.size())) {
        return;
    }
    for (int j = 0; j < rowSize; ++j) {
        planks[static_cast<std::size_t>(first + j)]->Owner().SetActive(false);
    }
    const float a = section.m_startPos.x + m_bridgeOffset;
    const float span = (section.m_endPos.x - m_bridgeOffset) - a;
    if (span < k_shortestCrumbleSpan) {
        return;
    }
    // The span is at least 2 by now, so this division is sound. It is the rise per metre between
    // the inset ends, not over the whole section.
    const float slope = (section.m_endPos.y - section.m_startPos.y) / span;
    const float trimmed = span - k_crumbleTrim;
    // A span of 10 is trimmed to 9.8, which gives floor(9.8 / 1.2) = 8 planks, each 9.8 / 8 =
    // 1.225 from the next. The shortest span, 2, still gives floor(1.8 / 1.2) = 1, so the step is
    // not divided by zero. When the row holds fewer planks than that, the step grows to spread
    // them over the span.
    const int count = std::min(static_cast<int>(std::floor(trimmed / k_crumblePlank)), rowSize);
    const float step = trimmed / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        CrumbleBridgeSection& plank = *planks[static_cast<std::size_t>(first + k)];
        const float x = a + k_crumbleInset + step * static_cast<float>(k);
        plank.GetTransform().SetPose({x, section.m_startPos.y + (x - a) * slope, zOffset}, k_noRotation);
        // The delay belongs to the section, so a reused plank needs it again, and it is set before
        // the plank is switched on.
        plank.SetCrumbleDelay(section.m_crumbleDelay);
        plank.Owner().SetActive(true);
    }
}

void Level::PositionBridgePlatform(SceneObject& platform, const LevelSection& section) {
    PlacePiece(platform, {section.m_startPos.x + m_bridgeOffset, section.m_startPos.y + section.m_platformOffset,
                          section.m_startPos.z});
    if (const Ref<PlatformBridgeSection> bridge = platform.Find<PlatformBridgeSection>()) {
        // The offset comes off at both ends: a ravine 12 wide with an offset of 1 gets a platform
        // 10 long, starting 1 beyond the section's start.
        bridge->SetLength(section.m_ravineWidth - 2.0f * m_bridgeOffset);
    }
}

void Level::SetDrawbridgeValues(DrawBridgeSection& drawbridge, const LevelSection& section) {
    drawbridge.CopyFrom(section);
}

// What the trucks' types change.

void Level::UpdatePerTruckCrumbleValues() {
    const Truck* player = PlayerTruck();
    if (!player) {
        return;
    }
    for (const Ref<CrumbleBridgeSection>& plank : m_crumbleSectionsPlayer) {
        plank->UpdateTruckType(player->TruckType());
    }
    if (m_opponentRaceRecorder) {
        for (const Ref<CrumbleBridgeSection>& plank : m_crumbleSectionsOpponent) {
            plank->UpdateTruckType(m_opponentRaceRecorder->TruckModel());
        }
    }
}

void Level::UpdatePerTruckDrawbridgeValues() {
    const Truck* player = PlayerTruck();
    if (!player) {
        return;
    }
    for (const Ref<DrawBridgeSection>& bridge : m_drawbridgesPlayer) {
        bridge->UpdateTruckType(player->TruckType());
    }
    if (m_opponentRaceRecorder) {
        for (const Ref<DrawBridgeSection>& bridge : m_drawbridgesOpponent) {
            bridge->UpdateTruckType(m_opponentRaceRecorder->TruckModel());
        }
    }
}

void Level::UpdatePerTruckBoosterValues() {
    // The cast gives null both for no controller and for one of another kind; the boosters then
    // keep the scale they have.
    const auto* controller = dynamic_cast<const TruckController*>(PlayerController());
    if (!controller) {
        return;
    }
    for (const Ref<BoosterSection>& booster : m_boosterSections) {
        booster->SetBoostForceScale(controller->BoosterForceScale());
    }
}

// Rebuilds the list from scratch, so calling it again adds no car twice. Inactive cars must be
// included, because ActivateCarCrushingControllers switches cars off by distance and they would
// otherwise drop out of the list for good.
void Level::UpdateCarCrushingControllers() {
    m_carCrushingControllers.clear();
    for (const Ref<SceneObject>& piece : m_carCrushingInstances) {
        for (const Ref<CarCrushController>& car : piece->FindAllInChildren<CarCrushController>(Inactive::Include)) {
            car->SetUseDistanceOptimisation(true);
            m_carCrushingControllers.push_back(car);
        }
    }
}

// Leaves a car on when its x lies strictly inside the player's window, or inside the opponent's
// window with z above 0. The opponent's test comes second and only switches on; in the other order
// the player's test would switch off cars that the opponent still needs.
void Level::ActivateCarCrushingControllers(float leftPlayer, float rightPlayer, float leftOpponent,
                                           float rightOpponent) {
    for (const Ref<CarCrushController>& car : m_carCrushingControllers) {
        const Vec3 at = car->GetTransform().Position();
        car->Owner().SetActive(leftPlayer < at.x && at.x < rightPlayer);
        if (leftOpponent < at.x && at.x < rightOpponent && at.z > 0.0f) {
            car->Owner().SetActive(true);
        }
    }
}

void Level::RelaySetPieces() {
    // A kind with more than 3 sections streams unless the track is built beforehand: 3 bridges are
    // relaid right here, while for 4 only the marker of the previous section is reset.
    const auto streams = [&](const std::vector<int>& filter) { return filter.size() > 3 && !m_preBuildTrack; };
    if (streams(m_bridgeLevelSections)) {
        // No section has index -1, so the marker no longer names a section that counts as already
        // laid.
        m_previousBridgeSection = -1;
    } else {
        for (int i = 0; i < static_cast<int>(m_bridgeLevelSections.size()); ++i) {
            const LevelSection& section = m_levelSections[static_cast<std::size_t>(m_bridgeLevelSections[i])];
            // Laying the row again puts every plank it uses back at its starting pose, wherever
            // the last run left it.
            PositionRopeBridge(m_bridgeSectionsPlayer, i, section, k_playerLane);
            PositionRopeBridge(m_bridgeSectionsOpponent, i, section, k_opponentLane);
        }
    }
    if (streams(m_bridgeCrumbleLevelSections)) {
        m_previousBridgeCrumbleSection = -1;
    } else {
        for (int i = 0; i < static_cast<int>(m_bridgeCrumbleLevelSections.size()); ++i) {
            const LevelSection& section = m_levelSections[static_cast<std::size_t>(m_bridgeCrumbleLevelSections[i])];
            PositionCrumbleBridge(m_crumbleSectionsPlayer, i, section, k_playerLane);
            PositionCrumbleBridge(m_crumbleSectionsOpponent, i, section, k_opponentLane);
        }
    }
    // Off and on again restarts a drawbridge and makes a car whole.
    const auto restart = [&](const std::vector<int>& filter, int& previous, std::vector<Ref<SceneObject>>& pool) {
        if (streams(filter)) {
            previous = -1;
            return;
        }
        // Stops at the shorter of the two lists, so pieces without a section are not switched on.
        for (std::size_t i = 0; i < pool.size() && i < filter.size(); ++i) {
            pool[i]->SetActive(false);
            pool[i]->SetActive(true);
        }
    };
    restart(m_drawbridgeLevelSections, m_previousDrawbridgeSection, m_drawbridgeInstances);
    restart(m_carCrushingLevelSections, m_previousCarCrushingSection, m_carCrushingInstances);
}

} // namespace Axle
