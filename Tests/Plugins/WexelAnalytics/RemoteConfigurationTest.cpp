/*
 * Follows remote values from fetch through activation to lookup and on into scene components, and
 * also checks the name rules and the dependency check that start-up waits for. Settings under
 * remote. act as the service's values, and the remoteValues.fetch and appAnalytics.dependencies
 * settings choose whether a request succeeds, fails or never answers. Answers arrive in later
 * frames, so tests step the world until a condition holds. The fixture records each fetch answer
 * in received, while completion callbacks are counted apart, because a failed fetch gives the
 * first without the second.
 */
#include "Plugins/WexelAnalytics/RemoteConfiguration.h"

#include "Engine/Base/Settings.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelAnalytics/FirebaseCommon.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// A component that remote values may tune, by message or by field.
class RemoteTuningProbe : public Component {
public:
    // Lists the fields and the method that can be reached by name, which is how both ways of
    // applying a value find them.
    AXLE_FIELDS(m_maxCurrency, m_label)
    AXLE_METHODS(SetAttribute)
    int m_maxCurrency = 1;
    std::string m_label = "start";
    std::vector<std::string> m_messages;
    // Keeps each message as it came, so the test can check both the text and the order.
    void SetAttribute(const std::string& argument) { m_messages.push_back(argument); }
};
AXLE_REGISTER(RemoteTuningProbe, Component);

namespace {

using Texts = std::vector<std::string>;

class RemoteConfigurationTest : public WorldTest {
protected:
    /// Each fetch answer as the dictionary that came with it, "none" before any activation.
    Texts received;

    RemoteConfigurationTest() {
        RemoteConfiguration::OnFirebaseRemoteConfigReceived->Add([this](const std::optional<TextDictionary>& values) {
            // No dictionary and an empty one must stay apart: the first is recorded as none, the
            // second as an empty text. One value Coins of 5 is recorded as Coins=5;
            std::string text = values ? "" : "none";
            for (const auto& [key, value] : values.value_or(TextDictionary{})) {
                text += key + "=" + value + ";";
            }
            received.push_back(text);
        });
    }
};

TEST_F(RemoteConfigurationTest, EachFetchActivatesAndReportsThePreviousActivationsValues) {
    Settings::Set("remote.Coins", "5");
    RemoteConfiguration client;
    int completions = 0;
    client.Initialize([&] { ++completions; });
    // Initialize returns before anything has been activated; the values need at least one more
    // step.
    EXPECT_FALSE(client.HasReceivedABTestData());
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }, 1.0));
    // The first answer says none although Coins is active by now, because it reports the state
    // before this activation. The second fetch below then reports Coins=5;
    EXPECT_EQ(received, Texts{"none"});
    EXPECT_EQ(*client.ABTestData(), (TextDictionary{{"Coins", "5"}}));

    // Nothing new still activates and completes.
    client.Refresh();
    client.Refresh();
    ASSERT_TRUE(StepUntil([&] { return completions == 2; }, 1.0));
    // Gives a wrongly started second fetch time to complete, so that the count below would show
    // it.
    Step(3);
    EXPECT_EQ(completions, 2) << "two refreshes in one frame make one fetch";
    EXPECT_EQ(received, (Texts{"none", "Coins=5;"}));
    EXPECT_EQ(client.GetABTestAttributeString("Coins", "0"), "5");
    // Once values are active an unknown key gives an empty text; before any activation the answer
    // is no value at all, as the failed fetch test shows.
    EXPECT_EQ(RemoteConfiguration::GetGameConfigValue("Unknown"), "");
}

TEST_F(RemoteConfigurationTest, AFailedFetchActivatesNothingAndAllowsTheNextOne) {
    Settings::Set("remote.Coins", "5");
    Settings::Set("remoteValues.fetch", "Fail");
    RemoteConfiguration client;
    int completions = 0;
    client.Initialize([&] { ++completions; });
    // Listeners hear of a failed fetch too, so this wait ends even though the completion callback
    // stays silent.
    ASSERT_TRUE(StepUntil([&] { return received.size() == 1; }, 1.0));
    Step(3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(RemoteConfiguration::GetGameConfigValue("Coins"), std::nullopt);
    // With nothing activated the caller's default is returned, although the service does hold a
    // value for Coins.
    EXPECT_EQ(client.GetABTestAttributeString("Coins", "dflt"), "dflt");

    Settings::Set("remoteValues.fetch", "Succeed");
    // The failed fetch must no longer count as running, or this one would be ignored. The callback
    // given to Initialize still serves it.
    client.Fetch();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }, 1.0));
}

TEST_F(RemoteConfigurationTest, AFetchThatNeverAnswersBlocksFurtherFetches) {
    Settings::Set("remoteValues.fetch", "Never");
    RemoteConfiguration client;
    client.Fetch();
    Settings::Set("remoteValues.fetch", "Succeed");
    // Would succeed by itself, but the first fetch is still open, so this call starts nothing and
    // received stays empty.
    client.Fetch();
    Step(5);
    EXPECT_TRUE(received.empty());
}

TEST_F(RemoteConfigurationTest, ActivatedValuesAnswerAtTheNextLaunchBeforeAnyFetch) {
    Settings::Set("remote.Speed", "3");
    {
        RemoteConfiguration client;
        client.Fetch();
        ASSERT_TRUE(StepUntil([&] { return client.HasReceivedABTestData(); }, 1.0));
    }
    // Changed after activation and never fetched, so the next launch must still answer with the
    // stored 3 and not 4.
    Settings::Set("remote.Speed", "4");
    Restart();
    EXPECT_EQ(RemoteConfiguration::GetGameConfigValue("Speed"), "3");
}

TEST_F(RemoteConfigurationTest, KeysSplitIntoObjectScriptAndVariable) {
    struct Case {
        std::string key, object, script, variable;
    };
    // Two parts reuse the object name as script name, and a key without dots fills all three
    // fields. In a..c.d the empty middle part is kept as an empty script name and the fourth part
    // is ignored.
    for (const Case& c :
         {Case{"AdsManager.AdsManager.MaxCurrency", "AdsManager", "AdsManager", "MaxCurrency"},
          Case{"a.b", "a", "a", "b"}, Case{"whole", "whole", "whole", "whole"}, Case{"a..c.d", "a", "", "c"}}) {
        const auto split = RemoteConfiguration::SplitAttributeName(c.key);
        EXPECT_EQ(split.objectName, c.object) << c.key;
        EXPECT_EQ(split.scriptName, c.script) << c.key;
        EXPECT_EQ(split.variableName, c.variable) << c.key;
    }
}

TEST_F(RemoteConfigurationTest, NamesKeepOnlyWordCharactersWithinTheServicesLimits) {
    EXPECT_EQ(RemoteConfiguration::FirebaseFormatEvent("Race.Finished"), "RaceFinished");
    EXPECT_EQ(RemoteConfiguration::FirebaseFormatEvent(std::string(50, 'e')), std::string(40, 'e'));
    EXPECT_EQ(RemoteConfiguration::FirebaseFormatUserProp("Total Days Active!"), "TotalDaysActive");
    // Property values are cut from 40 characters to 36, while the event name above may keep 40.
    EXPECT_EQ(RemoteConfiguration::FirebaseFormatUserValue(std::string(40, 'v')), std::string(36, 'v'));
    // Parameter values are not names, so spaces and dots stay.
    EXPECT_EQ(RemoteConfiguration::FirebaseFormatValue("a b.c"), "a b.c");
}

TEST_F(RemoteConfigurationTest, ItemNamesWithDotsAreLookedUpWhole) {
    Settings::Set("remote.Micro.Blue.Gold", "9");
    RemoteConfiguration client;
    client.Fetch();
    ASSERT_TRUE(StepUntil([&] { return client.HasReceivedABTestData(); }, 1.0));
    // Item and attribute are joined to Micro.Blue.Gold and looked up as one key. Splitting it at
    // the dots would make Blue a script name.
    EXPECT_EQ(client.GetABTestItemAttributeString("Micro.Blue", "Gold", "0"), "9");
}

TEST_F(RemoteConfigurationTest, ValuesArePushedIntoTheNamedComponentByMessageOrByField) {
    // The keys cover a direct hit, a field named without its m_ prefix, a script the object does
    // not have, a variable without a field, and an object that is not in the scene.
    Settings::Set("remote.Probe.RemoteTuningProbe.m_maxCurrency", "5");
    Settings::Set("remote.Probe.RemoteTuningProbe.label", "tuned");
    Settings::Set("remote.Probe.NoSuchScript.m_maxCurrency", "7");
    Settings::Set("remote.Probe.RemoteTuningProbe.m_maxCurrency2", "8");
    Settings::Set("remote.Other.m_maxCurrency", "bad");
    const Ref<RemoteTuningProbe> probe = SceneObject::Create("Probe")->Add<RemoteTuningProbe>();
    RemoteConfiguration client;
    client.Fetch();
    ASSERT_TRUE(StepUntil([&] { return client.HasReceivedABTestData(); }, 1.0));

    client.ApplyABTestAttributes("Probe");
    // Messages have the form variable.value and need only a matching object and script, so
    // m_maxCurrency2 is sent although no such field exists. The key for NoSuchScript sends
    // nothing.
    EXPECT_EQ(probe->m_messages, (Texts{"m_maxCurrency.5", "label.tuned", "m_maxCurrency2.8"}));
    client.AutoApplyABTestAttributes();
    EXPECT_EQ(probe->m_maxCurrency, 5);
    // The key says label, yet the field m_label is set, so the lookup also tries the name with its
    // prefix.
    EXPECT_EQ(probe->m_label, "tuned");
    RemoteConfiguration::ApplyAttributeUsingReflection("Probe.RemoteTuningProbe.m_maxCurrency", "many");
    EXPECT_EQ(probe->m_maxCurrency, 5) << "a value that does not parse leaves the field";
}

TEST_F(RemoteConfigurationTest, DependencyCheckCallersHearOneAnswerInTheOrderTheyCame) {
    Texts heard;
    for (const char* name : {"a", "b", "c"}) {
        FirebaseCheckAndFixDependencies::StartDependencyCheck(
            [&heard, name](bool ok) { heard.push_back(name + std::string(ok ? "+" : "-")); });
    }
    // No caller is answered inside its own call while the check is still running.
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(StepUntil([&] { return FirebaseCheckAndFixDependencies::DependenciesCheckComplete(); }, 1.0));
    // The check is complete by now, so this caller is answered before the call returns and the
    // comparison needs no further step.
    FirebaseCheckAndFixDependencies::StartDependencyCheck([&heard](bool ok) { heard.push_back(ok ? "d+" : "d-"); });
    EXPECT_EQ(heard, (Texts{"a+", "b+", "c+", "d+"}));
}

TEST_F(RemoteConfigurationTest, AFailedDependencyCheckIsLoggedAndTheStartUpStillAnswers) {
    Settings::Set("appAnalytics.dependencies", "Fail");
    std::optional<bool> started;
    // The optional tells no answer yet from a negative one: the wait ends as soon as it holds a
    // value, and that value must be false.
    FirebaseCommon::Initialize([&](bool ok, const auto& app) { started = ok && app.has_value(); });
    ASSERT_TRUE(StepUntil([&] { return started.has_value(); }, 1.0));
    EXPECT_FALSE(*started);
    EXPECT_EQ(Logged("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(Logged("Firebase: Could not resolve all Firebase dependencies."), 1);

    bool late = false;
    FirebaseCommon::Initialize([&](bool ok, const auto&) { late = !ok; });
    EXPECT_TRUE(late) << "a later caller hears the same answer at once";
}

TEST_F(RemoteConfigurationTest, ADependencyCheckThatNeverAnswersLeavesEveryoneWaiting) {
    Settings::Set("appAnalytics.dependencies", "Never");
    bool called = false;
    FirebaseCommon::Initialize([&](bool, const auto&) { called = true; });
    // A silent check must not be taken for a failed one: it counts as started but not complete,
    // and the waiting caller hears nothing.
    Step(10);
    EXPECT_FALSE(called);
    EXPECT_TRUE(FirebaseCheckAndFixDependencies::DependenciesCheckStarted());
    EXPECT_FALSE(FirebaseCheckAndFixDependencies::DependenciesCheckComplete());
}

} // namespace
} // namespace Axle
