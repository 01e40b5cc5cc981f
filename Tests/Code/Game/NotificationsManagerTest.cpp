/*
 * Pausing the application schedules the local notifications, and these tests check what a pause
 * leaves behind. The fixture spawns a scheduler with two authored entries; the tests change the
 * gift timer or the option, pause and resume, then read the result from two sides: the names still
 * scheduled on the platform and the scheduler's own definitions. The definitions carry state from
 * one pause to the next, because a pause writes the gift's remaining wait into the first of them.
 */
#include "Code/Game/NotificationsManager.h"

#include "Code/Game/GameSettings.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Code/Game/Player/GiftTestFixture.h"

#include <gmock/gmock.h>

namespace Axle {
namespace {

/// The game's scheduler over the gift notification and a reminder whose body takes the stage's name, beside the
/// options, the notifications facade and a gift list, in Brazilian Portuguese.
class NotificationsManagerTest : public GiftTest {
protected:
    NotificationsManagerTest() {
        // The locale is set before the scheduler is spawned, because the first test reads
        // translated titles straight after this constructor, with no pause in between.
        Settings::Set("device.locale", "pt-BR");
        WexelCore::Get();
        WexelSingleton<WexelNotifications>::Create()->Initialize();
        settings = Spawn(R"({"GameSettings": {}})")->Find<GameSettings>();
        settings->SetEnableNotifications(true);
        Start(ListOf({600}));
        // The authored delays of 5 and 3600 seconds both differ from the gift's wait of 600, so a
        // test can tell a rewritten delay from an untouched one.
        scheduler = Spawn(R"({"NotificationsManager": {"localNotifications": [
            {"notificationName": "GiftNotification", "title": "Cancel", "body": "Cancel", "fireSecondsFromNow": 5},
            {"notificationName": "Reminder", "title": "Cancel", "body": "Come back to {0}",
             "fireSecondsFromNow": 3600, "parameters": [{"Key": "stage", "Value": "Hills"}]}]}})")
                        ->Find<NotificationsManager>();
    }

    static void PauseAndResume() {
        Application::SetPaused(true);
        Application::SetPaused(false);
    }
    // Joins the facade's name and id pairs with the platform's status of each id, so a name whose
    // notification was cancelled drops out.
    static std::vector<std::string> ScheduledNames() {
        std::vector<std::string> names;
        for (const auto& [name, id] : WexelNotifications::Get()->GetAndroidNotifications()) {
            if (LocalNotifications::CheckStatus(id) == LocalNotifications::Status::Scheduled) {
                names.push_back(name);
            }
        }
        return names;
    }
    // Index 0 is the gift because the constructor lists it first.
    const WexelDefinition& Gift() const { return scheduler->Definitions()[0]; }

    Ref<GameSettings> settings;
    Ref<NotificationsManager> scheduler;
};

TEST_F(NotificationsManagerTest, EachPauseLeavesOneLocalisedNotificationPerName) {
    EXPECT_EQ(Gift().m_title, "Cancelar");
    EXPECT_EQ(scheduler->Definitions()[1].m_body, "Come back to Hills");
    PauseAndResume();
    // If the second pause added to the first instead of replacing it, four notifications would be
    // scheduled.
    PauseAndResume();
    EXPECT_THAT(ScheduledNames(), testing::UnorderedElementsAre("GiftNotification", "Reminder"));
    // Counting the platform's own list also catches a leftover that no name points to any more.
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2U);
    for (const LocalNotifications::Delivered& scheduled : LocalNotifications::Scheduled()) {
        EXPECT_EQ(scheduled.notification.title, "Cancelar");
    }
    EXPECT_EQ(scheduler->Definitions()[1].m_fireSecondsFromNow, 3600) << "only the gift's delay is set";
    EXPECT_NEAR(Gift().m_fireSecondsFromNow, 600, 1) << "the first gift's wait";
}

TEST_F(NotificationsManagerTest, TheGiftFiresWhenTheGiftIsReady) {
    manager->SetGiftTimer(Now() + TimeSpan::FromSeconds(90));
    PauseAndResume();
    EXPECT_NEAR(Gift().m_fireSecondsFromNow, 90, 1) << "the saved ready time keeps whole seconds";
    EXPECT_THAT(ScheduledNames(), testing::UnorderedElementsAre("GiftNotification", "Reminder"));
}

// A tie goes to the even neighbour, so 90.5 gives 90 but 91.5 gives 92. Zero and negative waits
// give no value rather than a delay of 0.
TEST(NotificationsManagerGiftDelay, WaitsRoundToTheNearestEvenSecondAndNoWaitGivesNoDelay) {
    const std::vector<std::pair<double, std::optional<std::int32_t>>> delays{
        {90.5, 90}, {91.5, 92}, {90.4, 90}, {0.6, 1}, {0.0, std::nullopt}, {-1.0, std::nullopt}, {-30.2, std::nullopt}};
    for (const auto& [wait, delay] : delays) {
        EXPECT_EQ(NotificationsManager::GiftDelay(wait), delay) << wait;
    }
}

TEST_F(NotificationsManagerTest, AReadyOrMissingGiftSkipsOnlyTheGiftNotification) {
    for (const std::optional<double> wait :
         {std::optional<double>(0.0), std::optional<double>(-30.0), std::optional<double>()}) {
        // Clears the Reminder of the previous round, so each round has to schedule it anew.
        LocalNotifications::CancelAllScheduled();
        if (wait) {
            manager->SetGiftTimer(Now() + TimeSpan::FromSeconds(*wait));
        } else {
            manager->RemoveGiftTimer();
        }
        PauseAndResume();
        EXPECT_THAT(ScheduledNames(), testing::ElementsAre("Reminder"));
        EXPECT_EQ(Gift().m_fireSecondsFromNow, 5) << "the authored delay stays untouched";
    }
}

TEST_F(NotificationsManagerTest, WithNotificationsOffPausingAndResumingScheduleNothing) {
    settings->SetEnableNotifications(false);
    PauseAndResume();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    settings->SetEnableNotifications(true);
    // The option is on at the pause and off at the resume, so the two notifications come from the
    // pause alone.
    Application::SetPaused(true);
    settings->SetEnableNotifications(false);
    Application::SetPaused(false);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 2U) << "switching off and resuming cancel nothing";
}

TEST_F(NotificationsManagerTest, ABodyWithMorePlaceholdersThanParametersKeepsItsText) {
    const Ref<NotificationsManager> odd = Spawn(R"({"NotificationsManager": {"localNotifications": [
        {"notificationName": "Odd", "title": "t", "body": "{0} and {1}", "parameters": [{"Key": "a", "Value": "b"}]}]}})")
                                              ->Find<NotificationsManager>();
    // One missing parameter spoils the whole format: not even {0} is replaced by "b".
    EXPECT_EQ(odd->Definitions()[0].m_body, "{0} and {1}");
    EXPECT_EQ(TakeExceptions().size(), 1U) << "the bad format is logged";
}

} // namespace
} // namespace Axle
