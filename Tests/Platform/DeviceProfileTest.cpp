/*
 * Checks the device that the game believes it runs on: its defaults, how settings change it, and
 * how the locale and the secure id are found when no setting gives them. Settings outlive a single
 * test, so the fixture puts them back to their defaults after each one.
 */
#include "Platform/DeviceProfile.h"

#include "Engine/Base/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace Axle {
namespace {

class DeviceProfileTest : public testing::Test {
protected:
    ~DeviceProfileTest() override { Settings::ResetToDefaults(); }
};

TEST_F(DeviceProfileTest, ByDefaultItIsAnOnlineAndroidPhone) {
    EXPECT_EQ(DeviceProfile::Platform(), DevicePlatform::Android);
    EXPECT_TRUE(DeviceProfile::IsAndroid());
    EXPECT_FALSE(DeviceProfile::IsIPhone() || DeviceProfile::IsEditor());
    EXPECT_FALSE(DeviceProfile::IsTV() || DeviceProfile::IsTablet() || DeviceProfile::IsDevelopmentBuild());
    EXPECT_TRUE(DeviceProfile::IsOnline());
    EXPECT_FALSE(DeviceProfile::AppIdentifier().empty());
}

TEST_F(DeviceProfileTest, SettingsChangeTheDevice) {
    struct Case {
        const char* key;
        const char* value;
        // Called after the setting is made, so each row reads the profile as it then stands.
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"device.platform", "IPhone", [] { return DeviceProfile::IsIPhone() && !DeviceProfile::IsAndroid(); }},
        {"device.platform", "Editor", [] { return DeviceProfile::IsEditor(); }},
        {"device.tv", "true", [] { return DeviceProfile::IsTV(); }},
        {"device.tablet", "true", [] { return DeviceProfile::IsTablet(); }},
        {"device.online", "false", [] { return !DeviceProfile::IsOnline(); }},
        {"device.development", "true", [] { return DeviceProfile::IsDevelopmentBuild(); }},
        {"device.locale", "pt-BR", [] { return DeviceProfile::Locale() == "pt-BR"; }},
        {"device.secureId", "9774d56d682e549c", [] { return DeviceProfile::SecureId() == "9774d56d682e549c"; }},
    };
    for (const Case& each : cases) {
        // Starts each row from the defaults, or the platform of one row would still hold while the
        // next is checked.
        Settings::ResetToDefaults();
        Settings::Set(each.key, each.value);
        EXPECT_TRUE(each.holds()) << each.key << "=" << each.value;
    }
    EXPECT_THROW(Settings::Set("device.platform", "Windows"), SetupError);
}

TEST_F(DeviceProfileTest, TheLocaleComesFromTheUsersEnvironmentUnlessSet) {
    const char* saved = std::getenv("LC_ALL");
    // A copy, because setenv may overwrite the text that the pointer refers to. After that, the
    // pointer only tells whether the variable was set at all.
    const std::string kept = saved ? saved : "";
    // The part from the dot or the at sign is dropped and the underscore becomes a hyphen:
    // pt_BR.UTF-8 gives pt-BR. C and POSIX name no language, so en-US stands in.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"de_DE@euro", "de-DE"}, {"C", "en-US"}, {"POSIX", "en-US"}};
    for (const auto& [environment, locale] : cases) {
        setenv("LC_ALL", environment, 1);
        EXPECT_EQ(DeviceProfile::Locale(), locale) << environment;
    }
    // LC_ALL still holds POSIX here, so ja shows that the setting wins over the environment.
    Settings::Set("device.locale", "ja");
    EXPECT_EQ(DeviceProfile::Locale(), "ja");
    saved ? setenv("LC_ALL", kept.c_str(), 1) : unsetenv("LC_ALL");
}

TEST_F(DeviceProfileTest, TheSecureIdIsSixteenHexDigitsThatStayTheSame) {
    const std::string id = DeviceProfile::SecureId();
    ASSERT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceProfile::SecureId(), id);
}

} // namespace
} // namespace Axle
