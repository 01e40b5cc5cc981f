#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the Android system tells an app about its device, as the build information, the activity manager, the
/// connectivity service, the data volume's statistics and the secure settings would. By default the answers are
/// this machine's own (its processors, memory, graphics device, locale and storage); the "device." settings change
/// them. Main thread only.
namespace Axle::AndroidDevice {

/// Build.MANUFACTURER and Build.MODEL.
std::string Manufacturer();
std::string Model();
/// The name that the user gave the device.
std::string DeviceName();
/// As the engine reports it, such as "Android OS 13 / API-33 (TQ3A.230901.001)".
std::string OperatingSystem();
std::string ProcessorType();
int ProcessorCount();
/// The engine's figure of the system memory, in MB.
int SystemMemoryMegabytes();
/// ActivityManager.MemoryInfo: totalMem and availMem, in bytes.
std::uint64_t TotalMemoryBytes();
std::uint64_t AvailableMemoryBytes();
/// Debug.MemoryInfo.getTotalPss of this process, in kB; nothing when the system gives no answer.
std::optional<std::uint64_t> ProcessPssKilobytes();
/// The graphics device's name; empty without graphics.
std::string GraphicsDeviceName();
std::string GraphicsVendor();
std::string GraphicsVersion();
int GraphicsMemoryMegabytes();
/// Dots per inch of the screen; 0 when unknown.
float ScreenDpi();

/// StatFs of the data volume: available and total bytes.
std::uint64_t FreeStorageBytes();
std::uint64_t TotalStorageBytes();

/// The UI mode service answers UI_MODE_TYPE_TELEVISION.
bool IsTelevision();

/// java.util.Locale.getDefault(): language ("pt"), country ("BR", may be empty) and the language's English name.
std::string LocaleLanguage();
std::string LocaleCountry();
std::string LocaleDisplayLanguage();
/// java.util.Currency.getInstance(locale): the ISO 4217 code of the country's currency ("BRL"); empty when the
/// locale names no country or one this device does not know.
std::string LocaleCurrency();

/// Settings.Secure "android_id": 16 lower-case hex digits drawn at random once per install and kept in the data
/// folder, unless "device.secureId" gives one.
std::string SecureId();

/// ConnectivityManager.getActiveNetworkInfo: nothing when there is no network; else its type (1 Wi-Fi, 0 mobile)
/// and, for mobile, its sub-type.
struct NetworkInfo {
    int type = 1;
    int subtype = 0;
    bool connected = true;
};
std::optional<NetworkInfo> ActiveNetwork();

/// GoogleApiAvailability.isGooglePlayServicesAvailable == SUCCESS.
bool IsGooglePlayServicesAvailable();

/// AdvertisingIdClient.getAdvertisingIdInfo: an id kept per install, and whether the user limited tracking.
struct AdvertisingIdInfo {
    std::string id;
    bool limitAdTracking = false;
};
AdvertisingIdInfo AdvertisingId();

/// The maker's App Set ID fetcher: Fetch starts it, the status reads "In Progress" until the next frame and then
/// "Success" (or "Failed" when "device.appSetId.fail" is on), and Get answers the id kept per install.
void FetchAppSetId();
std::string AppSetIdFetchStatus();
std::string GetAppSetId();

/// The "arguments" extra of the launch intent; nothing when it has none.
std::optional<std::string> LaunchArguments();
/// PackageManager.getLaunchIntentForPackage answers an intent.
bool HasLaunchIntentForPackage(const std::string& packageName);
/// Starts the activity that shows the address: the desktop's opener.
void OpenAddress(const std::string& address);
/// checkSelfPermission("android.permission.CAMERA") == PERMISSION_GRANTED.
bool HasCameraPermission();

} // namespace Axle::AndroidDevice
