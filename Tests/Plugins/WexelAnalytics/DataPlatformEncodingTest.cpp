#include "Plugins/WexelAnalytics/DataPlatform/Endpoints.h"
#include "Plugins/WexelAnalytics/DataPlatform/RequestProcessor.h"
#include "Plugins/WexelAnalytics/DataPlatform/SDPEvents.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class DataPlatformEncodingTest : public WorldTest {
protected:
    DataPlatformEncodingTest() { WexelEncoder::SetupWexelEncoder(); }
    static std::string Json(const Value& record) {
        return std::string(AsText(WexelEncoder::GetEncoder(DataEncoding::Json).EncodeRecord(record)));
    }
};

TEST_F(DataPlatformEncodingTest, UrlEscapingKeepsOnlyUnreservedBytesAndDecodingInvertsIt) {
    const std::pair<std::string, std::string> k_cases[] = {
        {"a b", "a%20b"}, {"&=/", "%26%3D%2F"}, {"\xC3\xA9", "%C3%A9"}, {"Az09-._~", "Az09-._~"}, {"", ""}};
    for (const auto& [plain, escaped] : k_cases) {
        EXPECT_EQ(UrlDataEncoder::UrlEncode(plain), escaped);
        EXPECT_EQ(UrlDataEncoder::UrlDecode(escaped), plain) << escaped;
    }
    EXPECT_EQ(UrlDataEncoder::UrlDecode("a+b%41"), "a bA");
    EXPECT_EQ(UrlDataEncoder::UrlDecode("%zz1"), "%zz1");
    EXPECT_EQ(UrlDataEncoder::UrlDecode("50%"), "50%");
    EXPECT_EQ(UrlDataEncoder::UrlDecode("%4"), "%4");
}

TEST_F(DataPlatformEncodingTest, FormsAndJsonTellAbsentFromEmpty) {
    const IDataEncoder& url = WexelEncoder::GetEncoder(DataEncoding::URLEncoding);
    const IDataEncoder& json = WexelEncoder::GetEncoder(DataEncoding::Json);
    const ValueMap decoded = url.DecodeResponse(std::string_view("a=1&&b=2=3&c"));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded.Find("a")->AsText(), "1");

    const ValueMap empty;
    EXPECT_TRUE(url.EncodePayload(&empty).empty());
    EXPECT_EQ(AsText(json.EncodePayload(&empty)), "{}");
    EXPECT_TRUE(json.EncodePayload(nullptr).empty());
    const ValueMap pairs{{"name", Value("a b")}, {"none", Value()}};
    EXPECT_EQ(AsText(url.EncodePayload(&pairs)), "name=a%20b&none=");
    EXPECT_EQ(AsText(json.EncodePayload(&pairs)), R"({"name":"a b","none":null})");
    EXPECT_THROW(json.DecodeResponse(std::string_view("{not json")), std::logic_error);
    try {
        WexelEncoder::GetEncoder(DataEncoding::MultiPartFormData);
        FAIL();
    } catch (const std::logic_error& failure) {
        EXPECT_STREQ(failure.what(), "Did not find Encoder: MultiPartFormData");
    }
}

TEST_F(DataPlatformEncodingTest, RecordsLeaveOutNullMembersAndKeepEmptyTexts) {
    using Progress = SDPProgressFinishedEvent;
    const Progress plain(Progress::SDPProgressType::Finish, Progress::SDPProgressCategoryID::Tutorial,
                         Progress::SDPProgressCategorySubtypeID::None, "", "", {});
    const std::string text = Json(plain.ToValue());
    EXPECT_THAT(text, testing::HasSubstr(R"("progress_type":"4","category_id":"1","category_type":"Tutorial")"));
    EXPECT_THAT(text, testing::HasSubstr(R"("ipaddr":"")"));
    EXPECT_THAT(text, testing::HasSubstr(R"("order_id":0)"));
    for (const char* absent : {"sub_category_id", "sub_category_type", "keyid", "keyname", "session_id"}) {
        EXPECT_THAT(text, testing::Not(testing::HasSubstr(absent)));
    }
    const Progress daily(Progress::SDPProgressType::Claim, Progress::SDPProgressCategoryID::Quests,
                         Progress::SDPProgressCategorySubtypeID::DailyQuests, "q1", "Collect", {});
    EXPECT_THAT(Json(daily.ToValue()),
                testing::HasSubstr(R"("sub_category_id":"31","sub_category_type":"Daily Quests")"));
    EXPECT_THROW(Progress(Progress::SDPProgressType::Get, static_cast<Progress::SDPProgressCategoryID>(9),
                          Progress::SDPProgressCategorySubtypeID::None, "", "", {}),
                 std::out_of_range);
    const SDPLoginEvent login("en", 1, "device", "Pixel", "Android 13", "18-25", true, {});
    EXPECT_THAT(Json(login.ToValue()),
                testing::HasSubstr(R"("is_notification_on":true,"age_range":"18-25","is_test_player":0)"));
}

TEST_F(DataPlatformEncodingTest, EndpointsJoinHostAndPathAsTheyStand) {
    RequestProcessor processor("https://platform.example/");
    EXPECT_EQ(PostEndpoint("/api_v2/validate").ToString(), "https://platform.example//api_v2/validate");
    EXPECT_EQ(GetEndpoint("https://other", "/x").ToString(), "https://other/x");
}

} // namespace
} // namespace Axle
