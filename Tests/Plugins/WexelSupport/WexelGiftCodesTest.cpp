/*
 * Checks how gift codes are defined by remote values, redeemed and remembered. Remote values are
 * written as settings before the analytics hub starts; once the hub has received them,
 * WexelGiftCodes turns the numbered slots into codes. A redemption shows in the event, in the
 * record's used flag and in a saved preference, and the tests compare these at different moments.
 * The test that changes remote values later has to refresh the hub and wait for the new data.
 */
#include "Plugins/WexelSupport/WexelGiftCodes.h"

#include "Engine/Base/Settings.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using Grants = std::vector<std::string>;

class WexelGiftCodesTest : public WorldTest {
protected:
    /// Each redemption heard, as "code=gift", with the used preference as the listener saw it.
    Grants heard;

    /// The analytics hub started and its first remote values in, then the gift codes.
    WexelGiftCodes& Codes() {
        WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Create();
        // Codes() is called repeatedly within a run, and again after a restart; the hub is started
        // only when it is not yet running.
        if (!hub.IsInitialized()) {
            hub.Init(AnalyticsConfigurationBuilder().Build());
        }
        EXPECT_TRUE(StepUntil([&] { return hub.HasReceivedABTestData(); }, 1.0));
        return *WexelGiftCodes::Get();
    }
    void Listen() {
        // The preference is read inside the callback, since its value at that moment shows whether
        // the mark is saved before or after listeners are told.
        WexelGiftCodes::GiftCodeRedeemed->Add([this](const std::string& code, const std::string& gift) {
            heard.push_back(code + "=" + gift + " saved " +
                            std::to_string(WexelPlayerPrefs::GetInt("GiftCodeUsed_" + code, 0, true)));
        });
    }
    static void Remote(const std::string& key, const std::string& value) { Settings::Set("remote." + key, value); }
};

TEST_F(WexelGiftCodesTest, TheTenRemoteSlotsDefineTheCodesAndLaterSlotsWin) {
    Remote("GiftCode0_Code", "TRUCKS");
    Remote("GiftCode0_Gift", "Premium:50");
    Remote("GiftCode1_Code", "OFF");
    Remote("GiftCode1_Gift", "Free:1");
    Remote("GiftCode1_Active", "false");
    Remote("GiftCode2_Code", "NOGIFT");
    // Slot 3 repeats the code of slot 0, and the later slot wins: Premium:75 replaces Premium:50.
    // Slot 2 has no gift and defines nothing, and slot 10 lies past the ten that are read, 0 to 9.
    // A slot without an Active value counts as active.
    Remote("GiftCode3_Code", "TRUCKS");
    Remote("GiftCode3_Gift", "Premium:75");
    Remote("GiftCode3_Active", "True");
    Remote("GiftCode9_Code", "LAST");
    Remote("GiftCode9_Gift", "Coins");
    Remote("GiftCode10_Code", "BEYOND");
    Remote("GiftCode10_Gift", "Coins");
    WexelGiftCodes& codes = Codes();

    const struct {
        const char* code;
        const char* gift; // null when the code must be unknown
        bool redeemable;
    } cases[] = {
        {"TRUCKS", "Premium:75", true}, {"OFF", "Free:1", false},   {"LAST", "Coins", true},
        {"NOGIFT", nullptr, false},     {"BEYOND", nullptr, false}, {"trucks", nullptr, false},
    };
    for (const auto& c : cases) {
        const WexelGiftCodes::GiftCode* record = codes.GetGiftCode(c.code);
        ASSERT_EQ(record != nullptr, c.gift != nullptr) << c.code;
        if (record) {
            EXPECT_EQ(record->m_sCode, c.code);
            EXPECT_EQ(record->m_sGift, c.gift) << c.code;
            EXPECT_FALSE(record->m_bUsed) << c.code;
        }
        // An unknown code is not redeemable either, and the case of letters counts: "trucks" is
        // unknown although TRUCKS is defined.
        EXPECT_EQ(codes.IsGiftCodeRedeemable(c.code), c.redeemable) << c.code;
    }
}

TEST_F(WexelGiftCodesTest, NewRemoteValuesSwitchCodesAndCodesThatVanishKeepTheirLastValues) {
    Remote("GiftCode0_Code", "SPRING");
    Remote("GiftCode0_Gift", "Premium:10");
    WexelGiftCodes& codes = Codes();
    ASSERT_TRUE(codes.IsGiftCodeRedeemable("SPRING"));

    Remote("GiftCode0_Code", "SUMMER");
    Remote("GiftCode0_Gift", "Premium:20");
    Remote("GiftCode0_Active", "False");
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    int received = 0;
    // Added after the first values came in, so a count of 1 stands for the refresh alone.
    hub.ABTestDataReceived.Add([&] { ++received; });
    hub.RemoteConfig().Refresh();
    ASSERT_TRUE(StepUntil([&] { return received == 1; }, 1.0));

    // No slot names SPRING any more, but its record is not removed by the update and stays active.
    EXPECT_TRUE(codes.IsGiftCodeRedeemable("SPRING"));
    ASSERT_NE(codes.GetGiftCode("SUMMER"), nullptr);
    EXPECT_EQ(codes.GetGiftCode("SUMMER")->m_sGift, "Premium:20");
    EXPECT_FALSE(codes.IsGiftCodeRedeemable("SUMMER"));
}

TEST_F(WexelGiftCodesTest, ACodeRedeemsOnceAlsoAcrossRestarts) {
    Remote("GiftCode4_Code", "ONCE");
    Remote("GiftCode4_Gift", "Premium:50");
    Listen();
    EXPECT_FALSE(Codes().RedeemGiftCode("UNKNOWN"));
    EXPECT_TRUE(Codes().RedeemGiftCode("ONCE"));
    EXPECT_FALSE(Codes().RedeemGiftCode("ONCE"));
    EXPECT_TRUE(Codes().GetGiftCode("ONCE")->m_bUsed);
    // One entry for three attempts: the unknown code and the second try raised nothing.
    EXPECT_EQ(heard, Grants{"ONCE=Premium:50 saved 0"}) << "listeners hear of it before the mark is saved";

    Restart();
    heard.clear();
    Listen();
    WexelGiftCodes& codes = Codes();
    ASSERT_NE(codes.GetGiftCode("ONCE"), nullptr);
    // The record is built anew after the restart, so the used flag has to come from the saved
    // preference.
    EXPECT_TRUE(codes.GetGiftCode("ONCE")->m_bUsed);
    EXPECT_FALSE(codes.IsGiftCodeRedeemable("ONCE"));
    EXPECT_FALSE(codes.RedeemGiftCode("ONCE"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(WexelGiftCodesTest, InactiveCodesDoNotRedeemAndAUsedMarkSurvivesUpdates) {
    WexelGiftCodes& codes = Codes();
    EXPECT_FALSE(codes.AddGiftCode("", "Coins", true));
    EXPECT_FALSE(codes.AddGiftCode("EMPTY", "", true));
    EXPECT_EQ(codes.GetGiftCode("EMPTY"), nullptr);

    ASSERT_TRUE(codes.AddGiftCode("LATER", "Coins", false));
    EXPECT_FALSE(codes.RedeemGiftCode("LATER"));
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("GiftCodeUsed_LATER", true));

    // Redeemed with nobody listening: still used, and switching the code on again does not bring it back.
    ASSERT_TRUE(codes.AddGiftCode("LATER", "Coins", true));
    EXPECT_TRUE(codes.RedeemGiftCode("LATER"));
    EXPECT_EQ(WexelPlayerPrefs::GetInt("GiftCodeUsed_LATER", 0, true), 1);
    // Clearing the saved mark shows that an update of a known code keeps the used flag of its
    // record and does not go by the preference.
    WexelPlayerPrefs::SetInt("GiftCodeUsed_LATER", 0, true);
    ASSERT_TRUE(codes.AddGiftCode("LATER", "More coins", true));
    EXPECT_TRUE(codes.GetGiftCode("LATER")->m_bUsed);
    EXPECT_FALSE(codes.RedeemGiftCode("LATER"));
}

TEST(WexelGiftCodesHashTest, DigestsTheAsciiFormOfTheText) {
    EXPECT_EQ(WexelGiftCodes::CalculateMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(WexelGiftCodes::CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The two bytes of the accented letter become a single question mark, so the text is converted
    // by character, not by byte.
    EXPECT_EQ(WexelGiftCodes::CalculateMD5Hash("caf\xc3\xa9"), WexelGiftCodes::CalculateMD5Hash("caf?"));
}

} // namespace
} // namespace Axle
