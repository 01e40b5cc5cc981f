/*
 * Tests the notification facade with its Android strategy on top of the in-process
 * LocalNotifications service, and the push handler beside it. Scheduling gives a name an id, keeps
 * the pair in WexelPlayerPrefs and hands the notification to the service, and the tests look in
 * all three places. Permission answers, tokens and deliveries arrive on later frames, so those
 * tests wait with StepUntil. Settings and saved values that a test depends on are written before
 * the call that reads them.
 */
#include "Plugins/WexelNotifications/WexelNotifications.h"

#include "Engine/Base/Settings.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelNotifications/AndroidNotificationStrategy.h"
#include "Plugins/WexelNotifications/PushNotificationHandler.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class WexelNotificationsTest : public WorldTest {
protected:
    // Makes and initializes the facade when there is none, so a test can prepare prefs and
    // settings before its first call. Tests call this again after a Restart instead of keeping the
    // reference.
    WexelNotifications& Facade() {
        if (!WexelNotifications::Exists()) {
            WexelSingleton<WexelNotifications>::Create()->Initialize();
        }
        return *WexelNotifications::Get();
    }
    // The cast is unchecked and holds only while the facade runs with the Android strategy.
    AndroidNotificationStrategy& Strategy() { return static_cast<AndroidNotificationStrategy&>(*Facade().Strategy()); }

    // The name is fixed, so two gifts are the same notification to the facade whatever their
    // seconds. A test that needs a second one changes the name.
    static WexelDefinition Gift(int seconds) {
        WexelDefinition gift;
        gift.m_notificationName = "GiftNotification";
        gift.m_title = "Gift";
        gift.m_body = "Your gift is ready";
        gift.m_fireSecondsFromNow = seconds;
        gift.m_parameters = {{"key1", "value1"}, {"key2", "value2"}};
        return gift;
    }
};

TEST_F(WexelNotificationsTest, AFreshDefinitionHasTheDocumentedDefaults) {
    const WexelDefinition fresh;
    EXPECT_EQ(fresh.m_androidChannelId, "0000");
    EXPECT_EQ(fresh.m_fireSecondsFromNow, 300);
    EXPECT_EQ(fresh.m_badgeNumber, 1);
    EXPECT_TRUE(fresh.m_notificationName.empty() && fresh.m_title.empty() && fresh.m_body.empty());
    // The default of 300 seconds is five minutes.
    EXPECT_EQ(fresh.TriggerTime().Text(), "00:05:00");
}

TEST_F(WexelNotificationsTest, InitializeMakesTheDefaultChannelAndChannelsTakeThePriorityNumber) {
    // The last argument is the channel's id, used for the lookups below. Facade() has already made
    // channel 0000 by this point, as part of initializing.
    Facade().CreateChannel("Urgent", "Races", WexelNotifications::Priority::High, "9");
    Facade().CreateChannel("Quiet", "Tips", WexelNotifications::Priority::None, "8");
    EXPECT_EQ(LocalNotifications::FindChannel("0000")->name, "Wexel Notification Channel");
    EXPECT_EQ(LocalNotifications::FindChannel("0000")->importance, 3);
    // The priority crosses over as a plain number: High arrives as importance 4 and None as 0.
    EXPECT_EQ(LocalNotifications::FindChannel("9")->importance, 4);
    EXPECT_EQ(LocalNotifications::FindChannel("8")->importance, 0);
}

TEST_F(WexelNotificationsTest, SchedulingANameTwiceReplacesItsNotificationUnderTheSameId) {
    Facade().AddLocalNotification(Gift(600));
    const int first = Strategy().LastNotificationId();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("NumLiveNotifications"), 1);
    Facade().AddLocalNotification(Gift(900));
    EXPECT_EQ(Strategy().LastNotificationId(), first);
    // The second scheduling reuses the name's slot, so the saved count stays at 1.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("NumLiveNotifications"), 1);
    // The notification due in 600 seconds is cancelled before the one due in 900 is added, so one
    // is left under the shared id.
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1U);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].id, first);
    // The parameters travel as one text, in the form that DictToString writes and StringToDict
    // reads.
    EXPECT_EQ(LocalNotifications::Scheduled()[0].notification.intentData, "key1=value1,key2=value2");
    EXPECT_EQ(Logged("Notification of name GiftNotification already exists. Cancelling existing notification with ID " +
                     std::to_string(first)),
              1);
}

TEST_F(WexelNotificationsTest, NamesKeepTheirIdsAcrossRestartsAndNewIdsNeverRepeat) {
    Facade().AddLocalNotification(Gift(600));
    const int gift = Strategy().LastNotificationId();
    // Empties the service's own list, so after the restart the name and its id have to come from
    // the saved table.
    LocalNotifications::CancelAll();
    Restart();
    // GetNotifications gives the id as text, while GetAndroidNotifications gives the same id as a
    // number.
    EXPECT_EQ(Facade().GetNotifications(),
              (std::vector<std::pair<std::string, std::string>>{{"GiftNotification", std::to_string(gift)}}));
    WexelDefinition other = Gift(60);
    other.m_notificationName = "Comeback";
    Facade().AddLocalNotification(other);
    // The new id lies above the saved one, although the service has nothing scheduled that would
    // show which ids were used.
    EXPECT_GT(Strategy().LastNotificationId(), gift);
    Facade().AddLocalNotification(Gift(60));
    // The gift gets its old id back even though Comeback took a newer one in between.
    EXPECT_EQ(Strategy().LastNotificationId(), gift);
}

TEST_F(WexelNotificationsTest, TheSavedTableSkipsEmptyNamesAndTheFirstOfTwinsWins) {
    // Written before the first call of Facade(), so the table is there to be loaded. The count of
    // 3 covers the slots 0 to 2, each with a name and an id.
    WexelPlayerPrefs::SetInt("NumLiveNotifications", 3);
    WexelPlayerPrefs::SetString("LiveNotificationName0", "");
    WexelPlayerPrefs::SetInt("LiveNotificationID0", 4);
    WexelPlayerPrefs::SetString("LiveNotificationName1", "Twin");
    WexelPlayerPrefs::SetInt("LiveNotificationID1", 5);
    WexelPlayerPrefs::SetString("LiveNotificationName2", "Twin");
    WexelPlayerPrefs::SetInt("LiveNotificationID2", 6);
    // Slot 0 is skipped for its empty name, slot 1 gives Twin the id 5, and slot 2 is dropped
    // because Twin is already there.
    EXPECT_EQ(Facade().GetAndroidNotifications(), (std::vector<std::pair<std::string, int>>{{"Twin", 5}}));
}

TEST_F(WexelNotificationsTest, ADueNotificationIsDeliveredWithItsDataAndShownAsABanner) {
    std::vector<NotificationData> heard;
    WexelNotifications::NotificationReceived->Add([&](const NotificationData& data) { heard.push_back(data); });
    Facade().AddLocalNotification(Gift(1));
    // Due at the same time but without parameters: it is displayed like the first, yet raises no
    // event.
    WexelDefinition plain = Gift(1);
    plain.m_notificationName = "Plain";
    plain.m_parameters.clear();
    Facade().AddLocalNotification(plain);
    Step();
    // One frame is shorter than the delay of a second, so nothing may have arrived yet.
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }, 3.0));
    EXPECT_EQ(heard, (std::vector<NotificationData>{{{"key1", "value1"}, {"key2", "value2"}}}));
    EXPECT_EQ(LocalNotifications::Displayed().size(), 2U);
    ASSERT_TRUE(LocalNotifications::CurrentBanner().has_value());
    EXPECT_NE(LocalNotifications::CurrentBanner()->note.find("this machine"), std::string::npos);
    // Running on gives an event for the plain notification time to show up, if there were one.
    Step(2);
    EXPECT_EQ(heard.size(), 1U) << "a notification without data raises nothing";
}

TEST_F(WexelNotificationsTest, RemovingByNameCancelsOnlyWhatWasScheduledUnderIt) {
    // A name that was never scheduled is answered with a log line and changes nothing.
    Facade().RemoveLocalScheduledNotification("Never");
    EXPECT_EQ(Logged("Scheduled Notification of this name does not exist in this sessions dictionary"), 1);
    Facade().AddLocalNotification(Gift(600));
    Facade().RemoveLocalScheduledNotification("GiftNotification");
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(Logged("Status of removed scheduled notification is: Unknown"), 1);
}

TEST_F(WexelNotificationsTest, DataTextRoundTripsAndBadTextDecodesToNothing) {
    const AndroidNotificationStrategy& strategy = Strategy();
    const NotificationData data{{"key1", "value1"}, {"key2", "value2"}};
    EXPECT_EQ(strategy.DictToString(data), "key1=value1,key2=value2");
    EXPECT_EQ(strategy.DictToString({}), "");
    EXPECT_EQ(strategy.StringToDict("key1=value1,key2=value2"), data);
    // The piece is split at its equals signs and the first two parts are kept, so "c" is lost.
    // Keys and values therefore have to do without equals signs to survive the round trip.
    EXPECT_EQ(strategy.StringToDict("a=b=c"), (NotificationData{{"a", "b"}}));
    // One piece without an equals sign spoils the whole text, including the good "a=1" before it.
    EXPECT_EQ(strategy.StringToDict("a=1,broken"), std::nullopt);
    // A repeated key is an error too, not a case where the first or the last wins. The answer is
    // nullopt, which differs from an empty table.
    EXPECT_EQ(strategy.StringToDict("a=1,a=2"), std::nullopt);
}

TEST_F(WexelNotificationsTest, AGrantedPermissionStartsPushAndTheTokenReachesTheHandlersUnlogged) {
    Settings::Set("push.token", "secret-token-123");
    std::optional<bool> answer;
    std::vector<std::string> tokens;
    // Called for its effect: making the facade also brings the PushNotificationHandler that the
    // next statement looks up. The listener is added before permission is asked, so the token
    // cannot come too early for it.
    Facade();
    FindByType<PushNotificationHandler>()->OnFCMPushTokenReceived.Add(
        [&](const std::string& token) { tokens.push_back(token); });
    Facade().RequestAuthorization([&](bool allowed) { answer = allowed; });
    EXPECT_FALSE(answer.has_value()) << "the device answers on a later frame";
    ASSERT_TRUE(StepUntil([&] { return !tokens.empty(); }, 1.0));
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Logged("WexelNotifications::Request Authorization. Local and Push Tokens will be enabled"), 1);
    EXPECT_TRUE(PushNotificationHandler::HasPushToken());
    EXPECT_EQ(tokens, (std::vector<std::string>{"secret-token-123"}));
    // The token goes to the listeners, but its text must not appear in the log.
    EXPECT_EQ(Logged("secret-token-123"), 0);

    PushMessaging::InjectMessage({"sender-7", "m1", {{"origin", "Helpshift"}}});
    // An injected message also arrives on a later frame, and the handler keeps it for reading.
    ASSERT_TRUE(StepUntil([] { return PushNotificationHandler::HasPushMessage(); }, 1.0));
    EXPECT_EQ(PushNotificationHandler::FcmPushNotificationMessage()->from, "sender-7");
}

TEST_F(WexelNotificationsTest, ADeniedOrUnansweredPermissionLeavesPushUnstarted) {
    Settings::Set("notifications.permission", "Deny");
    std::optional<bool> answer;
    Facade().RequestAuthorization([&](bool allowed) { answer = allowed; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, 1.0));
    EXPECT_EQ(answer, false);
    EXPECT_EQ(Logged("Notifications Permissions were Denied. Local and Push Notifications will not function"), 1);
    // Runs on after the refusal, so a token that was merely late would be noticed.
    Step(3);
    EXPECT_FALSE(PushNotificationHandler::HasPushToken());
    // Scheduling does not look at the permission, so the service still takes the notification.
    Facade().AddLocalNotification(Gift(60));
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1U) << "local notifications can still be scheduled";
}

TEST_F(WexelNotificationsTest, AnOlderSystemIsAllowedWithoutAsking) {
    Settings::Set("device.os", "Android OS 12 / API-31");
    // If the system were asked, the answer would be a denial, so the true below shows that the
    // question was skipped. Android asks for this permission at run time from API level 33 on, and
    // this device reports 31.
    Settings::Set("notifications.permission", "Deny");
    std::optional<bool> answer;
    Facade().RequestAuthorization([&](bool allowed) { answer = allowed; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, 1.0));
    EXPECT_EQ(answer, true);
}

} // namespace
} // namespace Axle
