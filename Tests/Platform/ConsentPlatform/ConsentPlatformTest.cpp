#include "Platform/ConsentPlatform/ConsentPlatform.h"

#include "Engine/Base/Settings.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

namespace {

class ConsentPlatformTest : public WorldTest {
protected:
    /// Starts the platform for two services; the answer of its start.
    std::optional<bool> Start() {
        std::optional<bool> shouldAsk;
        ConsentPlatform::Initialize({"Analytics", "Adverts"}, [&](bool ask) { shouldAsk = ask; }, {});
        Step(2);
        return shouldAsk;
    }

    /// Opens the dialog; the flag it closes with, once it has closed.
    std::shared_ptr<std::optional<bool>> Open() {
        auto closed = std::make_shared<std::optional<bool>>();
        ConsentPlatform::ShowDialog(false, [closed](bool changed) { *closed = changed; });
        return closed;
    }
};

TEST_F(ConsentPlatformTest, ChoicesPerServiceAreKeptAcrossLaunches) {
    EXPECT_EQ(Start(), true);
    const auto closed = Open();
    EXPECT_TRUE(ConsentPlatform::IsDialogShowing());
    ConsentPlatform::SetConsent("Adverts", true);
    ConsentPlatform::Save();
    EXPECT_EQ(*closed, true);
    EXPECT_FALSE(ConsentPlatform::IsDialogShowing());

    Restart();
    EXPECT_EQ(Start(), false);
    EXPECT_TRUE(ConsentPlatform::HasConsent("Adverts"));
    EXPECT_FALSE(ConsentPlatform::HasConsent("Analytics"));
}

TEST_F(ConsentPlatformTest, AcceptAndDenyAllCoverEveryServiceAndReportOnlyRealChanges) {
    Start();
    const auto first = Open();
    ConsentPlatform::AcceptAll();
    EXPECT_EQ(*first, true);
    EXPECT_TRUE(ConsentPlatform::HasConsent("Analytics") && ConsentPlatform::HasConsent("Adverts"));
    const auto second = Open();
    ConsentPlatform::AcceptAll();
    EXPECT_EQ(*second, false);
    const auto third = Open();
    ConsentPlatform::DenyAll();
    EXPECT_EQ(*third, true);
    EXPECT_FALSE(ConsentPlatform::HasConsent("Analytics") || ConsentPlatform::HasConsent("Adverts"));
}

TEST_F(ConsentPlatformTest, TheBackButtonClosesOnlyWhenAllowed) {
    Start();
    const auto closed = Open();
    ConsentPlatform::Back();
    EXPECT_TRUE(ConsentPlatform::IsDialogShowing());
    ConsentPlatform::DenyAll();
    auto again = std::make_shared<std::optional<bool>>();
    ConsentPlatform::ShowDialog(true, [again](bool changed) { *again = changed; });
    ConsentPlatform::Back();
    EXPECT_EQ(*again, false);
}

TEST_F(ConsentPlatformTest, AFailingOrSilentPlatformSaysSoOrNothing) {
    Settings::Set("consent.platform", "Fail");
    std::string error;
    bool ready = false;
    ConsentPlatform::Initialize({"Analytics"}, [&](bool) { ready = true; }, [&](const std::string& e) { error = e; });
    Step(2);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(error.empty());
    Settings::Set("consent.platform", "Never");
    error.clear();
    ConsentPlatform::Initialize({"Analytics"}, [&](bool) { ready = true; }, [&](const std::string& e) { error = e; });
    Step(5);
    EXPECT_FALSE(ready);
    EXPECT_TRUE(error.empty());
}

} // namespace

} // namespace Axle
