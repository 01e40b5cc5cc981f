/*
 * Spawns small JSON-described screens and drives them the way a user would, through their
 * dropdowns and handlers, then reads what they wrote. The logging tests check the chosen threshold
 * against captured standard output and count the providers in the shared log hub. The consent and
 * user id tests need two objects: the screen under test, and a separate result object whose Text
 * receives the Pass or Fail report. Those two step the world before calling handlers or reading
 * the report.
 */
#include "Plugins/WexelCore/Testing/CoreScreens.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/Components/CCPAConsent.h"
#include "Plugins/WexelCore/Testing/LogTesting.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"
#include "Testing/TestApp/DebugMessaging.h"
#include "Tests/Support/WorldTest.h"

#include <algorithm>

namespace Axle {
namespace {

class CoreScreensTest : public WorldTest {
protected:
    // The values in the LogTesting block are the names of child objects, so "Threshold" and
    // "Provider" have to match the keys under children for the screen to reach its dropdowns.
    static constexpr const char* k_logging = R"({"LogTesting": {"thresholdDropdown": "Threshold",
        "providersDropdown": "Provider"}, "children": {"Threshold": {"Dropdown": {}}, "Provider": {"Dropdown": {}}}})";

    // Turns an option's text into the index that SetValue takes, so a test does not depend on the
    // order of the providers. Text that is not listed gives the number of options, one past the
    // last valid index.
    static int IndexOf(const UI::Dropdown& dropdown, std::string_view option) {
        const auto found = std::ranges::find(dropdown.Options(), option);
        return static_cast<int>(found - dropdown.Options().begin());
    }
};

TEST_F(CoreScreensTest, AWarningThresholdOnStandardOutputDropsTheInformationLineOnly) {
    const Ref<SceneObject> screen = Spawn(k_logging);
    const Ref<LogTesting> logging = screen->Find<LogTesting>();
    const Ref<UI::Dropdown> thresholds = screen->FindChild("Threshold")->Find<UI::Dropdown>();
    const Ref<UI::Dropdown> providers = screen->FindChild("Provider")->Find<UI::Dropdown>();
    EXPECT_EQ(logging->ChosenProvider(), nullptr) << "every provider hears the lines until one is picked";
    EXPECT_EQ(thresholds->Options().at(2), "Warning") << "an entry's index is the threshold's value";
    // Index 2 is "Warning", as checked just above. Both dropdowns are set first and
    // UpdateThreshold is called last, since it works from the two choices.
    thresholds->SetValue(2);
    providers->SetValue(IndexOf(*providers, "StandardOutputStrategy"));
    logging->UpdateThreshold();
    ASSERT_NE(logging->ChosenProvider(), nullptr);

    // Capturing starts only after the set-up, so lines written while the screen was being built
    // cannot satisfy or spoil the searches below. Fetching the captured text also ends the
    // capture.
    testing::internal::CaptureStdout();
    logging->SendLog();
    logging->SendWarningLog();
    logging->SendErrorLog();
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(written.find("This is a test log sent from the test app"), std::string::npos);
    EXPECT_NE(written.find("This is a test log warning sent from the test app"), std::string::npos);
    EXPECT_NE(written.find("This is a test log error sent from the test app"), std::string::npos);
}

TEST_F(CoreScreensTest, ASecondLoggingScreenRegistersNoSecondProvider) {
    Spawn(k_logging);
    // The count is taken after the first screen exists, so whatever that screen registered is
    // already in the baseline and only an addition by the second would change it.
    const std::size_t providers = WexelSingleton<WexelLog>::Get()->Providers().size();
    Spawn(k_logging);
    EXPECT_EQ(WexelSingleton<WexelLog>::Get()->Providers().size(), providers);
}

TEST_F(CoreScreensTest, ADecisionPassesWhenItIsWhatWasStored) {
    // The "." makes debugText point at the object's own Text, which is where the report is read
    // from later.
    const Ref<SceneObject> result = Spawn(R"({"WexelPlatform.Testing.DebugMessaging": {"debugText": "."},
        "Text": {}})");
    const Ref<SceneObject> screen = Spawn(R"({"WexelPlatform.Testing.Core.PlatformSetup": {"dataUsageOptions":
        "Options", "currentUserId": "UserId"}, "children": {"Options": {"Dropdown": {}}, "UserId": {"Text": {}}}})");
    Step(2);
    const Ref<UI::Dropdown> options = screen->FindChild("Options")->Find<UI::Dropdown>();
    EXPECT_EQ(options->Options(), (std::vector<std::string>{"None", "DontLimitDataUse", "LimitedDataUse"}));
    // Reads the text again at each call, because every decision replaces the previous report.
    const auto shown = [&] { return result->Find<UI::Text>()->GetText(); };

    // The handler is called directly with index 0, "None". Nothing has been stored yet, so None
    // agrees with the store and passes.
    screen->Find<WexelPlatform::Testing::Core::PlatformSetup>()->OnDataUsageDecisionUpdated(0);
    EXPECT_TRUE(shown().starts_with("Result: <color=green>Pass</color>\nDecision: None")) << shown();
    options->SetValue(2);
    EXPECT_EQ(CCPAConsent::UserCCPADecision(), CCPAConsent::CCPADecision::LimitedDataUse);
    EXPECT_TRUE(shown().starts_with("Result: <color=green>Pass</color>\nDecision: LimitedDataUse\nPrevious "
                                    "Decision: LimitedDataUse"))
        << shown();
    // Going back to None after LimitedDataUse was stored leaves the choice and the stored decision
    // different, which is reported as a failure without a Decision line.
    options->SetValue(0);
    EXPECT_EQ(shown(), "Result: <color=red>Fail</color>\n\nUser decision does not match what is saved.");
}

TEST_F(CoreScreensTest, AnEmptyUserIdFails) {
    const Ref<SceneObject> result = Spawn(R"({"WexelPlatform.Testing.DebugMessaging": {"debugText": "."},
        "Text": {}})");
    const Ref<SceneObject> screen = Spawn(R"({"WexelPlatform.Testing.Core.PlatformSetup": {"currentUserId":
        "UserId"}, "children": {"UserId": {"Text": {}}}})");
    Step(2);
    screen->Find<WexelPlatform::Testing::Core::PlatformSetup>()->OnSetUserId();
    // The error message goes into the same Text that supplied the id. The report still shows
    // nothing after "UserID: ", so it carries the id as it was entered and not the message.
    EXPECT_EQ(screen->FindChild("UserId")->Find<UI::Text>()->GetText(), "Invalid user id");
    EXPECT_TRUE(result->Find<UI::Text>()->GetText().starts_with("Result: <color=red>Fail</color>\nUserID: \n"));
}

} // namespace
} // namespace Axle
