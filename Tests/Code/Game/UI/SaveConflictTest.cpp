/*
 * Drives a save conflict from the profile server's answer to the player's choice. The fake backend
 * answers the profile request, CloudProfileManager loads it against local values of the same
 * version, and the screen manager shows the conflict popup over the home screen. The tests then
 * pick a side and read the outcome from the stored prefs, the open popups, the time scale and the
 * top bar.
 */
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIParentScreen.h"
#include "Code/Game/UI/Screens/UISaveConflictPopup.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"
#include "Tests/Support/LoggedInBackend.h"

namespace Axle {
namespace {

/// A profile server holding another device's version 5: 900 Gold, 4200 coins earned and three trucks.
class OtherDeviceServer : public LoggedInBackend {
public:
    // Answers the profile request before returning; a call with another name gets neither callback
    // and stays unanswered.
    void Execute(const std::string& name, const ValueMap&, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback, float) override {
        if (name == "GetUserProfile") {
            // The version equals the local one, so the number alone can't rank the two saves.
            // Gold, earnings and trucks all differ from the local values, so swapped sides would
            // show.
            ValueMap profile{{"version", Value(5.0)},       {"device", Value("other-device")},
                             {"iPremium", Value(900.0)},    {"iLifetimeEarnings", Value(4200.0)},
                             {"iNumCarsOwned", Value(3.0)}, {"timeStamp", Value("0")}};
            success(ValueMap{{"userProfile", Value(profile)}});
        }
    }
};

/// The menus over a signed-in player whose local save, version 5 with 40 Gold and one truck, meets the cloud copy
/// of another device.
class SaveConflictTest : public ScreenTest {
protected:
    // The screens go up first, so the menus are ready to take a popup when the profile loads. The
    // local values are written after the cloud instance is set and a frame has run. Lifetime
    // earnings are not set here, and the popup's local side shows 0 for them.
    void SetUp() override {
        WexelPlayerPrefs::Get();
        WexelBackend::Get()->Init(std::make_unique<OtherDeviceServer>());
        m_manager =
            StartManager({{"ParentScreen", ""}, {"HomeScreen", ""}, {"SaveConflict", ""}, {"ConfirmationPopup", ""}});
        m_manager->PushScreen("ParentScreen");
        m_manager->PushScreen("HomeScreen");
        Advance(1.0);
        m_cloud = Make<CloudProfileManager>();
        WexelPlayerPrefs::SetCloudPrefsInstance(m_cloud.Get());
        Step();
        WexelPlayerPrefs::SetInt("version", 5);
        WexelPlayerPrefs::SetInt("Premium", 40);
        WexelPlayerPrefs::SetInt("NumCarsOwned", 1);
    }
    // Runs while the fixture's members still exist, so the prefs drop their pointer before m_cloud
    // goes.
    void TearDown() override { WexelPlayerPrefs::SetCloudPrefsInstance(nullptr); }

    // Gives an empty reference when no popup is on top or the top one is of another kind, so tests
    // assert on the result before using it.
    Ref<UISaveConflictPopup> LoadConflict() {
        m_cloud->LoadProfile();
        Advance(1.0);
        return m_manager->TopPopup() ? m_manager->TopPopup()->Owner().Find<UISaveConflictPopup>()
                                     : Ref<UISaveConflictPopup>();
    }
    // The path starts at the popup's root object and must name a child that carries a Text.
    std::string TextAt(const Ref<PopupBase>& popup, std::string_view path) {
        return popup->Owner().FindChild(path)->Find<UI::Text>()->GetText();
    }

    Ref<ScreenManager> m_manager;
    Ref<CloudProfileManager> m_cloud;
};

TEST_F(SaveConflictTest, AnotherDevicesCloudCopyOpensThePopupWithBothSides) {
    const Ref<UISaveConflictPopup> popup = LoadConflict();
    ASSERT_TRUE(popup) << "the menus are free, so the conflict is shown at once";
    const struct {
        const char* line;
        const char* local;
        const char* cloud;
    } sides[] = {{"Gold", "40", "900"}, {"Lifetime", "0", "4200"}, {"Trucks", "1", "3"}};
    for (const auto& side : sides) {
        EXPECT_EQ(TextAt(popup, std::string("Frame/Panel/Local/") + side.line + "/Value"), side.local) << side.line;
        EXPECT_EQ(TextAt(popup, std::string("Frame/Panel/Cloud/") + side.line + "/Value"), side.cloud) << side.line;
    }
    // The server's time stamp of "0" reads as the start of the Unix epoch.
    EXPECT_EQ(TextAt(popup, "Frame/Panel/Cloud/Date/Value"), "1970-01-01 00:00:00");
    EXPECT_TRUE(popup->OnBackButton()) << "back does not dismiss the choice";
    EXPECT_EQ(m_manager->TopPopup(), Ref<PopupBase>(popup.Get()));
}

TEST_F(SaveConflictTest, KeepingTheCloudAsksFirstThenTakesItsGold) {
    const Ref<UISaveConflictPopup> popup = LoadConflict();
    ASSERT_TRUE(popup);
    popup->OnUseCloudClicked();
    Advance(0.5);
    // The default of -1 matches neither side, so a missing key can't pass for 40 or 900.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Premium", -1, false), 40) << "nothing is taken before the question";
    // The question opens on top of the conflict popup, so the top popup is now a different one.
    const Ref<UIConfirmationPopup> question = m_manager->TopPopup()->Owner().Find<UIConfirmationPopup>();
    ASSERT_TRUE(question);
    question->OnConfirmButtonClicked();
    Advance(1.0);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Premium", -1, false), 900);
    EXPECT_FALSE(WexelPlayerPrefs::ConflictInProgress());
    EXPECT_FALSE(m_manager->IsPopupShowing());
}

/// The game stands still without the top bar while the choice is open, and afterwards has the bar back only if it
/// was shown before.
class SaveConflictTopBarTest : public SaveConflictTest, public testing::WithParamInterface<bool> {};

TEST_P(SaveConflictTopBarTest, TheGameWaitsWithoutTheTopBarAndGetsBackOnlyTheBarItHad) {
    const bool shown = GetParam();
    const Ref<UIParentScreen> parent = FindByType<UIParentScreen>();
    ASSERT_TRUE(parent && parent->TopBar());
    parent->ShowTopBar(shown);
    const Ref<UISaveConflictPopup> popup = LoadConflict();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(parent->TopBar()->IsActiveSelf());
    // Keeps the local side directly, without going through a button and its question.
    popup->ConfirmLocal();
    Advance(1.0);
    EXPECT_FALSE(m_manager->IsPopupShowing());
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(parent->TopBar()->IsActiveSelf(), shown);
}

INSTANTIATE_TEST_SUITE_P(BarShownOrNot, SaveConflictTopBarTest, testing::Bool());

} // namespace
} // namespace Axle
