/*
 * Tests the support facade with the Helpshift provider behind it, down to what reaches the support
 * desk. A fixture helper initializes the facade on first use, and the tests then call it as a game
 * would and look at the desk's user, its open sheet, its log file or the logged messages. The
 * choice of settings and the configuration map are tested on their own classes, without the
 * facade. A sheet opens on a later frame, so a test has to step the world before one can be seen.
 */
#include "Plugins/WexelSupport/WexelSupport.h"

#include "Platform/Support/SupportDesk.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelSupport/Providers/Helpshift/HelpshiftSupportStrategy.h"
#include "Plugins/WexelSupport/SupportProvider.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using Platform = SupportProviderConfiguration::PlatformType;
using Build = SupportProviderConfiguration::BuildType;

std::shared_ptr<HelpShiftSupportConfiguration> Asset(std::string name, Platform platform, Build build) {
    auto asset = std::make_shared<HelpShiftSupportConfiguration>();
    asset->ProviderName = std::move(name);
    asset->Platform = platform;
    asset->BuildConfiguration = build;
    return asset;
}

// The lists start with the least specific asset, so the winner is found by fit and not by
// position. In the last case the provider or the build differs and there is no asset for any build
// or platform, so the result is null and not a near match.
TEST(SupportProviderTest, SettingsArePickedByPlatformThenAnyBuildThenAnyPlatform) {
    const auto release = Asset("HelpshiftSupport", Platform::Android, Build::Release);
    const auto androidAny = Asset("HelpshiftSupport", Platform::Android, Build::Any);
    const auto anyAny = Asset("HelpshiftSupport", Platform::Any, Build::Any);
    const auto development = Asset("HelpshiftSupport", Platform::Android, Build::Development);
    const auto otherProvider = Asset("DefaultSupport", Platform::Android, Build::Release);
    const struct {
        std::vector<std::shared_ptr<HelpShiftSupportConfiguration>> assets;
        std::shared_ptr<HelpShiftSupportConfiguration> chosen;
    } cases[] = {
        {{anyAny, androidAny, release}, release},
        {{anyAny, androidAny}, androidAny},
        {{anyAny}, anyAny},
        {{otherProvider, development}, nullptr},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(SupportProvider::SelectSettings<HelpShiftSupportConfiguration>(each.assets, "HelpshiftSupport",
                                                                                 Platform::Android, Build::Release),
                  each.chosen);
    }
}

class WexelSupportTest : public WorldTest {
protected:
    // Initializes just once; later calls return the same object. A test that needs the facade
    // before initialization calls WexelSupport::Get() itself, after which this helper would not
    // initialize it.
    WexelSupport& Facade() {
        if (!WexelSupport::Exists()) {
            WexelSupport::Get()->Initialize(SupportConfigurationBuilder()
                                                .WithSupportProvider(std::make_shared<HelpShiftSupportProvider>())
                                                .VerboseLogging(true)
                                                .Build());
        }
        return *WexelSupport::Get();
    }
};

TEST_F(WexelSupportTest, TheShippedSettingsInstallTheServiceAndASecondProviderIsRefused) {
    EXPECT_EQ(Facade().GetActiveProviderName(), "HelpShift");
    EXPECT_TRUE(Facade().Configuration().VerboseLogging);
    EXPECT_TRUE(SupportDesk::IsInstalled());
    // A second Initialize does not replace the provider; it logs a refusal that names the provider
    // classes, not the short name.
    Facade().Initialize(
        SupportConfigurationBuilder().WithSupportProvider(std::make_shared<DefaultSupportProvider>()).Build());
    EXPECT_EQ(Facade().GetActiveProviderName(), "HelpShift");
    EXPECT_EQ(
        Logged(
            "[WexelSupport :: ]</color> Wexel Support already has the Initialized Provider : HelpShiftSupportProvider "
            "Unable to add Provider : DefaultSupportProvider. Wexel Support only allows one active provider "
            "at a time"),
        1);
}

TEST_F(WexelSupportTest, ThePlayersIdReachesTheServiceNowAndOnEveryLaterChange) {
    // Set before the facade exists, so initialization itself has to log this id in; the next
    // change has to reach the service while the facade is running.
    UserDetails::SetId("first");
    Facade();
    EXPECT_EQ(SupportDesk::LoggedInUser(), "first");
    UserDetails::SetId("second");
    EXPECT_EQ(SupportDesk::LoggedInUser(), "second");

    // The empty last argument makes the login incomplete: it is refused, and the user logged in
    // before stays.
    Facade().Login("third", "Name", "");
    EXPECT_EQ(Logged("Missing login credentials for Helpshift. User will not be logged in"), 1);
    EXPECT_EQ(SupportDesk::LoggedInUser(), "second");
    Facade().Login("third", "Name", "me@example.org");
    EXPECT_EQ(SupportDesk::LoggedInUser(), "third");
}

TEST_F(WexelSupportTest, MissingArgumentsAreLoggedAndOpenNothing) {
    Facade().ShowFAQSection("");
    Facade().ShowFAQQuestion("");
    Facade().ShowPrefillConversation("");
    // Without these steps the check below would pass even if a sheet was on its way.
    Step(2);
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    EXPECT_EQ(Logged("FAQ section called without providing a section"), 1);
    EXPECT_EQ(Logged("FAQ Question called without providing a question"), 1);
    EXPECT_EQ(Logged("Prefilled Conversation called without providing a Prefilled Conversation"), 1);
}

TEST_F(WexelSupportTest, TheConfigurationMapCarriesMetadataOnlyWhenListenersAddSome) {
    HelpshiftSupportStrategy strategy;
    auto settings = Asset("HelpshiftSupport", Platform::Android, Build::Release);
    settings->m_notificationIcon = "Icon";
    strategy.Initialize(settings);
    // Builds the map anew on each call, so the listeners registered at that moment take part.
    const auto keys = [&] {
        std::vector<std::string> found;
        for (const auto& [key, value] : strategy.BuildConfigMap()) {
            found.push_back(key);
        }
        return found;
    };
    EXPECT_THAT(keys(), testing::ElementsAre("callbackObject", "screenOrientation", "disableEntryExitAnimations",
                                             "enableInboxPolling", "enableInAppNotification",
                                             "enableDefaultFallbackLanguage", "enableLogging", "notificationIcon"));

    // Plain functions, so that they can be removed again.
    const HelpshiftSupportStrategy::MetadataListener nothing(+[](ValueMap&, std::vector<std::string>&) {});
    HelpshiftSupportStrategy::AddMetadataListener(nothing);
    // Still the eight keys from above: a listener that adds nothing brings in neither tags nor
    // customMetadata.
    EXPECT_EQ(keys().size(), 8U);

    // Changed after Initialize and still effective, because the strategy shares this object and
    // reads it when the map is built.
    settings->EnableCOPPAMode = true;
    const HelpshiftSupportStrategy::MetadataListener tagger(+[](ValueMap& metadata, std::vector<std::string>& tags) {
        tags.push_back("vip");
        metadata.Append("level", Value(7));
    });
    HelpshiftSupportStrategy::AddMetadataListener(tagger);
    const Value map(strategy.BuildConfigMap());
    EXPECT_EQ(map["fullPrivacy"].AsText(), "yes");
    EXPECT_EQ(map["enableContactUs"].AsText(), "no");
    EXPECT_EQ(map["tags"].AsList().at(0).AsText(), "vip");
    EXPECT_EQ(map["customMetadata"]["level"].AsInt(), 7);
    // Listeners are registered on the class, not on this strategy, so both are taken off before
    // the test ends.
    HelpshiftSupportStrategy::RemoveMetadataListener(tagger);
    HelpshiftSupportStrategy::RemoveMetadataListener(nothing);
    // The eight basic keys plus fullPrivacy and enableContactUs; tags and customMetadata went with
    // the listener.
    EXPECT_EQ(keys().size(), 10U);
}

TEST_F(WexelSupportTest, OnlyPushMessagesFromTheServiceItselfAreHandedOn) {
    // The origin is compared with case, so "helpshift" is passed over like a message with no
    // origin.
    Facade().OnFCMMessageReceived({{"origin", "helpshift"}, {"body", "hi"}});
    Facade().OnFCMMessageReceived({{"body", "hi"}});
    const auto handled = [&] {
        const std::string log = Files::ReadText(DataFolder() / "Services" / "support.jsonl").value_or("");
        return log.find("handlePush") != std::string::npos;
    };
    EXPECT_FALSE(handled());
    Facade().OnFCMMessageReceived({{"origin", "Helpshift"}, {"body", "hi"}});
    EXPECT_TRUE(handled());
}

TEST_F(WexelSupportTest, SheetsOpenOnALaterFrameAndForwardingBeforeInitializeDoesNothing) {
    // Get() without Initialize gives a facade with no provider: the call below is dropped and the
    // provider name is empty.
    WexelSupport& bare = *WexelSupport::Get();
    bare.ShowFAQ();
    EXPECT_EQ(bare.GetActiveProviderName(), "");
    Step();
    EXPECT_FALSE(SupportDesk::CurrentSheet());

    bare.Initialize(
        SupportConfigurationBuilder().WithSupportProvider(std::make_shared<HelpShiftSupportProvider>()).Build());
    bare.ShowFAQSection("racing");
    // Not yet open in the frame of the call; the step below opens it.
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    Step();
    ASSERT_TRUE(SupportDesk::CurrentSheet());
    EXPECT_EQ(SupportDesk::CurrentSheet()->title, "Racing");
    EXPECT_THAT(SupportDesk::CurrentSheet()->lines,
                testing::ElementsAre("Why did my truck stop?", "Who is the other truck?"));
    EXPECT_NE(SupportDesk::CurrentSheet()->note.find("nothing you write here leaves this machine"), std::string::npos);
}

} // namespace
} // namespace Axle
