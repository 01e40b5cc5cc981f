/*
 * Builds levels from small JSON templates and checks the track that comes out: the joined
 * sections, the bridge planks, the background's height and the scene objects placed along the
 * track. Templates are provided or withheld through Resources before a level is made, because the
 * level looks its pieces up by environment name while it is built. A section's length fixes where
 * the next one starts, so most expected positions are sums of the widths given in the test. Later
 * changes of environment are followed by a step before the pieces are looked at again.
 */
#include "Code/Game/Physics/BoosterSection.h"
#include "Code/Game/Physics/BridgeSections.h"
#include "Code/Game/Physics/CrumbleBridgeSection.h"
#include "Code/Game/Physics/DrawBridgeSection.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

namespace Axle {
namespace {

using Type = LevelSectionType;

constexpr std::string_view k_checkpoint = R"({ "type": "Checkpoint" })";

std::string Ravine(float width, std::string_view bridge, float offset = 0.0f) {
    // Doubled braces come out as single ones, so the result is a JSON object with the three values
    // filled in.
    return fmt::format(R"({{ "type": "Ravine", "ravineWidth": {}, "ravineOffset": {}, "bridgeType": "{}" }})", width,
                       offset, bridge);
}

class LevelAssemblyTest : public LevelTest {
protected:
    /// A level template of this name holding the sections, for others to append.
    void ProvideLevel(std::string_view name, const std::vector<std::string>& sections) {
        std::string list;
        for (const std::string& section : sections) {
            list += (list.empty() ? "" : ", ") + section;
        }
        // Has to run before the level that appends this name is made, since the name is resolved
        // during that level's assembly.
        Resources::Provide(fmt::format("{}.object.json", name),
                           fmt::format(R"({{ "Level": {{ "levelSections": [{}] }} }})", list));
    }

    // Keeps the order of the pieces, so comparing with a list checks both where they stand and the
    // order they were laid in.
    static std::vector<float> Xs(const std::vector<Ref<SceneObject>>& pieces) {
        std::vector<float> xs;
        for (const Ref<SceneObject>& piece : pieces) {
            xs.push_back(piece->GetTransform().Position().x);
        }
        return xs;
    }
};

TEST_F(LevelAssemblyTest, AppendedLevelsKeepOnlyTheLastCheckpointAndLeaveFuelInPlaceOfTheOthers) {
    ProvideLevel("TestSecond", {Hill(40.0f), std::string(k_checkpoint)});
    ProvideLevel("TestThird", {Hill(50.0f), std::string(k_checkpoint)});
    // "Nowhere" has no template and is passed over; the levels on either side of it are still
    // joined.
    const Ref<Level> level = MakeTrack({Hill(30.0f), std::string(k_checkpoint)},
                                       R"("levelsToAppend": ["TestSecond", "Nowhere", "TestThird"])");
    const std::vector<LevelSection>& sections = level->Sections();
    // Six sections go in and four remain: hills of 30, 40 and 50 m and the last checkpoint, which
    // therefore stands at 30 + 40 + 50 = 120 m.
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(level->SectionsOf(Type::Checkpoint), std::vector<int>{3});
    EXPECT_EQ(level->CheckPointDistances(), std::vector<int>{120});
    // Each dropped checkpoint leaves its fuel on the hill that follows it, so hills 1 and 2 have
    // one and hill 0 has none. Both show x 0 though they begin at 30 m and 70 m, so the position
    // is relative to the section.
    for (const int hill : {1, 2}) {
        ASSERT_EQ(sections[static_cast<std::size_t>(hill)].m_fuel.size(), 1u) << hill;
        EXPECT_EQ(sections[static_cast<std::size_t>(hill)].m_fuel[0].m_position, Vec3(0.0f, 2.5f, 0.0f));
    }
    // Assembly must work on copies: if it removed the checkpoint from the template itself, the
    // next level to append that template would get a different track.
    const Ref<SceneObject> appended = Resources::LoadTemplate("TestSecond");
    EXPECT_EQ(appended->Find<Level>()->Sections().size(), 2u) << "the appended template is left as it was";
    EXPECT_TRUE(appended->Find<Level>()->Sections()[1].m_fuel.empty());
}

TEST_F(LevelAssemblyTest, BridgeRowsAreSizedForTheLongestBridge) {
    struct Case {
        std::vector<std::string> sections;
        int ropeRow;
        int crumbleRow;
        std::size_t ropeBridges;
    };
    // A rope row has ceil(1.5 * length) planks, a crumble row one per metre. The length follows
    // the slope: a width of 3 with an offset of 4 spans 5 m, so ceil(7.5) = 8. The wider ravine
    // beside it has its bridge Off and adds nothing. The last column is what a lookup for Taut
    // returns, which here takes in the Droopy bridge but not the Slack one.
    const std::vector<Case> cases{
        {{Ravine(30.0f, "Taut")}, 45, 0, 1},
        {{Ravine(30.0f, "Crumble")}, 0, 30, 0},
        {{Ravine(2.0f, "Slack")}, 3, 0, 0},
        {{Ravine(3.0f, "Droopy", 4.0f), Ravine(10.0f, "Off")}, 8, 0, 1},
    };
    for (const Case& c : cases) {
        const Ref<Level> level = MakeTrack(c.sections);
        EXPECT_EQ(level->BridgeSectionPoolSize(), c.ropeRow) << c.sections[0];
        EXPECT_EQ(level->BridgeCrumblePoolSize(), c.crumbleRow) << c.sections[0];
        EXPECT_EQ(level->RavineSectionsWithBridge(LevelSection::BridgeType::Taut).size(), c.ropeBridges)
            << c.sections[0];
        EXPECT_EQ(level->SectionsOf(Type::Ravine).size(), c.sections.size());
    }
}

TEST_F(LevelAssemblyTest, TheBackgroundClearsTheLowestGround) {
    struct Case {
        std::vector<std::string> sections;
        float offset;
    };
    // Ground that only rises leaves the background at 0, and a dip to -3 lowers it by 3. A ravine
    // sinks it further even though its far rim is 2 m higher, and a bridged one further than an
    // open one.
    const std::vector<Case> cases{
        {{Hill(20.0f, 5.0f)}, 0.0f},
        {{Hill(20.0f, -3.0f), Hill(20.0f, 3.0f)}, -3.0f},
        {{Ravine(30.0f, "Off", 2.0f)}, -10.0f},
        {{Ravine(30.0f, "Taut", 2.0f)}, -15.0f},
    };
    for (const Case& c : cases) {
        const Ref<Level> level = MakeTrack(c.sections);
        EXPECT_NEAR(level->GetBackgroundHeightOffset(), c.offset, 0.01f) << c.sections.front();
    }
}

TEST_F(LevelAssemblyTest, ABackgroundWithGroundOfItsOwnSinksOnlyBelowItAndThenByItsLeastDepth) {
    struct Case {
        std::string environment;
        std::string settings;
        float offset;
    };
    // The lowest ground is at -3 in all three cases. A least depth of 5 wins over it and gives -5,
    // a least depth of 1 does not and leaves -3, and a background whose own ground lies at -4 is
    // already below the track and stays at 0.
    const std::vector<Case> cases{
        {"Lava", R"({"minOffset": 5})", -5.0f},
        {"City", R"({"groundLevel": -4})", 0.0f},
        {"Snow", R"({"minOffset": 1})", -3.0f},
    };
    for (const Case& c : cases) {
        // The countryside's pieces under another environment's name, with a background of its own.
        for (const char* piece : {"Tile", "TileLow", "Checkpoint", "Ravine"}) {
            Resources::Provide(fmt::format("{}{}.object.json", c.environment, piece),
                               fmt::format(R"({{ "extends": "Darodizud{}" }})", piece));
        }
        Resources::Provide(fmt::format("{}Background.object.json", c.environment),
                           fmt::format(R"({{ "BackgroundSettings": {} }})", c.settings));
        MakeLevel(fmt::format(R"({{ "Level": {{ "environmentType": "{}", "levelSections": [{}, {}] }} }})",
                              c.environment, Hill(20.0f, -3.0f), Hill(20.0f, 3.0f)));
        // The offset is read from the shader global that the build sets; the fallback of 1 matches
        // no case, so a global that was never set fails the test.
        EXPECT_NEAR(ShaderGlobals::GetFloat("_BackgroundHeightOffset").value_or(1.0f), c.offset, 0.01f)
            << c.environment;
    }
}

TEST_F(LevelAssemblyTest, AMissingTileLeavesTheTrackUnbuiltButTheRaceGoesOn) {
    // Both tile qualities are withheld, so the build has no other tile to fall back on.
    Resources::Withhold("LavaTile.object.json");
    Resources::Withhold("LavaTileLow.object.json");
    const Ref<Level> level =
        MakeLevel(fmt::format(R"({{ "Level": {{ "environmentType": "Lava", "levelSections": [{}] }} }})", Hill(20.0f)));
    // The failed build also withdraws the wish to render, which is why the steps below log nothing
    // new.
    EXPECT_FALSE(level->WantsRender());
    EXPECT_FALSE(level->IsRendering());
    EXPECT_TRUE(level->TileInstances().empty());
    EXPECT_EQ(Logged("No tile found with name Lava"), 1);
    Step(3);
    EXPECT_EQ(Logged("No tile found with name Lava"), 1) << "no second try";
    level->StartRace();
    Step();
    EXPECT_TRUE(level->HasRaceStarted());
}

TEST_F(LevelAssemblyTest, ASetPieceWithoutWhatItNeedsStopsTheBuildWithOneLine) {
    // Snow has tiles here and set pieces that lack their parts.
    Resources::Provide("SnowTile.object.json", R"({ "extends": "DarodizudTile" })");
    // These templates exist but lack their script, which gives a different message from a template
    // that cannot be found, as with the car crushing one.
    Resources::Provide("SnowLoop.object.json", "{}");
    Resources::Provide("SnowBooster.object.json", "{}");
    // Only the player's lane is given a drawbridge script, and one missing lane is enough to stop
    // the build.
    Resources::Provide("SnowDrawbridge.object.json", R"({ "children": { "Lane": { "layer": "Player Only",
                                                              "DrawBridgeSection": {} } } })");
    Resources::Withhold("SnowCarCrushing.object.json");
    const struct {
        std::string section;
        std::string_view line;
    } cases[] = {
        {R"({ "type": "Loop" })", "No LoopSection script found on SnowLoop"},
        {R"({ "type": "Booster" })", "No BoosterSection script found on SnowBooster"},
        {R"({ "type": "Drawbridge" })", "One or both drawbridge objects are missing a DrawBridgeSection script."},
        {R"({ "type": "CarCrushing" })", "No car crushing tile found with name SnowCarCrushing."},
    };
    for (const auto& [section, line] : cases) {
        const Ref<Level> level = MakeLevel(fmt::format(
            R"({{ "Level": {{ "environmentType": "Snow", "levelSections": [{}, {}] }} }})", Hill(20.0f), section));
        EXPECT_FALSE(level->WantsRender()) << line;
        EXPECT_GE(Logged(line), 1) << line;
        // Removes this case's level before the next one is made, so that two levels never stand in
        // the world together.
        level->Owner().DestroyNow();
    }
}

TEST_F(LevelAssemblyTest, EverySetPieceKindIsBuiltFromTheEnvironmentsTemplates) {
    const Ref<Level> level =
        MakeTrack({Hill(20.0f), R"({ "type": "Booster", "boostForce": 80 })", R"({ "type": "Loop" })",
                   R"({ "type": "Loop", "loopType": "Split" })", R"({ "type": "CarCrushing" })",
                   R"({ "type": "Drawbridge" })", Ravine(10.0f, "Taut"), Hill(10.0f), Ravine(8.0f, "Crumble"),
                   Hill(10.0f), Ravine(12.0f, "Platform"), Hill(20.0f)});
    ASSERT_TRUE(level->IsRendering());
    const std::vector<LevelSection>& sections = level->Sections();
    ASSERT_EQ(level->Boosters().size(), 1u);
    // The force is written on the section in JSON and has to reach the booster object built from
    // it.
    EXPECT_EQ(level->Boosters()[0]->BoostForce(), 80.0f);
    EXPECT_EQ(level->Boosters()[0]->GetTransform().Position().x, sections[1].m_startPos.x);
    ASSERT_EQ(level->LoopInstances().size(), 1u);
    EXPECT_EQ(level->LoopInstances()[0]->GetTransform().Position().x, sections[2].m_startPos.x);
    ASSERT_EQ(level->LoopSplitInstances().size(), 1u);
    ASSERT_EQ(level->CarCrushingInstances().size(), 1u);
    EXPECT_EQ(level->CarCrushControllers().size(), 18u) << "the cars of every arrangement, in both lanes";
    ASSERT_EQ(level->Drawbridges(true).size(), 1u);
    // The argument picks the lane: true for the player, false for the opponent. Each lane has
    // pieces of its own, told apart by layer.
    EXPECT_EQ(Layers::Name(level->Drawbridges(false)[0]->Owner().Layer()), "Opponent Only");
    EXPECT_EQ(level->RopePlanks(true).size(), 15u) << "ceil(1.5 * 10) planks a row";
    EXPECT_EQ(level->RopePlanks(false).size(), 15u);
    EXPECT_EQ(Layers::Name(level->RopePlanks(false)[3]->Owner().Layer()), "Opponent Only");
    // An 8 m crumble bridge at one plank per metre.
    EXPECT_EQ(level->CrumblePlanks(true).size(), 8u);
    EXPECT_EQ(level->RopePlanks(true)[0]->GetTransform().Position().z, Level::k_playerLane);
    EXPECT_EQ(level->CrumblePlanks(false)[0]->GetTransform().Position().z, Level::k_opponentLane);
    EXPECT_EQ(level->PlatformInstances().size(), 1u);

    // Collected before the change, because a reference to a destroyed object tests false and so
    // shows afterwards whether the piece is gone.
    const std::vector<Ref<SceneObject>> before = SceneObject::FindTagged("LevelAsset");
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(before.empty());
    level->SetEnvironment(Level::EnvironmentType::Snow);
    Step();
    for (const Ref<SceneObject>& piece : before) {
        EXPECT_FALSE(piece) << "a rebuild leaves no set piece of the old environment behind";
    }
}

TEST_F(LevelAssemblyTest, AShortTrackLaysEveryPieceAtLoad) {
    const Ref<Level> level =
        MakeTrack({Hill(20.0f, 2.0f), Ravine(8.0f, "Off"), Hill(20.0f), std::string(k_checkpoint)});
    // The 20 m hill ends where the ravine begins, and 20 + 8 = 28 is its far rim; the next hill
    // then puts the checkpoint at 28 + 20 = 48.
    EXPECT_EQ(Xs(level->RavineInstances()), (std::vector<float>{20.0f, 28.0f}));
    EXPECT_EQ(level->RavineInstances()[1]->GetTransform().LocalScale().x, -1.0f) << "the far rim is mirrored";
    EXPECT_EQ(Xs(level->CheckpointInstances()), std::vector<float>{48.0f});
    // One collider for each hill and none over the ravine, where a trigger takes its place.
    ASSERT_EQ(level->TileColliders().size(), 2u);
    // The second hill starts at the far rim, at height 2: the first hill rises by 2 and the ravine
    // has no offset of its own.
    EXPECT_EQ(level->TileColliders()[1]->Points().front(), Vec2(28.0f, 2.0f));
    ASSERT_EQ(level->RavineTriggers().size(), 1u);
    EXPECT_TRUE(level->RavineTriggers()[0]->IsTrigger());
    EXPECT_EQ(level->RavineTriggers()[0]->Owner().Tag(), "RavineDeathTrigger");
    for (const Ref<SceneObject>& tile : level->TileInstances()) {
        EXPECT_EQ(tile->Tag(), "LevelAsset");
        EXPECT_EQ(Layers::Name(tile->Layer()), "Ground Mesh");
    }
}

TEST_F(LevelAssemblyTest, EveryGroundTileEndsWhereTheNextOneBegins) {
    // Tiles are laid one tile length apart, the length being the mesh's reach along x: a part that sticks out past
    // the cut face's end leaves a slit of sky between the faces of neighbouring tiles.
    for (const char* environment : {"Darodizud", "Desert", "Snow", "Stadium", "City", "Lava"}) {
        for (const char* quality : {"Tile", "TileLow"}) {
            const std::string name = std::string(environment) + quality;
            const Ref<SceneObject> tile = Resources::LoadTemplate(name);
            ASSERT_TRUE(tile) << name;
            const Ref<MeshFilter> filter = tile->Find<MeshFilter>();
            ASSERT_TRUE(filter && filter->SharedMesh()) << name;
            const Mesh& mesh = *filter->SharedMesh();
            const Bounds& bounds = mesh.GetBounds();
            // The mesh has to start at its own origin, or each tile would be shifted from the
            // place it is laid at.
            EXPECT_NEAR(bounds.min.x, 0.0f, 1e-4f) << name;
            // The face's lowest edge runs the whole length, so both ends of the tile are full height.
            bool reachesStart = false;
            bool reachesEnd = false;
            for (const Vec3& vertex : mesh.Positions()) {
                // Only vertices on the lowest edge count. The bounds alone would accept a part
                // that sticks out higher up, although the face beneath it stops short.
                if (vertex.y < bounds.min.y + 1e-4f) {
                    reachesStart |= std::abs(vertex.x - bounds.min.x) < 1e-4f;
                    reachesEnd |= std::abs(vertex.x - bounds.max.x) < 1e-4f;
                }
            }
            EXPECT_TRUE(reachesStart && reachesEnd) << name << " reaches x " << bounds.min.x << " to " << bounds.max.x;
        }
    }
}

TEST_F(LevelAssemblyTest, ChangingTheEnvironmentRebuildsTheTrack) {
    const Ref<Level> level = MakeTrack({Hill(20.0f), Hill(20.0f)});
    // Held as a probe: it tests true as long as this very tile exists, so it tells tiles that were
    // kept from tiles built anew.
    const Ref<SceneObject> tile = level->TileInstances().front();
    level->SetEnvironment(Level::EnvironmentType::Darodizud);
    Step();
    EXPECT_TRUE(tile) << "the same environment keeps its pieces";
    level->SetEnvironment(Level::EnvironmentType::Snow);
    Step();
    EXPECT_FALSE(tile) << "another environment's pieces replace them";
    EXPECT_TRUE(level->WantsRender());
    // One tile for each 20 m hill; a higher number would mean that old tiles were still listed
    // beside the new ones.
    EXPECT_EQ(level->TileInstances().size(), 2u);
}

} // namespace
} // namespace Axle
