/*
 * Feeds race recordings to the recorder as raw bytes or records them from a fake truck, then
 * checks what is loaded, replayed and written back. The byte builder writes the format field by
 * field, apart from the recorder's own writer, so a change of layout shows up as a failure. In
 * replay the recorder moves the fake truck, which keeps the last pose and counts the calls. In
 * recording the test moves the truck and the recorder samples it. The stage doubles supply the
 * level's distance and version.
 */
#include "Code/Game/RaceRecorder.h"

#include "Engine/Base/BinaryWriter.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Support/WorldTest.h"

#include <cmath>
#include <limits>

namespace Axle {
namespace {

// The time of the sample that closes a finished recording.
constexpr float k_infinity = std::numeric_limits<float>::infinity();

/// A truck whose bodies follow the recorder's requests, and which says what was asked of it.
struct FakeVehicle : RaceRecorder::IVehicle, RaceRecorder::ITarget {
    Vec2 NearPosition() const override { return nearPos; }
    float NearRotation() const override { return rotation; }
    Vec2 FarPosition() const override { return farPos; }
    bool LeftInput() const override { return left; }
    bool RightInput() const override { return right; }
    void SetLeftInput(bool pressed) override { left = pressed; }
    void SetRightInput(bool pressed) override { right = pressed; }
    void SetAntennaInvincibility(bool on) override { invincible = on; }
    void ResetAntennaSections() override { ++antennaResets; }
    void ForceAntennaBreak(int sections) override { brokenSections += sections; }
    // Counted apart from MovePose, so a test can tell a pose that was set outright from one
    // reached by moving.
    void PlacePose(Vec2 nearP, Vec2 farP, float rot) override { Move(nearP, farP, rot), ++placed; }
    void MovePose(Vec2 nearP, Vec2 farP, float rot) override { Move(nearP, farP, rot); }
    void Release(Vec2 v) override { released = true, velocity = v; }
    void Move(Vec2 nearP, Vec2 farP, float rot) { nearPos = nearP, farPos = farP, rotation = rot; }

    std::string TruckType() const override { return type; }
    int SelectedPrestigeLevel() const override { return prestige; }
    // The truck is its own target and vehicle. The cast is needed because the method is const but
    // returns a vehicle that can be changed.
    IVehicle* Vehicle() const override { return const_cast<FakeVehicle*>(this); }

    Vec2 nearPos{}, farPos{};
    float rotation = 0;
    bool left = false, right = false, invincible = false, released = false;
    int antennaResets = 0, brokenSections = 0, placed = 0;
    Vec2 velocity{};
    std::string type = "Monster";
    // Differs from the 1 that GhostBytes writes, so a test can tell whether the prestige came from
    // the truck or from the bytes.
    int prestige = 2;
};

// Twenty bytes in the file. Only the height of the far position is stored, not its x.
struct GhostSample {
    float time, x, y, farY, rotation;
};

/// Ghost bytes written field by field, as an older build or a damaged file would hold them.
Bytes GhostBytes(std::int32_t version, std::int32_t distance, const std::vector<GhostSample>& samples,
                 const std::vector<float>& events, std::int32_t vehicleId = 2) {
    BinaryWriter writer;
    writer.WriteInt32(version);
    writer.WriteInt32(0);
    writer.WriteInt32(vehicleId);
    // Version 6 lacks these two fields, which makes its header 8 bytes shorter.
    if (version == 7) {
        writer.WriteInt32(1);  // prestige
        writer.WriteInt32(42); // level version
    }
    writer.WriteInt32(distance);
    writer.WriteFloat(61.5f);
    writer.WriteInt32(static_cast<std::int32_t>(samples.size()));
    for (const GhostSample& s : samples) {
        for (const float value : {s.time, s.x, s.y, s.farY, s.rotation}) {
            writer.WriteFloat(value);
        }
    }
    // The sign of an event's time tells the side: below zero is the left input, anything else the
    // right. So -0.15 is a left change at 0.15 s.
    writer.WriteInt32(static_cast<std::int32_t>(events.size()));
    for (const float time : events) {
        writer.WriteFloat(time);
    }
    return writer.TakeBytes();
}

/// Version 7 followed by bytes that read as negative numbers.
Bytes Garbage() {
    // After the version, each integer reads as -1, the sample count included, and each float as
    // not a number.
    Bytes bytes(64, 0xff);
    bytes[0] = 7, bytes[1] = bytes[2] = bytes[3] = 0;
    return bytes;
}

// The turn from 350 to 10 degrees crosses zero, and the x steps of 1 and 2 give each interval its
// own speed.
const std::vector<GhostSample> k_path{{0, 0, 1, 1, 0}, {0.1f, 1, 1, 1, 350}, {0.2f, 3, 2, 2, 10}};

class RaceRecorderTest : public WorldTest {
protected:
    Ref<RaceRecorder> MakeRecorder(bool replay) {
        const Ref<SceneObject> object = SceneObject::Create("Recorder");
        // The object stays inactive until mode and target are set, because the recorder already
        // uses them when it starts: a new recording logs the truck's type and prestige.
        object->SetActive(false);
        const Ref<RaceRecorder> recorder = object->Add<RaceRecorder>();
        recorder->SetReplay(replay);
        recorder->SetTarget(&m_truck);
        object->SetActive(true);
        return recorder;
    }

    StageDoubles m_game;
    FakeVehicle m_truck;
};

TEST_F(RaceRecorderTest, VersionSevenBytesLoadAndWriteBackUnchanged) {
    const Bytes bytes = GhostBytes(7, 1500, k_path, {0.05f, -0.15f});
    const Ref<RaceRecorder> recorder = MakeRecorder(true);
    recorder->Deserialize(bytes);
    EXPECT_EQ(recorder->TruckModel(), "Monster");
    EXPECT_EQ(recorder->PrestigeValue(), 1);
    EXPECT_EQ(recorder->ExpectedLevelVersion(), 42);
    EXPECT_EQ(recorder->RaceDistance(), 1500);
    ASSERT_EQ(recorder->NumEvents(), 2);
    EXPECT_EQ(recorder->GetEvent(1).m_type, RaceRecorder::Event::Type::LeftInputChanged);
    EXPECT_FLOAT_EQ(recorder->GetEvent(1).m_time, 0.15f);
    EXPECT_EQ(recorder->Data(), bytes);
    // Nine 4-byte fields make 36, three samples 60 and two events 8, so 104 bytes in all.
    EXPECT_EQ(bytes.size(), 36u + 20u * 3u + 4u * 2u);
}

TEST_F(RaceRecorderTest, VersionSixLoadsWithoutPrestigeAndWritesBackAsSeven) {
    const Bytes old = GhostBytes(6, 0, k_path, {-0.0f}, 99);
    const Ref<RaceRecorder> recorder = MakeRecorder(true);
    recorder->Deserialize(old);
    EXPECT_EQ(recorder->PrestigeValue(), 0);
    EXPECT_EQ(recorder->ExpectedLevelVersion(), 0);
    EXPECT_EQ(recorder->TruckModel(), "notFoundOnDealer");
    // The stored distance is 0, so it is derived: the largest x in k_path is 3.
    EXPECT_EQ(recorder->RaceDistance(), 3) << "taken from the furthest sample";
    // Negative zero is not below zero, so a left change at exactly time 0 cannot be told from a
    // right one and loads as right.
    EXPECT_EQ(recorder->GetEvent(0).m_type, RaceRecorder::Event::Type::RightInputChanged) << "negative zero";
    // Grows from 92 to 100 bytes by the prestige and level version that version 7 adds.
    EXPECT_EQ(recorder->Data().size(), old.size() + 8);
    EXPECT_EQ(recorder->Data()[0], 7);
}

TEST_F(RaceRecorderTest, ABlankRaceIsThirtySixBytesWithoutSamples) {
    const Bytes blank = RaceRecorder::CreateBlankRace("Tractor", 3);
    ASSERT_EQ(blank.size(), 36u);
    const Ref<RaceRecorder> recorder = MakeRecorder(true);
    recorder->Deserialize(blank);
    EXPECT_EQ(recorder->TruckModel(), "notFoundOnDealer");
    EXPECT_EQ(recorder->PrestigeValue(), 3);
    EXPECT_FALSE(recorder->HasData());
    // With no samples there is nothing to play, so the replay counts as finished at once and Apply
    // must leave the truck alone.
    EXPECT_TRUE(recorder->FinishedReplay());
    recorder->Apply();
    EXPECT_EQ(m_truck.placed, 0);
}

TEST_F(RaceRecorderTest, DamagedBytesLeaveEitherTheOldRecordingOrNone) {
    const Bytes good = GhostBytes(7, 100, k_path, {0.05f});
    Bytes hugeCount = GhostBytes(7, 100, {}, {});
    // Bytes 28 to 31 hold the sample count, low byte first, which now reads 2147483647. The loader
    // has to reject it against the bytes that are left.
    hugeCount[28] = 0xff, hugeCount[29] = 0xff, hugeCount[30] = 0xff, hugeCount[31] = 0x7f;
    Bytes negativeEvents = GhostBytes(7, 100, k_path, {});
    // With no events the last four bytes are the event count. Setting the top bit of the highest
    // byte makes it negative.
    negativeEvents[negativeEvents.size() - 1] = 0x80;
    struct Case {
        std::string what;
        Bytes bytes;
        // True where the bytes are refused before loading begins, for lack of a version or for an
        // unknown one. Once the version is accepted, a failure leaves the recorder empty, not half
        // filled.
        bool keepsOld;
    };
    std::vector<Case> cases{{"empty", {}, true},
                            {"foreign version", GhostBytes(8, 1, k_path, {}), true},
                            {"huge sample count", hugeCount, false},
                            {"negative event count", negativeEvents, false},
                            {"garbage", Garbage(), false}};
    // The good recording has 100 bytes, so this cuts at 4, 7, 10 and so on up to 97. The version
    // stays whole, and steps of 3 land both between the 4-byte fields and inside them.
    for (std::size_t length = 4; length < good.size(); length += 3) {
        cases.push_back({"cut at " + std::to_string(length), Bytes(good.begin(), good.begin() + length), false});
    }
    for (const Case& c : cases) {
        const Ref<RaceRecorder> recorder = MakeRecorder(true);
        // Loads a valid recording first, so that keeping the old one and ending up empty give
        // different counts.
        recorder->Deserialize(good);
        recorder->Deserialize(c.bytes);
        EXPECT_EQ(recorder->NumSamples(), c.keepsOld ? 3 : 0) << c.what;
        EXPECT_EQ(recorder->NumEvents(), c.keepsOld ? 1 : 0) << c.what;
    }
}

TEST_F(RaceRecorderTest, PlaybackInterpolatesTurnsTheShortWayAndReleasesAtTheEnd) {
    m_game.levelDistance = 100.0f;
    const Ref<RaceRecorder> recorder = MakeRecorder(true);
    recorder->Deserialize(GhostBytes(7, 0, k_path, {0.12f}));
    recorder->Restart();
    EXPECT_EQ(m_truck.placed, 1) << "the first pose is set outright";
    EXPECT_FLOAT_EQ(m_truck.nearPos.x, 0.0f);
    EXPECT_EQ(m_truck.antennaResets, 1);

    recorder->SetSelfApply(true);
    // At 0.14 s playback is 40 percent into the interval: x is about 1.8 and the rotation about
    // 358. Turning the long way would give about 214 degrees.
    Advance(0.14); // between the second and third samples: 350 to 10 degrees through 0
    EXPECT_GT(m_truck.nearPos.x, 1.0f);
    EXPECT_LT(m_truck.nearPos.x, 3.0f);
    EXPECT_GT(m_truck.rotation, 350.0f);
    // The event at 0.12 s has passed by now. Its time is positive, so it presses the right input.
    EXPECT_TRUE(m_truck.right);
    EXPECT_TRUE(m_truck.invincible);

    Advance(0.2);
    EXPECT_TRUE(m_truck.released);
    // The 10 is (1 - 0) / 0.1, from the first and second samples; the second and third would give
    // 20. The final sample is left out, which suits a real recording, where it only repeats the
    // position before it.
    EXPECT_FLOAT_EQ(m_truck.velocity.x, 10.0f) << "between the last two samples";
    // The last x is 3 on a level of 100.
    EXPECT_EQ(m_truck.brokenSections, 1) << "ended far short of the finish";
    EXPECT_TRUE(recorder->FinishedReplay());
}

TEST_F(RaceRecorderTest, ReleaseFromTwoSamplesAtOneTimeHasNoSpeed) {
    m_game.levelDistance = 2.0f;
    const Ref<RaceRecorder> recorder = MakeRecorder(true);
    // The two samples before the closing one share the time 0.1, so their speed would be 2 divided
    // by 0. Release must get zero instead of infinity.
    recorder->Deserialize(
        GhostBytes(7, 0, {{0, 0, 0, 0, 0}, {0.1f, 2, 0, 0, 0}, {0.1f, 4, 0, 0, 0}, {k_infinity, 4, 0, 0, 0}}, {}));
    recorder->Restart();
    recorder->SetSelfApply(true);
    // Playback has to end after the last finite time, since the closing sample's time is never
    // reached.
    Advance(0.3);
    ASSERT_TRUE(m_truck.released);
    EXPECT_EQ(m_truck.velocity, Vec2(0, 0));
    EXPECT_FALSE(m_truck.invincible) << "within 15 m of the end the antenna only loses its protection";
    EXPECT_EQ(m_truck.brokenSections, 0);
}

TEST_F(RaceRecorderTest, ARecordingSamplesTenTimesASecondAndClosesWithAnEndlessSample) {
    m_game.levelVersion = 5;
    const Ref<RaceRecorder> recorder = MakeRecorder(false);
    EXPECT_EQ(recorder->TruckModel(), "Monster");
    EXPECT_EQ(recorder->ExpectedLevelVersion(), 5);
    EXPECT_EQ(Logged("Starting RaceRecorder: Monster - 2"), 1);
    recorder->Restart();
    for (int frame = 0; frame < 50; ++frame) {
        m_truck.nearPos.x += 0.5f;
        // The input changes once, at frame 20, and is then held. Only changes are recorded, so
        // this gives a single event.
        m_truck.left = frame >= 20;
        Step();
    }
    // About one sample for every five frames. The margin of one allows for where the first and
    // last samples fall.
    EXPECT_NEAR(recorder->NumSamples(), 10, 1);
    // Disabling the recorder is what ends the recording and adds the closing sample.
    recorder->SetEnabled(false);
    ASSERT_TRUE(recorder->IsFinished());
    const int count = recorder->NumSamples();
    EXPECT_EQ(recorder->GetSample(count - 1).m_time, k_infinity);
    EXPECT_EQ(recorder->GetSample(count - 1).m_nearPos, recorder->GetSample(count - 2).m_nearPos);
    EXPECT_EQ(recorder->NumEvents(), 1);
    EXPECT_EQ(recorder->PrestigeValue(), 2);

    const Ref<RaceRecorder> copy = MakeRecorder(true);
    copy->Deserialize(recorder->Data());
    // The sample with infinite time has to survive writing and loading like the others.
    EXPECT_EQ(copy->NumSamples(), count);
    EXPECT_EQ(copy->GetEvent(0).m_type, RaceRecorder::Event::Type::LeftInputChanged);
}

} // namespace
} // namespace Axle
