/*
 * Answers questions about the Android device through the Java bridge: its identifiers, memory,
 * storage, network, kind and power class. ReadDeviceFacts fills shared manufacturer, model, GPU
 * and OS version values, and the power index, the version check and the specs report read them, so
 * it has to run before those do. The power index and the TV and Amazon answers are worked out once
 * and then kept, while memory, storage and network are asked afresh on each call. The device id is
 * settled separately by EstablishDeviceId, which prefers a stored file to the platform's id.
 */
#include "Engine/Base/Format.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Scene/Application.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/Android/AndroidJava.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/Md5.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <array>

namespace Axle {
namespace {

constexpr int k_mostProcessorsForLow = 2;
// Memory limits here are in megabytes, the unit SystemMemoryMegabytes returns.
constexpr int k_leastMemoryForMid = 2048;
constexpr int k_leastProcessorsForHigh = 4;
constexpr int k_leastMemoryForHigh = 3072;
constexpr int k_oreoMajorVersion = 8;
// Lies between 5.1 and 6.0, so a parsed 6.0 passes and a parsed 5.11 does not.
constexpr double k_marshmallowVersion = 5.99;
constexpr float k_bytesToGigabytes = 1.0f / 1073741824.0f;

/// ConnectivityManager's mobile sub-types 1 to 20.
constexpr std::array<WexelCore::ConnectionType, 20> k_mobileSubtypes = [] {
    using enum WexelCore::ConnectionType;
    // Indexed by sub-type minus one, so the order of the entries is the meaning. Sub-types 16 to
    // 19 have no generation here and stay Unknown.
    return std::array{Mobile2G, Mobile2G, Mobile3G, Mobile2G, Mobile3G, Mobile3G, Mobile2G,
                      Mobile3G, Mobile3G, Mobile3G, Mobile2G, Mobile3G, Mobile4G, Mobile3G,
                      Mobile3G, Unknown,  Unknown,  Unknown,  Unknown,  Mobile5G};
}();

// Only ASCII letters are folded. An empty prefix matches every text, so an empty entry in a GPU
// category would claim all devices.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           Utf8::ToLowerAscii(text.substr(0, prefix.size())) == Utf8::ToLowerAscii(prefix);
}

std::string YesNo(bool value) {
    return value ? "True" : "False";
}

/// "MANUFACTURER" or "MODEL" of the build information.
std::string BuildField(std::string_view field) {
    return AndroidJava::GetStatic("android.os.Build", field).AsText();
}

/// A system service of the current activity, by the name a constant of the context class holds.
AndroidJava::Object SystemService(std::string_view constant) {
    return AndroidJava::CurrentActivity().CallObject("getSystemService",
                                                     {AndroidJava::GetStatic("android.content.Context", constant)});
}

AndroidJava::Object ActivityManager() {
    return AndroidJava::CurrentActivity()
        .CallObject("getApplicationContext")
        .CallObject("getSystemService", {Value("activity")});
}

/// The activity manager's memory record: "totalMem" and "availMem" in bytes.
std::uint64_t MemoryInfoField(std::string_view field) {
    // The Java call returns nothing and fills the record passed to it. Each call takes a new
    // snapshot, so two fields read one after the other may differ slightly in time.
    const AndroidJava::Object info = AndroidJava::New("android.app.ActivityManager$MemoryInfo");
    ActivityManager().CallFilling("getMemoryInfo", info);
    return static_cast<std::uint64_t>(info.Get(field).AsLong());
}

/// The data volume's blocks of one kind ("getAvailableBlocksLong" or "getBlockCountLong"), in bytes.
std::uint64_t DataVolumeBytes(std::string_view blocks) {
    const std::string path =
        AndroidJava::CallStaticObject("android.os.Environment", "getDataDirectory").Call("getAbsolutePath").AsText();
    const AndroidJava::Object stat = AndroidJava::New("android.os.StatFs", {Value(path)});
    // Block counts mean nothing alone; both factors come from the same StatFs object, and the
    // product is formed in 64 bits.
    return static_cast<std::uint64_t>(stat.Call(blocks).AsLong() * stat.Call("getBlockSizeLong").AsLong());
}

} // namespace

// Until this has run the three texts are empty and the version is 0, which makes
// IsAndroidMOrHigher false and leaves the GPU and device lists nothing to match.
void WexelCore::ReadDeviceFacts() {
    *g_sManufacturer = BuildField("MANUFACTURER");
    *g_sModel = BuildField("MODEL");
    *g_sGPU = AndroidDevice::GraphicsDeviceName();
    *g_fOSVersion = ParseOSVersion(AndroidDevice::OperatingSystem());
}

// Collects digits and the first dot, skipping the words before them. "Android OS 10 / API-29"
// stops at the space after 10 and gives 10, so the API number never joins in.
float WexelCore::ParseOSVersion(std::string_view operatingSystem) {
    std::string number;
    bool seenDot = false;
    bool seenDigit = false;
    for (const char c : operatingSystem) {
        if (c >= '0' && c <= '9') {
            number += c;
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            number += c;
            seenDot = true;
        } else if (c == '.') {
            // Later dots are dropped but their digits stay, so "7.1.2" becomes "7.12" and reads as
            // 7.12. The major version is unaffected.
            continue;
        } else if (seenDot || (c == ' ' && seenDigit)) {
            // Once the dot is seen, any other character ends the number. Before it, only a space
            // after a digit does, which lets the spaces between leading words pass.
            break;
        }
    }
    try {
        std::size_t used = 0;
        // Text without digits leaves an empty number or a lone dot, on which stof throws, and the
        // catch turns that into 0. A partial read, as under a locale whose decimal mark is not a
        // dot, also counts as 0.
        const float version = std::stof(number, &used);
        return used == number.size() ? version : 0.0f;
    } catch (const std::exception&) {
        return 0.0f;
    }
}

// The platform's id is only the starting value: a readable file replaces it, so the install keeps
// its first id even if the platform later reports another. A file that cannot be read is treated
// like a missing one and written anew.
void WexelCore::EstablishDeviceId() {
    *g_sDeviceId = VendorIdentifier();
    const Path file = Application::DataFolder() / k_sDeviceIdFile;
    if (std::optional<std::string> kept = Files::Exists(file) ? Files::ReadText(file) : std::nullopt) {
        *g_sDeviceId = std::move(*kept);
        Log("WexelCore: retrieved device id from file.");
        return;
    }
    // A true error code means the write failed. The id in memory stays valid for this run, and the
    // next call finds no usable file and tries again.
    if (const std::error_code error = Files::Write(file, g_sDeviceId->value_or(""))) {
        LogError("WexelCore: could not store the device id: " + error.message());
        return;
    }
    LogWarning("WexelCore: stored new device id to file.");
}

// Get() brings the core up if needed. The result is empty when there is no core to be had or no id
// has been set yet.
std::string WexelCore::DeviceIdentifier() {
    if (!Get()) {
        return {};
    }
    return g_sDeviceId->value_or("");
}

std::string WexelCore::VendorIdentifier() {
    return DeviceProfile::IsAndroid() ? AndroidDeviceIdentifier() : std::string();
}

std::string WexelCore::AndroidDeviceIdentifier() {
    // Read through the current activity's content resolver, which the bridge supplies.
    return Md5Hex(
        AndroidJava::CallStatic("android.provider.Settings$Secure", "getString", {Value("android_id")}).AsText());
}

std::string WexelCore::AdvertisingIdentifier() {
    if (!DeviceProfile::IsAndroid()) {
        return {};
    }
    try {
        // The client class depends on Play services, so their absence leads to the all-zero id
        // below and not to an exception from the call.
        if (IsGooglePlayServicesAvailable() && IsInternetAvailable()) {
            const AndroidJava::Object info = AndroidJava::CallStaticObject(
                "com.google.android.gms.ads.identifier.AdvertisingIdClient", "getAdvertisingIdInfo");
            if (!info.Call("isLimitAdTrackingEnabled").AsBool()) {
                return info.Call("getId").AsText();
            }
        }
        return std::string(k_sZeroIdentifier);
    } catch (const std::exception& exception) {
        LogException(exception);
        return {};
    }
}

std::string WexelCore::AdvertisingIdentifierWithFallback() {
    const std::string advertising = AdvertisingIdentifier();
    // On iPhone the all-zero id counts as missing too. Elsewhere only an empty text does, so an
    // Android device with limited tracking reports zeros, and the vendor id steps in only after a
    // failure.
    const bool usable =
        DeviceProfile::IsIPhone() ? !advertising.empty() && advertising != k_sZeroIdentifier : !advertising.empty();
    return usable ? advertising : VendorIdentifier();
}

bool WexelCore::IsGooglePlayServicesAvailable() {
    constexpr int k_success = 0;
    return AndroidJava::CallStaticObject("com.google.android.gms.common.GoogleApiAvailability", "getInstance")
               .Call("isGooglePlayServicesAvailable")
               .AsInt() == k_success;
}

// The fetch runs on the Java side; this routine starts it and asks for its status once a frame, so
// the main thread is not held up.
Routine WexelCore::CacheAppSetId() {
    constexpr std::string_view k_fetcher = "com.wexel.appsetidfetcher.AppSetIdFetcher";
    AndroidJava::CallStatic(k_fetcher, "FetchAppSetId");
    std::string status = AndroidJava::CallStatic(k_fetcher, "AppSetIdFetchStatus").AsText();
    co_await NextFrame();
    while (status == "In Progress") {
        status = AndroidJava::CallStatic(k_fetcher, "AppSetIdFetchStatus").AsText();
        co_await NextFrame();
    }
    // Any status other than "Success" that ends the loop is taken as a failure.
    m_appSetId = status == "Success" ? AndroidJava::CallStatic(k_fetcher, "GetAppSetId").AsText()
                                     : std::string(k_sZeroIdentifier);
    // Set after the id, so whoever sees true also finds a value. It means that the fetch has
    // ended, not that it succeeded.
    m_isAppSetIdAvailable = true;
    co_await NextFrame();
}

bool WexelCore::IsDeviceTV() {
    return IsDeviceAndroidTV();
}

// The first answer is kept, so a change of the UI mode while the app runs goes unnoticed.
bool WexelCore::IsDeviceAndroidTV() {
    if (!g_bIsDeviceAndroidTV->has_value()) {
        *g_bIsDeviceAndroidTV = SystemService("UI_MODE_SERVICE").Call("getCurrentModeType") ==
                                AndroidJava::GetStatic("android.content.res.Configuration", "UI_MODE_TYPE_TELEVISION");
    }
    return **g_bIsDeviceAndroidTV;
}

// Reads the build fields itself and so does not depend on ReadDeviceFacts having run. The answer
// is preset to false: if a read throws, later calls return false without trying again.
bool WexelCore::IsDeviceAmazon() {
    if (!g_bIsModelAmazon->has_value()) {
        *g_bIsModelAmazon = false;
        *g_sManufacturer = BuildField("MANUFACTURER");
        *g_sModel = BuildField("MODEL");
        // Lowered before the tests, so "AFTB" matches the "aft" prefix. The model alone decides;
        // the manufacturer is refreshed but not tested.
        const std::string model = Utf8::ToLowerAscii(*g_sModel);
        *g_bIsModelAmazon = model.starts_with("aft") || model.find("amazon") != std::string::npos;
    }
    return **g_bIsModelAmazon;
}

bool WexelCore::IsDeviceAmazonTV() {
    return IsDeviceTV() && IsDeviceAmazon();
}

bool WexelCore::IsDeviceTablet() {
    const float dpi = AndroidDevice::ScreenDpi();
    // An unknown density must leave here, since dividing by 0 gives infinity and any such screen
    // would count as a tablet.
    if (dpi == 0.0f) {
        return false;
    }
    const float width = static_cast<float>(Display::Width()) / dpi;
    const float height = static_cast<float>(Display::Height()) / dpi;
    // Compares squares, which saves the root. 2560x1600 at 320 dpi is 8 by 5 inches, 64 + 25 = 89
    // against 36, a tablet; 1920x1080 at 480 dpi is 4 by 2.25, about 21, not one. Exactly 6 inches
    // is not a tablet.
    return width * width + height * height > k_fTabletMinScreenDiagonalInches * k_fTabletMinScreenDiagonalInches;
}

bool WexelCore::IsSimulator() {
    return AndroidDevice::DeviceName().find(k_sSimulator) != std::string::npos;
}

bool WexelCore::IsAndroidMOrHigher() {
    return static_cast<double>(*g_fOSVersion) >= k_marshmallowVersion;
}

int WexelCore::SystemMemoryMegabytes() {
    // The cast drops the minor version, so all of Android 8 takes the activity manager's figure
    // and other versions the engine's. 2,900,000,000 bytes become 2765 MB.
    if (static_cast<int>(*g_fOSVersion) == k_oreoMajorVersion) {
        return static_cast<int>(GetTotalMemAvailable() / k_uMegabyte);
    }
    return AndroidDevice::SystemMemoryMegabytes();
}

// Works in stages, each overriding the one before: hardware figures, GPU categories, then device
// categories. The result is stored even when no core was available to supply the categories.
int WexelCore::GetDevicePowerIndex() {
    if (*g_nPower != -1) {
        return *g_nPower;
    }
    // The categories are authored on the core's template, so the core must be up to read them.
    const WexelCore* core = Get().Get();
    int power = 0;
    if (*g_sManufacturer == "Amazon") {
        power = 1;
    } else {
        const int processors = AndroidDevice::ProcessorCount();
        const int memory = SystemMemoryMegabytes();
        // High needs both limits, while falling short in memory alone is enough for low. With 4
        // processors, 3072 MB gives 2, 2048 MB gives 1 and 1536 MB gives 0.
        if (processors >= k_leastProcessorsForHigh && memory >= k_leastMemoryForHigh) {
            power = 2;
        } else if (processors < k_mostProcessorsForLow || memory < k_leastMemoryForMid) {
            power = 0;
        } else {
            power = 1;
        }
        // A category's position in the list is the power it stands for, so reordering the list
        // changes results. The loop does not stop at a match: a GPU found in categories 0 and 2
        // gets 2. It can lower the hardware's figure as well as raise it.
        for (std::size_t i = 0; core && i < core->m_gpuQualityCategories.size(); ++i) {
            if (std::ranges::any_of(core->m_gpuQualityCategories[i].m_gpus, [](const std::string& prefix) {
                    return StartsWithIgnoringCase(*g_sGPU, prefix);
                })) {
                power = static_cast<int>(i);
            }
        }
    }
    // Runs for Amazon devices too and has the last word. Model names must match exactly, case
    // included, and again the last matching category wins.
    for (std::size_t i = 0; core && i < core->m_deviceQualityCategories.size(); ++i) {
        if (std::ranges::find(core->m_deviceQualityCategories[i].m_devices, *g_sModel) !=
            core->m_deviceQualityCategories[i].m_devices.end()) {
            power = static_cast<int>(i);
        }
    }
    Log("WexelCore: Device Power Index " + std::to_string(power));
    *g_nPower = power;
    return power;
}

bool WexelCore::IsInternetAvailable() {
    return DeviceProfile::IsOnline();
}

WexelCore::ConnectionType WexelCore::GetConnectionType() {
    const AndroidJava::Object network = SystemService("CONNECTIVITY_SERVICE").CallObject("getActiveNetworkInfo");
    // There is no network object while nothing is active, so null is tested before any call on it.
    if (network.IsNull() || !network.Call("isConnected").AsBool()) {
        return ConnectionType::None;
    }
    const int type = network.Call("getType").AsInt();
    if (type == 1) {
        return ConnectionType::Wifi;
    }
    const int subtype = network.Call("getSubtype").AsInt();
    // Type 0 is mobile. The range check guards the table: sub-type 13 reads entry 12, Mobile4G,
    // while 0 or 21 would fall outside. Other connections, such as Ethernet, end as Unknown.
    if (type == 0 && subtype >= 1 && subtype <= static_cast<int>(k_mobileSubtypes.size())) {
        return k_mobileSubtypes[static_cast<std::size_t>(subtype - 1)];
    }
    return ConnectionType::Unknown;
}

std::uint64_t WexelCore::GetTotalMemAvailable() {
    return MemoryInfoField("totalMem");
}

std::uint64_t WexelCore::GetTotalMemFree() {
    return MemoryInfoField("availMem");
}

std::uint64_t WexelCore::GetProcessMemUsed() {
    constexpr std::uint64_t k_bytesPerKilobyte = 1024;
    const AndroidJava::Object process = AndroidJava::New("android.app.ActivityManager$RunningAppProcessInfo");
    // Fills the record for the calling process, from which the pid below is taken.
    AndroidJava::CallStaticFilling("android.app.ActivityManager", "getMyMemoryState", process);
    const AndroidJava::Object memory = ActivityManager().CallObject("getProcessMemoryInfo", {process.Get("pid")});
    // The total is a proportional set size in kilobytes, where shared pages are divided among
    // their users: 250,000 becomes 256,000,000 bytes.
    return memory.IsNull() ? 0 : static_cast<std::uint64_t>(memory.Call("getTotalPss").AsLong()) * k_bytesPerKilobyte;
}

std::uint64_t WexelCore::GetFreeStorageBytes() {
    return DataVolumeBytes("getAvailableBlocksLong");
}

std::uint64_t WexelCore::GetTotalStorageBytes() {
    return DataVolumeBytes("getBlockCountLong");
}

std::string WexelCore::GetBundleVersion() {
    return Application::Version();
}

std::string WexelCore::GetBundleIdentifier() {
    return DeviceProfile::AppIdentifier();
}

std::string WexelCore::GetProductName() {
    return "Axlebreak";
}

// From ACCELEROMETER down, and for DEVICETYPE, the values are fixed texts and not queried from the
// device. MANUFACTURER and the number after the OS need ReadDeviceFacts to have run.
void WexelCore::LogSystemSpecs() {
    const std::vector<std::string> lines = {
        "System Specs:",
        "  MANUFACTURER: " + *g_sManufacturer,
        "  DEVICE: " + AndroidDevice::Model() + " \"" + AndroidDevice::DeviceName() + "\"  (" + VendorIdentifier() +
            ")",
        "  DEVICETYPE: Handheld",
        "  OS: " + AndroidDevice::OperatingSystem() + " (" + Format("{0}", *g_fOSVersion) + ")",
        "  CPU: " + AndroidDevice::ProcessorType() + " (x" + std::to_string(AndroidDevice::ProcessorCount()) + ")",
        "  GPU: " + AndroidDevice::GraphicsDeviceName() + " (" + AndroidDevice::GraphicsVersion() +
            ") Vendor: " + AndroidDevice::GraphicsVendor(),
        "  SYSMEM: " + std::to_string(SystemMemoryMegabytes()) + " MB",
        "  GPUMEM: " + std::to_string(AndroidDevice::GraphicsMemoryMegabytes()) + " MB",
        "  ACCELEROMETER: " + YesNo(true),
        "  GYROSCOPE: " + YesNo(true),
        "  VIBRATION: " + YesNo(true),
        "  GPUSHADERLVL: 35",
        "  MAXTEXTURESIZE: 8192",
        "  NONPOWEROFTWO_TEXTURES: Full",
        "  RENDERTARGETCOUNT: 4",
        "  3DTEXTURES: " + YesNo(true),
        "  COMPUTERSHADERS: " + YesNo(false),
        "  INSTANCING: " + YesNo(true),
        "  LOCATIONSERVICE: " + YesNo(false),
        "  SHADOWS: " + YesNo(true),
        "  SPARSETEXTURES: " + YesNo(false),
    };
    // Joined into one text so that the report is a single log entry, with no line break before its
    // first line.
    std::string report;
    for (const std::string& line : lines) {
        report += report.empty() ? line : "\n" + line;
    }
    Log(report);
}

void WexelCore::LogStorage() {
    // Both sizes are read before the first line is logged. 5,368,709,120 bytes show as 5.00GB,
    // since a gigabyte here is 1024 cubed; the float only approximates large sizes, so the exact
    // count follows it.
    for (const auto& [pattern, bytes] :
         {std::pair{"AVAILABLE STORAGE: {0:0.00}GB ({1:0,0} bytes)", GetFreeStorageBytes()},
          std::pair{"TOTAL STORAGE: {0:0.00}GB ({1:0,0} bytes)", GetTotalStorageBytes()}}) {
        Log(Format(pattern, static_cast<float>(bytes) * k_bytesToGigabytes, bytes));
    }
}

} // namespace Axle
