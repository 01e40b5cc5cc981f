/*
 * Tests the check that compares stages with their tracks and returns one line of text for each
 * problem. It looks for a recorded distance that does not fit the track's length, and for two
 * stages with the same course text. The first test uses made-up lengths and courses, the second
 * takes its courses from tracks it builds.
 */
#include "Code/Game/Level/StageTrackCheck.h"

#include "Tests/Code/Game/Level/LevelFixture.h"

#include <gmock/gmock.h>

namespace Axle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StageTrackCheckTest : public LevelTest {
protected:
    // Builds the track in the level and reduces it to a text, so that two tracks can be compared
    // with a plain ==.
    std::string Course(const std::vector<std::string>& sections) { return CourseOf(*MakeTrack(sections)); }
};

TEST_F(StageTrackCheckTest, ARecordWhoseDistanceIsNotItsTracksLengthIsNamed) {
    // The courses differ, so just the distances can cause a problem. Close passes with 1137 for
    // 1137.9 m, a length cut to whole metres, while Beyond fails with 1138 for 1137.6 m: it is
    // nearer, but longer than its track. Endless has no finish, and its distance is not compared.
    const std::vector<StageTrack> stages{
        {.name = "Short", .recordDistance = 2000.0f, .trackLength = 2769.0f, .course = "a"},
        {.name = "Close", .recordDistance = 1137.0f, .trackLength = 1137.9f, .course = "b"},
        {.name = "Beyond", .recordDistance = 1138.0f, .trackLength = 1137.6f, .course = "e"},
        {.name = "Long", .recordDistance = 3000.0f, .trackLength = 2998.2f, .course = "c"},
        {.name = "Endless", .recordDistance = 6000.0f, .trackLength = 1500.0f, .hasFinish = false, .course = "d"},
    };
    EXPECT_THAT(StageTrackProblems(stages, "Stages"),
                ElementsAre("Stages: Short: distance 2000 is not the length of its track, 2769.0 m",
                            "Stages: Beyond: distance 1138 is not the length of its track, 1137.6 m",
                            "Stages: Long: distance 3000 is not the length of its track, 2998.2 m"));
}

TEST_F(StageTrackCheckTest, TwoStagesOnTheSameSectionsAreNamedWhateverLiesOnThem) {
    const std::string hills = Course({Hill(60.0f, 3.0f), R"({ "type": "Ravine", "ravineWidth": 8 })", Hill(40.0f)});
    const std::string withCans = Course({Hill(60.0f, 3.0f, R"("fuel": [{"position": [20, 1.3, 0]}])"),
                                         R"({ "type": "Ravine", "ravineWidth": 8 })",
                                         Hill(40.0f, 0.0f, R"("coins": [{"position": [5, 1.3, 0], "value": 2}])")});
    // Same lengths as before, but the bridge type differs here and the first hill's second number
    // below, and either must change the course.
    const std::string bridged =
        Course({Hill(60.0f, 3.0f), R"({ "type": "Ravine", "ravineWidth": 8, "bridgeType": "Taut" })", Hill(40.0f)});
    const std::string steeper = Course({Hill(60.0f, 4.0f), R"({ "type": "Ravine", "ravineWidth": 8 })", Hill(40.0f)});
    EXPECT_EQ(hills, withCans);
    EXPECT_NE(hills, bridged);
    EXPECT_NE(hills, steeper);

    // The records equal the track length, 60 + 8 + 40 = 108, so the distance check stays silent.
    const std::vector<StageTrack> stages{
        {.name = "Countryside", .recordDistance = 108.0f, .trackLength = 108.0f, .course = hills},
        {.name = "Canyon", .recordDistance = 108.0f, .trackLength = 108.0f, .course = withCans},
        {.name = "Bridges", .recordDistance = 108.0f, .trackLength = 108.0f, .course = bridged},
    };
    // The later stage of a pair is named, with the earlier one as its match; Bridges differs by
    // its bridge and is not listed.
    EXPECT_THAT(StageTrackProblems(stages, "Stages"),
                ElementsAre("Stages: Canyon: drives the same sections as Countryside"));
    EXPECT_THAT(StageTrackProblems({stages[0], stages[2]}, "Stages"), IsEmpty());
}

} // namespace
} // namespace Axle
