/*
 * Builds the props from templates and keeps them in m_props, the list that the switching, updating
 * and unloading methods walk. LoadProps reads the sections' start positions and the list of hill
 * indices, so both have to be filled before it runs. A placement goes through StageProp and
 * MakeProp, which put its values in while the instance is still off, and from then on a window in
 * level x decides whether the prop is on. UnloadProps destroys the listed instances, while
 * LoadProps merely empties the list, so unloading comes before a rebuild.
 */
#include "Code/Game/Level/Level.h"
#include "Code/Game/Physics/CarCrushController.h"
#include "Code/Game/Physics/PropObject.h"
#include "Code/Game/Truck/Truck.h"
#include "Engine/Base/Names.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

// The props of the track, one instance per placement and lane, switched on and off with the trucks; and the prop
// and car-crushing data that the authoring tools read from the templates.
namespace Axle {

namespace {

constexpr std::string_view k_levelAssetTag = "LevelAsset";
/// Where the two explosive barrels of the start line stand, the player's lane first.
constexpr Vec3 k_startlineProp{-18.0f, 1.0f, Level::k_playerLane};
/// Props stand from this far behind the first hill and up to this far beyond the last.
constexpr float k_firstHillReach = 50.0f;
/// Inside the hill window props switch this far in from its ends.
constexpr float k_windowInset = 5.0f;

/// Switched on and straight off again before the physics steps, so that a prop makes its blast, kill zone, wind
/// zones and effect while the track is built rather than when the truck comes near it during the run.
void SetUpNow(SceneObject& prop) {
    prop.SetActive(true);
    prop.SetActive(false);
}

// A prop with a master is placed in the window by the master's x, so that linked props switch
// together even when they have moved apart.
float ReferenceX(const PropObject& prop) {
    return prop.Master() ? prop.Master()->GetTransform().Position().x : prop.GetTransform().Position().x;
}

// A diamond four metres across, used where a template offers no polygon to read.
const std::vector<Vec3> k_defaultOutline{
    {0.0f, 2.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}};

} // namespace

// The result is still switched off and still under the holder; the caller has to move it under the
// level. The holder is made on first use and shared by later props until UnloadProps destroys it.
Ref<SceneObject> Level::StageProp(const SceneObject& piece, Vec3 position, Quat rotation) {
    // Made under a switched-off holder, so that nothing of the prop runs before it stands in its place with the
    // placement's values; it then moves under the level, still off.
    if (!m_propStaging) {
        m_propStaging = SceneObject::Create("PropStaging", Ref<SceneObject>(&Owner()));
        m_propStaging->SetTag(std::string(k_levelAssetTag));
        m_propStaging->SetActive(false);
    }
    const Ref<SceneObject> instance = piece.Instantiate(position, rotation, m_propStaging);
    instance->SetTag(std::string(k_levelAssetTag));
    // The holder already keeps the instance from running, but its own switch has to be off too, or
    // it would start as soon as it leaves the holder.
    instance->SetActive(false);
    return instance;
}

// Returns an empty reference if the template carries no PropObject; such an instance gets no
// placement values and does not enter m_props.
Ref<PropObject> Level::MakeProp(const SceneObject& piece, const LevelSection& section, LevelSection::Prop& placement,
                                bool opponent) {
    const Vec3 lane = opponent ? -m_playerOffset : m_playerOffset;
    // The placement is relative to the section's start, and the handle offset is taken off so that
    // the placed point, not the template's pivot, lands there. A trailer placed at (3, 3) in a
    // section starting at (100, 10) gets its pivot at x 102.92 and y 11.48.
    const Ref<SceneObject> instance =
        StageProp(piece, section.m_startPos + placement.m_position - placement.HandleOffset() + lane,
                  FromEuler({0.0f, 0.0f, placement.m_rotation}));
    const Ref<PropObject> prop = instance->Find<PropObject>();
    if (prop) {
        // These values go in before SetUpNow, because the blast, kill zone and wind zones are made
        // from them when the prop is first switched on.
        prop->SetWaitForTrigger(placement.m_waitForTrigger);
        prop->SetTriggerDistance(placement.m_triggerDistance);
        prop->SetWind(placement.m_windForce, placement.m_windDistance);
        if (opponent) {
            // The opponent's lane lies on the other side in z, so a prop that asks for it is
            // mirrored in depth; x and y stay as authored.
            if (prop->InvertForOpponent()) {
                instance->GetTransform().SetLocalScale({1.0f, 1.0f, -1.0f});
            }
            // ActivateProps and ActivatePropsPreBuild tell the two lanes' props apart by this
            // type.
            prop->SetPlayerType(PlayerType::Opponent);
        }
        m_props.push_back(prop);
    }
    // The move has to come before SetUpNow: under the switched-off holder, switching the prop on
    // would not run it.
    instance->SetParent(Ref<SceneObject>(&Owner()));
    SetUpNow(*instance);
    return prop;
}

void Level::LoadProps() {
    m_props.clear();
    for (LevelSection& section : m_levelSections) {
        for (LevelSection::Prop& placement : section.m_props) {
            const std::string type = EnumName(placement.m_type);
            // The enum's own name completes the template's name, so Ball loads PropBall. Renaming
            // a PropType therefore means renaming its template.
            const Ref<SceneObject> piece = Resources::LoadTemplate("Prop" + type);
            if (!piece) {
                WexelCore::LogWarning("No prop found with name Prop" + type + ".");
                continue;
            }
            placement.m_propInstancePlayer = MakeProp(*piece, section, placement, false);
            // The name test catches Platform, PlatformB and PlatformC, which get an instance in
            // the opponent's lane even if the track is not prebuilt.
            if (m_preBuildTrack || type.find("Platform") != std::string::npos) {
                placement.m_propInstanceOpponent = MakeProp(*piece, section, placement, true);
            }
        }
    }
    if (const Ref<SceneObject> barrel = Resources::LoadTemplate("PropExplosiveStartline")) {
        // The second barrel stands at the negated z and is mirrored to match. Neither belongs to a
        // placement, so they skip MakeProp and keep the template's trigger and wind values.
        for (const bool far : {false, true}) {
            const Vec3 at{k_startlineProp.x, k_startlineProp.y, far ? -k_startlineProp.z : k_startlineProp.z};
            const Ref<SceneObject> instance = StageProp(*barrel, at, k_noRotation);
            if (far) {
                instance->GetTransform().SetLocalScale({1.0f, 1.0f, -1.0f});
            }
            instance->SetParent(Ref<SceneObject>(&Owner()));
            SetUpNow(*instance);
            if (const Ref<PropObject> prop = instance->Find<PropObject>()) {
                m_props.push_back(prop);
            }
        }
    } else {
        WexelCore::LogWarning("No prop found with name PropExplosiveStartline.");
    }
    // With one to three hills, a single window from the first to the last covers the track at
    // once. On a longer track the props stay off here until a later call opens a window.
    if (!m_diraLevelSections.empty() && m_diraLevelSections.size() <= 3) {
        ActivateProps(m_diraLevelSections.front(), m_diraLevelSections.back(), false);
    }
    UpdatePerTruckPropValues();
}

void Level::UnloadProps() {
    for (const Ref<PropObject>& prop : m_props) {
        if (prop) {
            prop->Owner().DestroyNow();
        }
    }
    m_props.clear();
    if (m_propStaging) {
        m_propStaging->DestroyNow();
    }
    m_propStaging = {};
}

// Both arguments index m_levelSections directly and are not range-checked. With opponentOnly the
// call can only switch props on and passes over the player's, so it adds to a window that is
// already open without closing it.
void Level::ActivateProps(int leftSection, int rightSection, bool opponentOnly) {
    if (m_diraLevelSections.empty() || m_levelSections.empty()) {
        return;
    }
    const LevelSection& left = m_levelSections[static_cast<std::size_t>(leftSection)];
    const LevelSection& right = m_levelSections[static_cast<std::size_t>(rightSection)];
    // At the first hill the window opens at level x -50, whatever the section's start. Further on,
    // a left section starting at 200 opens it at 205, and a right section ending at 300 closes it
    // at 295, or at 350 if it is the last hill.
    const float lo = leftSection <= m_diraLevelSections.front() ? -k_firstHillReach : left.m_startPos.x + k_windowInset;
    const float hi = rightSection < m_diraLevelSections.back() ? right.m_endPos.x - k_windowInset
                                                               : right.m_endPos.x + k_firstHillReach;
    for (const Ref<PropObject>& prop : m_props) {
        if (!prop || (opponentOnly && prop->GetPlayerType() == PlayerType::Player)) {
            continue;
        }
        const float x = ReferenceX(*prop);
        if (lo < x && x < hi) {
            prop->Owner().SetActive(true);
        } else if (!opponentOnly) {
            prop->Owner().SetActive(false);
        }
    }
}

// The player's window decides for props of both lanes, then the opponent's window can switch on
// more of the opponent's own. With windows 0 to 100 and 150 to 250, an opponent prop at 50 or 200
// is on, while a player prop at 200 is off.
void Level::ActivatePropsPreBuild(float leftPlayer, float rightPlayer, float leftOpponent, float rightOpponent) {
    for (const Ref<PropObject>& prop : m_props) {
        if (!prop) {
            continue;
        }
        const float x = ReferenceX(*prop);
        prop->Owner().SetActive(leftPlayer < x && x < rightPlayer);
        if (prop->GetPlayerType() == PlayerType::Opponent && leftOpponent < x && x < rightOpponent) {
            prop->Owner().SetActive(true);
        }
    }
}

// Without a player truck the props keep the values they have.
void Level::UpdatePerTruckPropValues() {
    const Truck* player = PlayerTruck();
    if (!player) {
        return;
    }
    for (const Ref<PropObject>& prop : m_props) {
        if (prop) {
            prop->UpdateTruckType(player->TruckType());
        }
    }
}

// Negative ids are turned away first, since -1 marks a placement without an id and would otherwise
// match it. The pointer leads into the section's vector, so adding or removing props can
// invalidate it.
LevelSection::Prop* Level::GetPropFromID(int levelSectionID, int propID) {
    if (propID < 0 || levelSectionID < 0 || levelSectionID >= static_cast<int>(m_levelSections.size())) {
        return nullptr;
    }
    for (LevelSection::Prop& prop : m_levelSections[static_cast<std::size_t>(levelSectionID)].m_props) {
        if (prop.m_propID == propID) {
            return &prop;
        }
    }
    return nullptr;
}

int Level::GetPropID(int levelSectionID, int arrayIndex) {
    if (levelSectionID < 0 || levelSectionID >= static_cast<int>(m_levelSections.size())) {
        return -1;
    }
    LevelSection& section = m_levelSections[static_cast<std::size_t>(levelSectionID)];
    if (arrayIndex < 0 || arrayIndex >= static_cast<int>(section.m_props.size())) {
        return -1;
    }
    LevelSection::Prop& prop = section.m_props[static_cast<std::size_t>(arrayIndex)];
    if (prop.m_propID < 0) {
        // Ids count up from the section's m_localID, so a fresh section hands out 1, then 2. The
        // id stays with the placement when its array index changes.
        prop.m_propID = ++section.m_localID;
    }
    return prop.m_propID;
}

// Fills two parallel lists, where one index gives a configuration's name and its length. If the
// tile, its section or its configurations are missing, the earlier lists stay as they were.
void Level::UpdateCarCrushingConfigs() {
    const Ref<SceneObject> piece = LoadPiece("CarCrushing");
    if (!piece) {
        WexelCore::LogWarning("No car crushing tile found with name " + EnvironmentName() + "CarCrushing.");
        return;
    }
    const Ref<CarCrushingSection> section = piece->Find<CarCrushingSection>();
    if (!section) {
        WexelCore::LogWarning("No CarCrushSection script found on " + piece->Name());
        return;
    }
    if (section->Configurations().empty()) {
        return;
    }
    m_configurations.clear();
    m_configurationLengths.clear();
    for (const CarCrushingSection::Configuration& configuration : section->Configurations()) {
        // A configuration without an object still gets an entry, so the indices keep matching the
        // tile's own list.
        m_configurations.push_back(configuration.m_gameObject ? configuration.m_gameObject->Name() : "[Empty]");
        m_configurationLengths.push_back(configuration.m_length);
    }
}

// Shapes come from the first fitting collider in each template, switched-off children included.
// Each fallback stands in when the template or the collider is missing.
void Level::UpdatePropOutlines() {
    const auto outline = [](std::string_view name, std::vector<Vec3> fallback) {
        const Ref<SceneObject> piece = Resources::LoadTemplate(name);
        const Ref<PolygonCollider2D> polygon =
            piece ? piece->FindInChildren<PolygonCollider2D>(Inactive::Include) : Ref<PolygonCollider2D>();
        if (!polygon || polygon->PathCount() == 0) {
            return fallback;
        }
        std::vector<Vec3> points;
        // Path 0 alone is read, so further paths, such as holes, do not show in the outline.
        for (const Vec2 point : polygon->Path(0)) {
            points.emplace_back(point, 0.0f);
        }
        return points;
    };
    const auto radius = [](std::string_view name, float fallback) {
        const Ref<SceneObject> piece = Resources::LoadTemplate(name);
        const Ref<CircleCollider2D> circle =
            piece ? piece->FindInChildren<CircleCollider2D>(Inactive::Include) : Ref<CircleCollider2D>();
        return circle ? circle->Radius() : fallback;
    };
    const auto size = [](std::string_view name, Vec2 fallback) {
        const Ref<SceneObject> piece = Resources::LoadTemplate(name);
        const Ref<BoxCollider2D> box =
            piece ? piece->FindInChildren<BoxCollider2D>(Inactive::Include) : Ref<BoxCollider2D>();
        return box ? box->Size() : fallback;
    };
    m_trailerOutline = outline("PropTrailer", k_defaultOutline);
    m_trailerHandleOffset = LevelSection::Prop(LevelSection::Prop::PropType::Trailer, Vec3(0.0f)).HandleOffset();
    m_ballOutline = radius("PropBall", 2.0f);
    m_logOutline = radius("PropLog", 0.25f);
    m_logBOutline = radius("PropLogB", 0.35f);
    m_explosiveIncendiaryOutline = radius("PropExplosiveIncendiary", 0.25f);
    m_explosiveShockwaveOutline = radius("PropExplosiveShockwave", 0.25f);
    // The fan's size is fixed here and does not follow its template.
    m_fanOutline = {2.2f, 4.18f};
    m_boulderOutline = outline("PropBoulder", k_defaultOutline);
    m_platformOutline = size("PropPlatform", {15.0f, 0.5f});
    m_platformBOutline = size("PropPlatformB", {10.0f, 0.5f});
    m_platformCOutline = size("PropPlatformC", {5.0f, 0.5f});
}

Level::EnvironmentType Level::GetEnvironmentType() {
    const Ref<Level> level = FindByType<Level>();
    // City stands in when no level is found.
    return level ? level->m_environmentType : EnvironmentType::City;
}

} // namespace Axle
