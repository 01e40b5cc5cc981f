/*
 * Declares sample settings and checks how text and JSON change them, what is refused, and how they
 * are listed. A declared Setting can be found by its key through the functions of Settings, and
 * calling the object reads its current value. These values are shared by the whole process, so the
 * fixture puts the defaults back after each test.
 */
#include "Engine/Base/Settings.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

enum class Platform { Android, IPhone, Editor };

// The type of the default decides how text is read later: true makes a switch, 3 a whole number,
// 1.5f a float. Standing at namespace scope, the settings exist before the first test runs.
const Setting k_flag{"test.flag", true, "A switch"};
const Setting k_count{"test.count", 3, "How many"};
const Setting k_scale{"test.scale", 1.5f, "How big"};
const Setting k_name{"test.name", "truck", "What it is called"};
const Setting k_platform{"test.platform", Platform::Android, "Which device"};
const Setting k_salt{"test.salt", "s3cret-default", "Salt for the store", Secrecy::Hidden};
// Accepts keys that begin with the prefix. Calling it gives a map from the rest of the key to the
// value.
const SettingFamily k_remote{"test.remote.", "A remote value"};

class SettingsTest : public testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so a changed value does not reach the
    // next test.
    ~SettingsTest() override { Settings::ResetToDefaults(); }
};

// "no error" contains no key, so a value accepted by mistake fails the search for the key in the
// refusal test.
std::string ErrorOf(std::string_view key, std::string_view text) {
    try {
        Settings::Set(key, text);
    } catch (const SetupError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(SettingsTest, ParsesTextByTheKindOfTheDefault) {
    Settings::Set("test.flag", "false");
    Settings::Set("test.count", "-12");
    Settings::Set("test.scale", "0.25");
    Settings::Set("test.name", "tractor 2");
    Settings::Set("test.platform", "Editor");
    EXPECT_FALSE(k_flag());
    EXPECT_EQ(k_count(), -12);
    EXPECT_EQ(k_scale(), 0.25f);
    EXPECT_EQ(k_name(), "tractor 2");
    EXPECT_EQ(k_platform(), Platform::Editor);
    Settings::ResetToDefaults();
    EXPECT_EQ(k_count(), 3);
    EXPECT_EQ(k_platform(), Platform::Android);
}

TEST_F(SettingsTest, RefusesWhatDoesNotFitInOneLineNamingTheKey) {
    // Besides text of the wrong kind, the table holds a number too big for an int, an empty text,
    // a decimal comma, an unknown enumerator and a key nobody declared.
    const std::pair<std::string_view, std::string_view> bad[] = {
        {"test.flag", "yes"},  {"test.count", "3.5"},   {"test.count", "99999999999"}, {"test.count", ""},
        {"test.scale", "1,5"}, {"test.platform", "Tv"}, {"test.nothing", "1"},
    };
    for (const auto& [key, text] : bad) {
        const std::string error = ErrorOf(key, text);
        EXPECT_NE(error.find(key), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_NE(ErrorOf("test.platform", "Tv").find("Android|IPhone|Editor"), std::string::npos);
    EXPECT_EQ(ErrorOf("test.salt", "anything").find("anything"), std::string::npos);
}

TEST_F(SettingsTest, AppliesJsonValues) {
    // The whole number 2 fits the float setting, and the text "false" is parsed as Set would parse
    // it. The 5 under the family prefix is kept as the text "5".
    Settings::Apply(ValueMap{{"test.count", Value(7)},
                             {"test.scale", Value(2)},
                             {"test.flag", Value("false")},
                             {"test.remote.Price", Value(5)}});
    EXPECT_EQ(k_count(), 7);
    EXPECT_EQ(k_scale(), 2.0f);
    EXPECT_FALSE(k_flag());
    EXPECT_EQ(*k_remote().Find("Price"), Value("5"));
    // 1.5 is not rounded to fit an int, and the number 1 below does not count as true.
    EXPECT_THROW(Settings::Apply(ValueMap{{"test.count", Value(1.5)}}), SetupError);
    EXPECT_THROW(Settings::Apply(ValueMap{{"test.flag", Value(1)}}), SetupError);
}

TEST_F(SettingsTest, FamiliesTakeAnyNameAfterTheirPrefix) {
    Settings::Set("test.remote.Welcome", "hello");
    EXPECT_EQ(*k_remote().Find("Welcome"), Value("hello"));
    // The bare prefix leaves an empty name, which is refused.
    EXPECT_THROW(Settings::Set("test.remote.", "x"), SetupError);
    Settings::ResetToDefaults();
    EXPECT_TRUE(k_remote().empty());
}

TEST_F(SettingsTest, DescribesEachSettingOnOneSortedLineWithoutHiddenValues) {
    Settings::Set("test.count", "4");
    Settings::Set("test.salt", "swapped");
    const std::string text = Settings::Describe();
    EXPECT_NE(text.find("test.count = 4 [default 3]  How many\n"), std::string::npos) << text;
    EXPECT_NE(text.find("test.platform = Android [default Android] (Android|IPhone|Editor)  Which device\n"),
              std::string::npos);
    EXPECT_NE(text.find("test.salt = (hidden)  Salt for the store\n"), std::string::npos);
    // The first fragment could come from the default and the second from the current value; a
    // hidden setting must show neither.
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("swapped"), std::string::npos);
    // Declaration order is flag, count, scale, name, so this order can only come from sorting by
    // key.
    EXPECT_LT(text.find("test.count"), text.find("test.flag"));
    EXPECT_LT(text.find("test.flag"), text.find("test.name"));
}

} // namespace
} // namespace Axle
