#include "Plugins/WexelConsent/Age/AgeSignals.h"

#include "Engine/Base/Settings.h"
#include "Plugins/WexelConsent/Age/GooglePlayAgeSignalsStrategy.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

using State = AgeSignals::AgeRangeRequestState;
using Wrapper = GoogleAgeSignalsWrapper;

class AgeSignalsTest : public WorldTest {
protected:
    struct Answer {
        bool success;
        AgeGroup group;
        State state;
        bool operator==(const Answer&) const = default;
    };

    /// Asks the facade for the band and waits for the store's thread to answer on the main thread.
    std::optional<Answer> Band() {
        std::optional<Answer> answer;
        AgeSignals::GetInstance().RequestAgeGroup(
            [&](bool success, AgeGroup group, State state) { answer = Answer{success, group, state}; });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 5.0));
        return answer;
    }

    AgeSignalsTest() { AgeSignals::Create().Initialize(); }
};

TEST_F(AgeSignalsTest, TheStoresLowerBoundPicksTheBandOnlyAtItsThresholds) {
    Settings::Set("agesignals.answer", "Supervised");
    const struct {
        int lowerAge;
        AgeGroup group;
    } cases[] = {
        {13, AgeGroup::AgeGroup1}, {14, AgeGroup::AgeGroup0}, {16, AgeGroup::AgeGroup2}, {18, AgeGroup::AgeGroup3}};
    for (const auto& c : cases) {
        Settings::Set("agesignals.lowerAge", std::to_string(c.lowerAge));
        EXPECT_EQ(Band(), (Answer{true, c.group, State::sharing})) << c.lowerAge;
    }
    Settings::Set("agesignals.answer", "Unknown");
    EXPECT_EQ(Band(), (Answer{true, AgeGroup::AgeGroup0, State::invalidRequest}));
    Settings::Set("agesignals.answer", "Failed");
    EXPECT_EQ(Band(), (Answer{false, AgeGroup::AgeGroup0, State::notAvailable}));
    Settings::Set("agesignals.answer", "Declined");
    EXPECT_EQ(Band(), (Answer{false, AgeGroup::AgeGroup0, State::declinedSharing}));
    EXPECT_EQ(Logged("[AgeSignals] Play Age Signals request failed: [success: False"), 2);
}

TEST_F(AgeSignalsTest, AnOldSystemOrAnotherPlatformHasNoStoreService) {
    for (const auto& [key, value] :
         {std::pair{"device.os", "Android OS 5 / API-22"}, std::pair{"device.platform", "IPhone"}}) {
        Settings::Set(key, value);
        EXPECT_FALSE(AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported()) << key;
        EXPECT_EQ(Band(), (Answer{false, AgeGroup::AgeGroup0, State::notAvailable})) << key;
    }
    EXPECT_EQ(Logged("IsAgeRangeServiceAvailable only works on Android."), 2);
}

TEST_F(AgeSignalsTest, AFakeUserIsAskedForWithItsStatusAndComesBackMapped) {
    const struct {
        State asked;
        State answered;
        int lower;
    } cases[] = {{State::sharing, State::sharing, 16},
                 {State::notAvailable, State::invalidRequest, 13},
                 {State::declinedSharing, State::declinedSharing, 0}};
    for (const auto& c : cases) {
        AgeSignals::GetInstance().SetFakeUser(c.lower, c.lower + 1, c.asked);
        std::optional<std::pair<int, State>> answer;
        AgeSignals::GetInstance().RequestAgeRange(13, 16, 18,
                                                  [&](bool, int lower, State state) { answer = {lower, state}; });
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, 5.0));
        EXPECT_EQ(*answer, std::make_pair(c.lower, c.answered)) << EnumName(c.asked);
    }
}

TEST_F(AgeSignalsTest, AFailuresErrorCodeComesBeforeItsAccessStatus) {
    using Error = Wrapper::AgeSignalsErrorCode;
    using Access = Wrapper::AgeSignalsAccessStatus;
    const struct {
        std::optional<Error> error;
        std::optional<Access> access;
        State state;
    } cases[] = {
        {Error::NETWORK_ERROR, Access::NOT_SHARED, State::notAvailable},
        {Error::NO_ERROR, Access::NOT_SHARED, State::declinedSharing},
        {Error::NO_ERROR, std::nullopt, State::invalidRequest},
        {std::nullopt, Access::VERIFICATION_REQUIRED, State::notAvailable},
        {std::nullopt, Access::SHARED, State::invalidRequest},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GooglePlayAgeSignalsStrategy::ConvertFailure(c.error, c.access), c.state);
    }
    const Wrapper::AgeSignalsResultData data{.success = true, .ageLower = 13, .installID = "id"};
    EXPECT_EQ(data.ToString(), "[success: True, installID: id, userStatus: UNKNOWN, ageLower: 13, ageUpper: , "
                               "errorCode: , accessStatus: ]");
}

} // namespace

} // namespace Axle
