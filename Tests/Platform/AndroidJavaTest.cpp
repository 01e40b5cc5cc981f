/*
 * Checks that calls made by Java class and member name get answers that agree with the device
 * profile and AndroidDevice. The first test sets the profile before it asks, then goes through
 * objects, calls and fields as Android code would; the second checks that an unknown member and
 * the wrong kind of call throw.
 */
#include "Platform/Android/AndroidJava.h"

#include "Engine/Base/Settings.h"
#include "Platform/Android/AndroidDevice.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class AndroidJavaTest : public WorldTest {};

TEST_F(AndroidJavaTest, TheSystemServicesAnswerFromTheDeviceProfile) {
    Settings::Set("device.tv", "true");
    Settings::Set("device.locale", "pt-BR");
    const AndroidJava::Object activity = AndroidJava::CurrentActivity();
    const Value uiMode =
        activity.CallObject("getSystemService", {AndroidJava::GetStatic("android.content.Context", "UI_MODE_SERVICE")})
            .Call("getCurrentModeType");
    EXPECT_EQ(uiMode, AndroidJava::GetStatic("android.content.res.Configuration", "UI_MODE_TYPE_TELEVISION"));

    const AndroidJava::Object locale = AndroidJava::CallStaticObject("java.util.Locale", "getDefault");
    EXPECT_EQ(locale.Call("getLanguage").AsText(), "pt");
    EXPECT_EQ(locale.Call("getCountry").AsText(), "BR");

    const AndroidJava::Object memory = AndroidJava::New("android.app.ActivityManager$MemoryInfo");
    // getMemoryInfo gives its answer by filling the object passed to it, so the total is read from
    // that object afterwards.
    activity.CallObject("getSystemService", {Value("activity")}).CallFilling("getMemoryInfo", memory);
    EXPECT_EQ(static_cast<std::uint64_t>(memory.Get("totalMem").AsLong()), AndroidDevice::TotalMemoryBytes());

    const AndroidJava::Object stat = AndroidJava::New("android.os.StatFs", {Value("/data")});
    // The size is a block count times a block size, so rounding to whole blocks may move it from
    // the exact total; 4096 bytes are allowed for that.
    EXPECT_NEAR(static_cast<double>(stat.Call("getBlockCountLong").AsLong() * stat.Call("getBlockSizeLong").AsLong()),
                static_cast<double>(AndroidDevice::TotalStorageBytes()), 4096.0);
    EXPECT_EQ(AndroidJava::CallStatic("android.provider.Settings$Secure", "getString", {Value("android_id")}).AsText(),
              AndroidDevice::SecureId());
}

TEST_F(AndroidJavaTest, AMemberTheBridgeDoesNotKnowIsAProgrammingError) {
    EXPECT_THROW(AndroidJava::CallStatic("android.os.Build", "getRadioVersion"), std::logic_error);
    EXPECT_THROW(AndroidJava::CallStatic("java.util.Locale", "getDefault"), std::logic_error)
        << "it answers an object, not a value";
}

} // namespace
} // namespace Axle
