/*
 * Checks the height profile of a level section and the geometry that a level builds from it. The
 * plain tests make LevelSection values directly, set a field or two and read back the curve, its
 * arc length, its tile count or the next value of a cycle. The LevelGeometryTest cases go one
 * layer up: MakeTrack turns JSON fragments into a Level, whose joins, noise, ground lines and bent
 * meshes are then compared with numbers worked out from those fragments. Distances run along x and
 * heights along y, and a section's profile starts at its own zero.
 */
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Mesh.h"
#include "Tests/Code/Game/Level/LevelFixture.h"

namespace Axle {
namespace {

using Type = LevelSectionType;
using Bridge = LevelSection::BridgeType;

LevelSection Section(Type type) {
    return LevelSection(type);
}

// A table test: a row gives a section with the horizontal length and the net rise its profile must
// have. The name is streamed into the expectations, since a failure inside the loop would
// otherwise not tell which row it came from.
TEST(LevelSectionTest, EachKindHasItsOwnProfile) {
    struct Case {
        const char* name;
        LevelSection section;
        float length;
        float rise;
    };
    // Sections that need more than a type are set up ahead of the table, which then takes copies
    // of them.
    LevelSection drawbridgeLong(Type::Drawbridge);
    drawbridgeLong.m_drawbridgeLength = DrawBridgeLengths::Length::Long;
    LevelSection drawbridgeOdd(Type::Drawbridge);
    // A length cast from a bare number must still yield a usable profile: 10.5 long, against 18
    // for the default and 25.5 for Long.
    drawbridgeOdd.m_drawbridgeLength = static_cast<DrawBridgeLengths::Length>(7);
    LevelSection split(Type::Loop);
    split.m_loopType = LevelSection::LoopType::Split;
    LevelSection ravine(Type::Ravine);
    ravine.m_ravineWidth = 12.0f;
    ravine.m_ravineOffset = 3.0f;
    // The rise is signed. The split loop ends 8 below its start, while the plain loop is 40 long
    // and ends level.
    const std::vector<Case> cases{
        {"checkpoint", Section(Type::Checkpoint), 10.0f, 0.0f},
        {"booster", Section(Type::Booster), 10.0f, 0.0f},
        {"drawbridge", Section(Type::Drawbridge), 18.0f, 0.0f},
        {"long drawbridge", drawbridgeLong, 25.5f, 0.0f},
        {"odd drawbridge", drawbridgeOdd, 10.5f, 0.0f},
        {"loop", Section(Type::Loop), 40.0f, 0.0f},
        {"split loop", split, 15.0f, -8.0f},
        {"car crushing", Section(Type::CarCrushing), 30.0f, 0.0f},
        {"ravine", ravine, 12.0f, 3.0f},
        {"hill", Section(Type::Dira), 100.0f, 10.0f},
    };
    for (const Case& c : cases) {
        const ProfileEnds ends = ProfileEnds::Of(c.section.DiraCurve());
        EXPECT_FLOAT_EQ(ends.Length(), c.length) << c.name;
        EXPECT_FLOAT_EQ(ends.Rise(), c.rise) << c.name;
    }
}

// The first nine keys lie on a circle of radius 8 centred at (8, 0), 11 degrees apart: x = 8(1 -
// cos a), y = -8 sin a. For k = 2, a is 22 degrees, which gives (0.583, -2.997). The ninth key
// stands at 88 degrees, just short of the bottom, and the tenth ends the section at (15, -8).
TEST(LevelSectionTest, ASplitLoopDropsThroughAQuarterCircle) {
    LevelSection split(Type::Loop);
    split.m_loopType = LevelSection::LoopType::Split;
    const Curve curve = split.DiraCurve();
    const std::vector<Vec2> expected{{0.0f, 0.0f},      {0.147f, -1.527f}, {0.583f, -2.997f}, {1.291f, -4.357f},
                                     {2.245f, -5.557f}, {3.411f, -6.553f}, {4.746f, -7.308f}, {6.200f, -7.795f},
                                     {7.721f, -7.995f}, {15.0f, -8.0f}};
    // An ASSERT, because the loop below indexes both lists by the same k and would read past the
    // end of the shorter one.
    ASSERT_EQ(curve.Keys().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(curve.Keys()[k].time, expected[k].x, 0.001f) << k;
        EXPECT_NEAR(curve.Keys()[k].value, expected[k].y, 0.001f) << k;
    }
    // The profile arrives level at its last key, so the drop runs out flat.
    EXPECT_EQ(curve.Keys().back().inTangent, 0.0f);
    // Between keys on the arc the curve follows the chords, so it never rises above the start.
    for (float t = 0.0f; t < 15.0f; t += 0.25f) {
        EXPECT_LE(curve.Evaluate(t), 0.001f) << t;
    }
}

// With a width of 30 and an offset of 4 the height is 4(3u^2 - 2u^3), where u = x / 30. Halfway
// that is 2. At x = 0.3, u is 0.01 and the height about 0.0012, well inside the tolerance of 0.01,
// whereas a straight ramp would already be at 0.04 and fail.
TEST(LevelSectionTest, ARavineRisesAsASmoothStepFlatAtBothRims) {
    LevelSection ravine(Type::Ravine);
    ravine.m_ravineOffset = 4.0f;
    const Curve curve = ravine.DiraCurve();
    EXPECT_NEAR(curve.Evaluate(15.0f), 2.0f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(0.3f), 0.0f, 0.01f) << "flat at the near rim";
    EXPECT_NEAR(curve.Evaluate(29.7f), 4.0f, 0.01f) << "and at the far one";
}

// Length here is measured along the ground, not along x, and the tile count is that length divided
// by the tile's, rounded down but never below one.
TEST(LevelSectionTest, ArcLengthAndTilesFollowTheProfile) {
    const LevelSection flat(Type::Checkpoint);
    EXPECT_NEAR(flat.GetSectionLength(), 10.0f, 1e-4f);
    LevelSection slope;
    // Both tangents equal the slope 30 / 40 = 0.75, which keeps the curve between the two keys a
    // straight line. Other tangents would bend it and make it longer than 50.
    slope.m_diraCurve = Curve({{0.0f, 0.0f, 0.75f, 0.75f}, {40.0f, 30.0f, 0.75f, 0.75f}});
    EXPECT_NEAR(slope.GetSectionLength(), 50.0f, 0.01f) << "a straight 3-4-5 slope";
    // 50 / 2.1 is 23.8, so 23 tiles fit. For the flat section below, 10 / 6 is 1.67 and gives one.
    EXPECT_EQ(slope.GetTiles(2.1f), 23);
    EXPECT_EQ(flat.GetTiles(6.0f), 1) << "shorter than two tiles";
    // A tile of no length must give one tile and not the result of a division by zero.
    EXPECT_EQ(flat.GetTiles(0.0f), 1);
}

// The equalise curve takes a fraction of the arc length and returns the fraction of the profile's
// time at which it is reached. Both run from 0 to 1, and the curve must not turn back, or equal
// steps along the arc would go backwards along x.
TEST(LevelSectionTest, TheEqualiseCurveMapsArcToTimeMonotonically) {
    LevelSection hill;
    hill.m_diraCurve = Curve({{0.0f, 0.0f}, {20.0f, 15.0f}, {40.0f, 0.0f}});
    // The stored curve is worked out from the profile by this call, so it comes after the keys are
    // set.
    hill.CalculateEqualiseCurve();
    const Curve& equalise = hill.m_equaliseCurve;
    EXPECT_NEAR(equalise.Evaluate(0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(equalise.Evaluate(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(equalise.Evaluate(0.5f), 0.5f, 0.01f) << "a symmetric hill's middle of arc is its middle of time";
    float last = 0.0f;
    for (float s = 0.0f; s <= 1.0f; s += 0.01f) {
        // The slack of 1e-5 lets rounding through but not a real step back.
        ASSERT_GE(equalise.Evaluate(s), last - 1e-5f) << s;
        last = equalise.Evaluate(s);
    }
}

// Coin values cycle through 1, 2 and 3, so 3 is followed by 1 and not by 0. The prop's handle
// offset follows its type: Trailer has one of its own, and the type after it has none.
TEST(LevelSectionTest, CyclesWrapAround) {
    LevelSection::Coin coin;
    coin.m_value = 3;
    coin.CycleValue();
    EXPECT_EQ(coin.m_value, 1);
    coin.CycleValue();
    EXPECT_EQ(coin.m_value, 2);
    LevelSection::Prop prop(LevelSection::Prop::PropType::PlatformC, Vec3(0.0f));
    prop.CycleType();
    EXPECT_EQ(prop.m_type, LevelSection::Prop::PropType::Trailer);
    EXPECT_EQ(prop.HandleOffset(), Vec3(0.08f, 1.52f, 0.0f));
    prop.CycleType();
    EXPECT_EQ(prop.HandleOffset(), Vec3(0.0f));
}

// Adds nothing to the fixture; it gives the tests that need a built Level a suite name of their
// own.
class LevelGeometryTest : public LevelTest {};

// Each section starts where the one before ends, in x and in y. The ravine has its default width
// of 30, so section 3 starts at x = 25 + 30 + 10 = 65 and y = 4 - 2 + 0 = 2, and its own 30 by 1
// takes the end to (95, 3).
TEST_F(LevelGeometryTest, SectionsJoinEndToEnd) {
    const Ref<Level> level = MakeTrack({Hill(25.0f, 4.0f), R"({ "type": "Ravine", "ravineOffset": -2 })",
                                        R"({ "type": "Checkpoint" })", Hill(30.0f, 1.0f)});
    const std::vector<LevelSection>& sections = level->Sections();
    EXPECT_EQ(sections[0].m_startPos, Vec3(0.0f));
    EXPECT_EQ(sections[1].m_startPos, Vec3(25.0f, 4.0f, 0.0f));
    EXPECT_EQ(sections[3].m_startPos, Vec3(65.0f, 2.0f, 0.0f));
    EXPECT_EQ(level->GetSectionStartPos(sections[3]), sections[3].m_startPos);
    EXPECT_EQ(sections[3].m_endPos, Vec3(95.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(level->GetLevelDistance(), 95.0f);
}

TEST_F(LevelGeometryTest, NoiseFadesToNothingAtBothEndsOfASection) {
    const Ref<Level> level = MakeTrack({Hill(40.0f)}, R"("addNoise": true, "noiseAmplitude": 1)");
    EXPECT_EQ(level->CalculateNoise(0.0f, 0.0f, 40.0f, 1.0f), 0.0f);
    EXPECT_EQ(level->CalculateNoise(40.0f, 0.0f, 40.0f, 1.0f), 0.0f);
    // Five metres in, the fade is halfway: 3(0.5)^2 - 2(0.5)^3.
    const float full = level->CalculateNoise(20.3f, 0.0f, 40.0f, 1.0f);
    // Without a noise above zero in the middle, the two zeros at the ends would prove nothing.
    EXPECT_GT(full, 0.0f);
    const float inner = level->CalculateNoise(5.0f, 0.0f, 40.0f, 1.0f);
    // The same x with ends far away on both sides gives the noise without the fade, so the ratio
    // of the two calls is the fade alone.
    const float outer = level->CalculateNoise(5.0f, -100.0f, 100.0f, 1.0f);
    EXPECT_NEAR(inner, 0.5f * outer, 1e-6f);
}

TEST_F(LevelGeometryTest, AHillsGroundLineSamplesEveryHalfMetreAndOnlyTheFirstReachesBehindTheStart) {
    const Ref<Level> level = MakeTrack({Hill(25.0f), Hill(25.0f)});
    const Ref<EdgeCollider2D> line = SceneObject::Create("Line")->Add<EdgeCollider2D>();
    level->GenerateCollision(line.Get(), level->Sections()[0]);
    // A 25 m hill has 51 samples at half-metre steps, counting both ends. The repeated last one
    // makes 52, and the point at x = -100, which the first hill alone gets, makes 53.
    ASSERT_EQ(line->Points().size(), 53u);
    EXPECT_EQ(line->Points().front(), Vec2(-100.0f, 0.0f));
    // The same collider is filled again. The count of 52 shows that the points are replaced and
    // not appended.
    level->GenerateCollision(line.Get(), level->Sections()[1]);
    ASSERT_EQ(line->Points().size(), 52u);
    EXPECT_EQ(line->Points().front(), Vec2(25.0f, 0.0f));
    EXPECT_EQ(line->Points()[50].x, line->Points()[51].x) << "the end repeats the last sample";
    // A null collider must be accepted; the check is simply that the call returns.
    level->GenerateCollision(nullptr, level->Sections()[1]);
}

// The line has two points. The near one lies 10 below the near rim in both cases, while the far
// one depends on the bridge: with the far rim at 40, a taut bridge puts it at 30, again 10 below,
// and no bridge puts it at 5.
TEST_F(LevelGeometryTest, ARavinesDeathLineRunsBelowItsRims) {
    struct Case {
        Bridge bridge;
        Vec2 far;
    };
    for (const Case& c : {Case{Bridge::Off, {30.0f, 5.0f}}, Case{Bridge::Taut, {30.0f, 30.0f}}}) {
        // Doubled braces are how fmt writes a literal brace, so the single pair is the slot for
        // the bridge's name.
        const Ref<Level> level = MakeTrack(
            {fmt::format(R"({{ "type": "Ravine", "ravineOffset": 40, "bridgeType": "{}" }})", EnumName(c.bridge))});
        const Ref<EdgeCollider2D> line = SceneObject::Create("Line")->Add<EdgeCollider2D>();
        level->GenerateCollision(line.Get(), level->Sections()[0]);
        ASSERT_EQ(line->Points().size(), 2u);
        EXPECT_EQ(line->Points()[0], Vec2(0.0f, -10.0f));
        EXPECT_EQ(line->Points()[1], c.far) << EnumName(c.bridge);
    }
}

TEST_F(LevelGeometryTest, ATileIsCopiedAlongTheHillAndBentOntoIt) {
    const Ref<Level> level = MakeTrack({R"({ "type": "Dira", "diraCurve": [[0, 0], [4, 2], [8, 0]] })"});
    // One metre of slab: a top at 0 and a bottom 1 below, unflagged so that it hangs straight down.
    Mesh tile;
    tile.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}});
    tile.SetIndices({0, 1, 2, 0, 2, 3});
    tile.SetColours({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}});
    tile.RecalculateBounds();
    LevelSection& hill = level->Sections()[0];
    Mesh mesh;
    level->PrepareMesh(mesh, tile, hill);
    ASSERT_EQ(mesh.VertexCount(), 4 * hill.GetTiles(1.0f));
    EXPECT_EQ(mesh.Indices().size(), 6u * static_cast<std::size_t>(hill.GetTiles(1.0f)));
    // The offset moves the whole mesh: its x and y are added to the bent tile and its z becomes
    // the depth of the flat slab.
    level->DeformMesh(mesh, hill, {100.0f, 5.0f, -3.0f});
    const Curve curve = hill.DiraCurve();
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 v = mesh.Positions()[static_cast<std::size_t>(i)];
        // Copies keep the tile's vertex order, so in each group of four the first two are the top
        // edge and the last two the bottom. Vertex 6, with 6 % 4 = 2, is a bottom one.
        const bool top = i % 4 < 2;
        // At the crest, x = 104, the profile gives 2, so a top vertex there would be at 5 + 2 = 7
        // and a bottom one at 6. The slab keeps its depth of 1 measured straight down.
        EXPECT_NEAR(v.y, 5.0f + curve.Evaluate(v.x - 100.0f) - (top ? 0.0f : 1.0f), 1e-3f) << i;
        EXPECT_EQ(v.z, -3.0f);
    }
    // The copies fill the section exactly, from 100 to 108, with no gap or overhang at either end.
    EXPECT_NEAR(mesh.GetBounds().min.x, 100.0f, 1e-4f);
    EXPECT_NEAR(mesh.GetBounds().max.x, 108.0f, 1e-4f);
}

} // namespace
} // namespace Axle
