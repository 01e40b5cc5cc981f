/*
 * Checks that fetched values become readable only through an activation, that a damaged store
 * gives nothing, and that the analytics dependency check follows its setting. The settings that
 * begin with "remote." play the server's values. Answers come on later frames, so the tests step
 * the world before they look for them.
 */
#include "Platform/RemoteValues/RemoteValues.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Platform/AppAnalytics/AppAnalytics.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class RemoteValuesTest : public WorldTest {
protected:
    // An absent log reads as empty text, so a search in it finds nothing rather than failing.
    std::string ServiceLines(const char* name) const {
        return Files::ReadText(DataFolder() / "Services" / name).value_or("");
    }
    /// Fetches and activates, answering whether the activation changed anything.
    std::optional<bool> FetchAndActivate() {
        // Empty means that no activation answered within the limit, whether the fetch failed or
        // stayed silent; false means that the activation changed nothing.
        std::optional<bool> changed;
        RemoteValues::Fetch(0, [&](RemoteValues::FetchOutcome outcome) {
            if (outcome == RemoteValues::FetchOutcome::Succeeded) {
                RemoteValues::Activate([&](bool c) { changed = c; });
            }
        });
        (void)StepUntil([&] { return changed.has_value(); }, 1.0);
        return changed;
    }
};

TEST_F(RemoteValuesTest, AnswersComeOnALaterFrameAndActivationKeepsTheServersOrder) {
    // The key b is set before a, so the expected order b, a cannot come from sorting; the empty
    // value shows that a key without text is still listed.
    Settings::Set("remote.b", "2");
    Settings::Set("remote.a", "");
    bool answered = false;
    RemoteValues::Fetch(0, [&](RemoteValues::FetchOutcome) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_EQ(RemoteValues::LastFetchStatus(), RemoteValues::FetchStatus::NoFetchYet);
    EXPECT_EQ(RemoteValues::Keys(), std::nullopt) << "nothing active on a fresh install";
    Step();
    EXPECT_TRUE(answered);
    EXPECT_EQ(RemoteValues::Keys(), std::nullopt) << "fetched values wait for an activation";

    EXPECT_EQ(FetchAndActivate(), true);
    EXPECT_EQ(RemoteValues::Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(RemoteValues::Value("a"), "");
    EXPECT_EQ(FetchAndActivate(), false) << "the same values again change nothing";
    EXPECT_NE(ServiceLines("remotevalues.jsonl").find("\"activate\""), std::string::npos);
}

TEST_F(RemoteValuesTest, ADamagedStoreServesNothingUntilTheNextActivation) {
    // The text is well-formed JSON, but its value is a number and not text, and that is enough for
    // the store to count as damaged.
    ASSERT_FALSE(Files::Write(DataFolder() / "Services" / "remotevalues.json", R"({"a": 1})"));
    RestartAfterKill();
    EXPECT_EQ(RemoteValues::Keys(), std::nullopt);
    Settings::Set("remote.a", "x");
    EXPECT_EQ(FetchAndActivate(), true);
    EXPECT_EQ(RemoteValues::Value("a"), "x");
}

TEST_F(RemoteValuesTest, TheDependencyCheckAnswersAsItsSettingSays) {
    struct Case {
        const char* answer;
        std::optional<AppAnalytics::DependencyStatus> status;
    };
    for (const Case& c : {Case{"Succeed", AppAnalytics::DependencyStatus::Available},
                          Case{"Fail", AppAnalytics::DependencyStatus::UnavailableMissing}, Case{"Never", {}}}) {
        Settings::Set("appAnalytics.dependencies", c.answer);
        // Declared anew for each case, so an answer to one is not taken for the next; with Never
        // it stays empty, like the expected status.
        std::optional<AppAnalytics::DependencyStatus> heard;
        AppAnalytics::CheckAndFixDependencies([&](AppAnalytics::DependencyStatus s) { heard = s; });
        EXPECT_FALSE(heard.has_value());
        Step(3);
        EXPECT_EQ(heard, c.status) << c.answer;
    }
    EXPECT_NE(ServiceLines("appanalytics.jsonl").find("checkDependencies"), std::string::npos);
}

} // namespace
} // namespace Axle
