/*
 * Checks the age gate, stage selection and options screens, along with the rules for record times
 * and ages. The fixture starts a manager with ParentScreen at the bottom; the screen under test is
 * pushed on top and given half a second before it is examined. The tests call its handlers
 * directly, then read button states, visible groups, the wallet, the stages or the settings. Stage
 * selection also needs a wallet and a stage library, which its own fixture spawns before the
 * screen.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/UI/Elements/UIStagePanel.h"
#include "Code/Game/UI/Screens/UIAgeGateScreen.h"
#include "Code/Game/UI/Screens/UIOptionsScreen.h"
#include "Code/Game/UI/Screens/UIStagesScreen.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Code/Game/UI/ScreenFixture.h"
#include "Tests/Plugins/WexelStore/LocalStoreDouble.h"

#include <algorithm>
#include <limits>

namespace Axle {
namespace {

TEST(StageRecordTimeTest, TimesAreRoundedToTheHundredthBeforeTheMinutesAreTakenOff) {
    // Splitting off the minutes first would turn 59.996 into 00:60.00; rounded first, it is 60.00
    // and carries to 01:00.00. In the same way 119.999 becomes 02:00.00, while 83.456 leaves 23.46
    // after one minute. Infinity has no digits to show and gives the same text as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{std::numeric_limits<float>::infinity(), "00:00.00"},
                 {0.0f, "00:00.00"},
                 {83.456f, "01:23.46"},
                 {59.996f, "01:00.00"},
                 {119.999f, "02:00.00"},
                 {600.5f, "10:00.50"}};
    for (const auto& each : cases) {
        EXPECT_EQ(UIStagesScreen::RecordTimeText(each.seconds), each.text) << each.seconds;
    }
}

TEST(AgeTest, TheBirthdayCountsByMonthAndDayTogether) {
    // Today is 15 June 2026 in every row.
    const struct {
        // The limit is inclusive despite the method's name: thirteen today is enough. For
        // 2012-12-31 the years differ by 14, less one for a birthday still to come, which leaves
        // 13 and passes; 2014-1-1 gives 12 and fails.
        int year, month, day;
        bool over13;
    } cases[] = {
        {2013, 6, 15, true},  // thirteen today
        {2013, 6, 16, false}, // thirteen tomorrow
        {2013, 7, 1, false},  // a later month
        {2013, 5, 20, true},  // an earlier month, a later day of it: the birthday has passed
        {2012, 12, 31, true}, // more than thirteen years
        {2014, 1, 1, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(UIAgeGateScreen::IsOlderThenAge(each.year, each.month, each.day, 13, 2026, 6, 15), each.over13)
            << each.year << "-" << each.month << "-" << each.day;
    }
}

class FrontEndScreenTest : public ScreenTest {
protected:
    // The list must include ParentScreen, which is pushed here; the test pushes the screen it is
    // about itself.
    Ref<ScreenManager> Start(std::initializer_list<std::pair<std::string, std::string>> screens) {
        m_manager = StartManager(screens);
        m_manager->PushScreen("ParentScreen");
        return m_manager;
    }

    Ref<ScreenManager> m_manager;
};

TEST_F(FrontEndScreenTest, TheCarouselHasABlankRowBefore2008ThatCannotBeConfirmed) {
    Start({{"ParentScreen", ""}, {"AgeGateScreen", ""}});
    // The number picks the form: 0 is the carousel, 1 the ranges, and 2 and 3 the two
    // date-of-birth forms.
    m_manager->PushScreen("AgeGateScreen", std::int32_t{0});
    Advance(0.5);
    const Ref<UIAgeGateScreen> gate = m_manager->TopScreen().As<UIAgeGateScreen>();
    ASSERT_TRUE(gate);
    const Ref<SceneObject> content = gate->Owner().FindChild("Card/Carousel/View/Content");
    ASSERT_TRUE(content);
    const std::vector<Ref<UIAgePanel>> rows = content->FindAllInChildren<UIAgePanel>();
    ASSERT_EQ(rows.size(), gate->ScrollYears().size() + 1);
    // The blank row is known by its negative index, while the other rows carry their year. It is
    // the one row beyond ScrollYears, and its neighbours are checked to fix its place between 2007
    // and 2008.
    const auto blank = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->AgeIndex() < 0; });
    ASSERT_NE(blank, rows.end());
    EXPECT_EQ((*(blank - 1))->AgeIndex(), 2007);
    EXPECT_EQ((*(blank + 1))->AgeIndex(), 2008);

    const Ref<UI::Button> confirm = gate->Owner().FindChild("Card/Confirm")->Find<UI::Button>();
    // Confirming depends on the current row and not on a choice once made: 2007 enables the
    // button, and going to the blank row disables it again.
    EXPECT_FALSE(confirm->IsInteractable());
    (*(blank - 1))->OnAgeButtonClicked();
    EXPECT_TRUE(confirm->IsInteractable());
    EXPECT_EQ(gate->SelectedAge(), "2007");
    (*blank)->OnAgeButtonClicked();
    EXPECT_FALSE(confirm->IsInteractable());
}

TEST_F(FrontEndScreenTest, ARangeLocksTheOtherRangesAndConfirmsItselfAfterASecond) {
    Start({{"ParentScreen", ""}, {"AgeGateScreen", ""}});
    m_manager->PushScreen("AgeGateScreen", std::int32_t{1});
    Advance(0.5);
    const Ref<UIAgeGateScreen> gate = m_manager->TopScreen().As<UIAgeGateScreen>();
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->Owner().FindChild("Card/Confirm")->IsActiveSelf()) << "ranges confirm themselves";
    gate->OnAgeRangeButtonClicked(2);
    EXPECT_EQ(gate->SelectedAge(), "14");
    // No time is advanced after the choice, so the gate is examined before it can confirm itself.
    // The chosen range stays interactable and the other four are locked.
    for (int i = 0; i < 5; ++i) {
        const Ref<UI::Button> range =
            gate->Owner().FindChild("Card/Ranges/Grid/Range" + std::to_string(i))->Find<UI::Button>();
        EXPECT_EQ(range->IsInteractable(), i == 2) << i;
    }
}

TEST_F(FrontEndScreenTest, EachFormShowsOnlyItsOwnGroup) {
    Start({{"ParentScreen", ""}, {"AgeGateScreen", ""}});
    // The order matters: each group's place in this array is the number of the form that shows it.
    const char* groups[] = {"Card/Carousel", "Card/Ranges", "Card/DateOfBirth", "Card/DateOfBirthWithTerms"};
    for (std::int32_t variant = 0; variant < 4; ++variant) {
        // The gates pile up, as none is popped; TopScreen is the one just pushed for this variant.
        m_manager->PushScreen("AgeGateScreen", variant);
        Advance(0.5);
        const Ref<ScreenBase> gate = m_manager->TopScreen();
        for (int group = 0; group < 4; ++group) {
            EXPECT_EQ(gate->Owner().FindChild(groups[group])->IsActiveSelf(), group == variant) << variant;
        }
        // The two date-of-birth forms share this object, so it is shown for 2 and 3 in addition to
        // their own group.
        EXPECT_EQ(gate->Owner().FindChild("Card/Dates")->IsActiveSelf(), variant >= 2) << variant;
    }
}

class StageSelectTest : public FrontEndScreenTest {
protected:
    void SetUp() override {
        m_wallet =
            Spawn(R"({"Currency": {"Currencies": [{"sName": "Premium"}, {"sName": "Free"}]}})")->Find<Currency>();
        // Spawned before the screen is pushed, because the screen's panels mirror the library's
        // stages. It extends the shipped library, so these tests run on the real stage list.
        m_library = Spawn(R"({"extends": "Stages/StageLibrary"})")->Find<StageLibrary>();
        Start({{"ParentScreen", ""}, {"StageSelectScreen", ""}});
        m_manager->PushScreen("StageSelectScreen");
        Advance(0.5);
        m_screen = m_manager->TopScreen().As<UIStagesScreen>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_screen
        // without checking it.
        ASSERT_TRUE(m_screen);
    }

    // Gives the library's own stage, not a copy, so a test can change it in place and see what a
    // purchase did to it. The library must contain a stage of this name.
    StageInfo& Canyon() { return *m_library->FindStageByName("Canyon"); }

    LocalStoreDouble m_store;
    Ref<Currency> m_wallet;
    Ref<StageLibrary> m_library;
    Ref<UIStagesScreen> m_screen;
};

TEST_F(StageSelectTest, EveryStageHasAPanelNamedAfterItInLibraryOrder) {
    const std::vector<Ref<UIStagePanel>> panels = m_screen->Owner().FindAllInChildren<UIStagePanel>();
    // Equal sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(panels.size(), m_library->Stages().size());
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->Owner().Name(), m_library->Stages()[i]->m_name);
        EXPECT_EQ(panels[i]->Owner().Name().find('_'), std::string::npos) << "the strip finds panels by this name";
    }
}

TEST_F(StageSelectTest, BuyingALockedStageSpendsGoldOnceAndShowsTheRaceBar) {
    const auto& stages = m_library->Stages();
    const auto canyon =
        std::find_if(stages.begin(), stages.end(), [](const auto& stage) { return stage->m_name == "Canyon"; });
    ASSERT_NE(canyon, stages.end());
    // The screen selects by position in the library, so the iterator is turned into an index.
    m_screen->OnStageSelected(static_cast<int>(canyon - stages.begin()));
    ASSERT_TRUE(Canyon().IsLocked());
    EXPECT_TRUE(m_screen->Owner().FindChild("Locked")->IsActiveSelf());

    // The boundary just below the price: the attempt must leave both the lock and the balance as
    // they were.
    m_wallet->SetBalance("Premium", Canyon().m_cost - 1);
    m_screen->AttemptPurchase();
    EXPECT_TRUE(Canyon().IsLocked()) << "one short buys nothing";
    EXPECT_EQ(m_wallet->GetBalance("Premium"), Canyon().m_cost - 1);

    // The five left over show that exactly one price was taken.
    m_wallet->SetBalance("Premium", Canyon().m_cost + 5);
    m_screen->AttemptPurchase();
    EXPECT_FALSE(Canyon().IsLocked());
    EXPECT_EQ(m_wallet->GetBalance("Premium"), 5);
    EXPECT_TRUE(m_screen->Owner().FindChild("Unlocked")->IsActiveSelf());
    m_screen->AttemptPurchase();
    EXPECT_EQ(m_wallet->GetBalance("Premium"), 5) << "a bought stage is not bought again";
}

TEST_F(StageSelectTest, TheCriteriaNameTheTrucksAStageAsksFor) {
    StageInfo& stage = Canyon();
    // Removes the stage's other criteria, so that the text depends on the truck list alone.
    stage.m_unlockCriteria.clear();
    // One truck, or three, are named in the text, but two give the message about missing localised
    // text instead of their names. No trucks give an empty text.
    const struct {
        std::vector<std::string> trucks;
        std::vector<std::string> shown;
    } cases[] = {{{}, {}},
                 {{"Hauler"}, {"Hauler"}},
                 {{"Micro", "Hauler"}, {"Localised text missing for unlock message"}},
                 {{"Micro", "Hauler", "Tank"}, {"Micro", "Hauler", "Tank"}}};
    for (const auto& each : cases) {
        stage.m_requiredVehicles = each.trucks;
        const std::string text = UIStagesScreen::UnlockCriteriaText(stage);
        EXPECT_EQ(text.empty(), each.shown.empty());
        // Looks for each part on its own, which leaves the order and the wording between the names
        // open.
        for (const std::string& part : each.shown) {
            EXPECT_NE(text.find(part), std::string::npos) << text;
        }
    }
}

TEST_F(FrontEndScreenTest, OptionsWriteTheSettingsAndARefreshReadsThemBack) {
    const Ref<GameSettings> settings = Spawn(R"({"GameSettings": {}})")->Find<GameSettings>();
    Start({{"ParentScreen", ""}, {"OptionsScreen", ""}});
    m_manager->PushScreen("OptionsScreen");
    Advance(0.5);
    const Ref<UIOptionsScreen> options = m_manager->TopScreen().As<UIOptionsScreen>();
    ASSERT_TRUE(options);
    // Remembers the starting value, so the toggle is checked whatever the default is.
    const bool inverted = settings->InvertedControls();
    options->OnToggleInvertControlsClicked();
    options->OnMusicVolumeChanged(0.0f);
    EXPECT_NE(settings->InvertedControls(), inverted);
    EXPECT_EQ(settings->MusicVolume(), 0.0f) << "silence is stored as 0, not the curve's level";
    // Changes the setting behind the screen's back; the slider can only show 0.25 if the refresh
    // reads the settings again.
    settings->SetSfxVolume(0.25f);
    options->OnRefreshContent({});
    const Ref<UI::Slider> effects = options->Owner().FindChild("Settings/Rows/Effects/Slider")->Find<UI::Slider>();
    EXPECT_FLOAT_EQ(effects->Value(), 0.25f);
    EXPECT_FALSE(options->Owner().FindChild("Services/Grid/MaxCurrency")->IsActiveSelf());
    EXPECT_FALSE(options->Owner().FindChild("Services/Grid/ResetSave")->IsActiveSelf());
}

} // namespace
} // namespace Axle
