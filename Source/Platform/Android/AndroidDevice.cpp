/*
 * Answers questions about the device from three sources: the "device." settings, the machine
 * itself through /proc, sysconf and the file system, and the engine's display and device profile.
 * For processors, memory, graphics name and secure id, a setting that is above zero or not empty
 * wins over the machine. Ids without a setting come from KeptRandom, which draws them once and
 * then reads them back from the data folder. The only state kept in memory here is the frame of
 * the last App Set ID fetch.
 */
#include "Platform/Android/AndroidDevice.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/Split.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Host/Desktop.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Platform/DeviceProfile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <sstream>
#include <thread>

namespace Axle::AndroidDevice {
namespace {

const Setting k_manufacturer{"device.manufacturer", "Debian", "Build.MANUFACTURER of the device"};
const Setting k_model{"device.model", "Desktop", "Build.MODEL of the device"};
const Setting k_name{"device.name", "Axlebreak Desktop", "The name that the user gave the device"};
// StoreAgeSignals::DeviceSdkVersion takes the API level from the digits after "API-", so a changed
// text must keep that mark.
const Setting k_os{"device.os", "Android OS 13 / API-33", "The operating system's text as the engine reports it"};
const Setting k_cores{"device.cores", 0, "Processors of the device; 0 for this machine's"};
const Setting k_memory{"device.memoryMb", 0, "System memory of the device in MB; 0 for this machine's"};
const Setting k_gpu{"device.gpu", "", "The graphics device's name; empty for the one drawing"};
const Setting k_secureId{"device.secureId", "", "The platform's secure id of the install; empty for this machine's"};
const Setting k_network{"device.network", "wifi", "The active network while online: wifi or mobile"};
const Setting k_mobileSubtype{"device.mobileSubtype", 13, "The mobile network's sub-type (13 is LTE, 20 is NR)"};
const Setting k_playServices{"device.playServices", true, "Whether the store's services are available"};
const Setting k_limitAdTracking{"device.limitAdTracking", false, "Whether the user limited ad tracking"};
const Setting k_appSetIdFails{"device.appSetId.fail", false, "Whether fetching the App Set ID fails"};
const Setting k_launchArguments{"device.launchArguments", "", "The launch intent's \"arguments\" extra"};
const Setting k_installedApps{"device.installedApps", "", "Identifiers of the other installed apps, comma-separated"};
const Setting k_camera{"device.camera", false, "Whether the app holds the camera permission"};

constexpr int k_typeWifi = 1;
constexpr int k_typeMobile = 0;
constexpr float k_phoneDiagonalInches = 5.5f;
constexpr float k_tabletDiagonalInches = 10.0f;
constexpr std::uint64_t k_bytesPerKilobyte = 1024;
constexpr std::uint64_t k_bytesPerMegabyte = 1024 * 1024;

/// A random text kept in the data folder, as the system keeps an install's ids.
std::string KeptRandom(const char* fileName, int hexDigits, bool asGuid) {
    const Path file = Application::DataFolder() / "Device" / fileName;
    // An empty file counts as a missing one, and a new id is drawn.
    if (std::optional<std::string> kept = Files::ReadText(file); kept && !kept->empty()) {
        return *kept;
    }
    std::random_device source;
    std::string digits;
    // Zero padding makes each draw add exactly eight digits: 16 digits take two draws and 32 take
    // four. The resize below trims any excess.
    while (static_cast<int>(digits.size()) < hexDigits) {
        digits += fmt::format("{:08x}", source());
    }
    digits.resize(static_cast<std::size_t>(hexDigits));
    if (asGuid) {
        // Groups the digits 8-4-4-4-12, so a GUID needs hexDigits to be 32; with fewer than 20 the
        // last substr would throw.
        digits = fmt::format("{}-{}-{}-{}-{}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(12, 4),
                             digits.substr(16, 4), digits.substr(20, 12));
    }
    // Unkept, the id is new at every start: the install's id then changes, which is all that can go wrong.
    if (const std::error_code error = Files::Write(file, digits)) {
        Console::Warning("Device: could not keep the id in '" + file.string() + "': " + error.message());
    }
    return digits;
}

/// The value of a "Name: value" line of a /proc file.
std::optional<std::string> ProcField(const char* file, std::string_view name) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // The character after the name must end it, or "Pss" would also match a line such as
        // "Pss_Anon:". Tab and space are allowed because /proc/cpuinfo pads its names before the
        // colon.
        if (line.starts_with(name) && line.size() > name.size() &&
            (line[name.size()] == ':' || line[name.size()] == '\t' || line[name.size()] == ' ')) {
            const std::size_t colon = line.find(':');
            const std::size_t start = line.find_first_not_of(" \t", colon + 1);
            // A field without a value gives an empty text, which differs from the nullopt of a
            // field that is not there.
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return std::nullopt;
}

std::uint64_t ProcKilobytes(const char* file, std::string_view name) {
    const std::optional<std::string> value = ProcField(file, name);
    // The parse stops at the unit, so "8123456 kB" gives 8123456. A missing field gives 0, so
    // callers that must tell the two apart ask ProcField first.
    return value ? std::strtoull(value->c_str(), nullptr, 10) : 0;
}

Path NearestExistingFolder() {
    Path folder = Application::DataFolder();
    std::error_code error;
    // The data folder may not have been created yet, and the volume can't be queried through a
    // path that doesn't exist. Climbing to the nearest existing parent solves that; a relative
    // path that runs out ends at "/".
    while (!folder.empty() && !std::filesystem::exists(folder, error)) {
        folder = folder.parent_path();
    }
    return folder.empty() ? Path("/") : folder;
}

std::filesystem::space_info DataVolume() {
    std::error_code error;
    // With an error code passed, a failed query doesn't throw but sets every figure to the largest
    // value of its type.
    return std::filesystem::space(NearestExistingFolder(), error);
}

// Minus one means that no fetch has started, since AppSetIdFetchStatus treats any negative frame
// as unfinished.
WorldLocal<std::int64_t> g_appSetIdFetchFrame{-1};

} // namespace

std::string Manufacturer() {
    return k_manufacturer();
}
std::string Model() {
    return k_model();
}
std::string DeviceName() {
    return k_name();
}
std::string OperatingSystem() {
    return k_os();
}

std::string ProcessorType() {
    // Takes the first matching line, so the first processor listed speaks for all of them.
    return ProcField("/proc/cpuinfo", "model name").value_or("unknown");
}

int ProcessorCount() {
    const int configured = k_cores();
    // hardware_concurrency may answer 0 when it can't tell, so the count is held to at least one.
    return configured > 0 ? configured : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemMemoryMegabytes() {
    const int configured = k_memory();
    return configured > 0 ? configured : static_cast<int>(TotalMemoryBytes() / k_bytesPerMegabyte);
}

std::uint64_t TotalMemoryBytes() {
    if (const int configured = k_memory(); configured > 0) {
        // Widened before the multiplication: 4096 MB is 4294967296 bytes, which a 32-bit number
        // can't hold.
        return static_cast<std::uint64_t>(configured) * k_bytesPerMegabyte;
    }
    return static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

std::uint64_t AvailableMemoryBytes() {
    const std::uint64_t available = ProcKilobytes("/proc/meminfo", "MemAvailable") * k_bytesPerKilobyte;
    // The machine may have more memory free than the configured device has in total. With
    // "device.memoryMb" at 2048 and 10000 MB free, the answer is 2048 MB.
    return std::min(available, TotalMemoryBytes());
}

std::optional<std::uint64_t> ProcessPssKilobytes() {
    // Asked first because ProcKilobytes would turn a missing field into 0, which reads as a real
    // figure.
    if (!ProcField("/proc/self/smaps_rollup", "Pss")) {
        return std::nullopt;
    }
    return ProcKilobytes("/proc/self/smaps_rollup", "Pss");
}

std::string GraphicsDeviceName() {
    const std::string configured = k_gpu();
    return configured.empty() ? Display::GraphicsName() : configured;
}

std::string GraphicsVendor() {
    const std::string name = GraphicsDeviceName();
    // The first word of the device's name serves as the vendor. Without a space, find gives npos
    // and substr returns the whole name.
    return name.substr(0, name.find(' '));
}

std::string GraphicsVersion() {
    return Display::HasGraphics() ? "OpenGL ES 3.0" : "";
}

int GraphicsMemoryMegabytes() {
    // A GPU that shares the system's memory, as a phone's does.
    return Display::HasGraphics() ? SystemMemoryMegabytes() / 4 : 0;
}

float ScreenDpi() {
    // The pixel diagonal over an assumed diagonal in inches: 1080 by 2400 is about 2632 pixels, so
    // roughly 479 dpi on a phone and 263 on a tablet.
    const float diagonal = std::hypot(static_cast<float>(Display::Width()), static_cast<float>(Display::Height()));
    if (diagonal <= 0.0f) {
        return 0.0f;
    }
    // The screen is as large as the device that the profile describes.
    return diagonal / (DeviceProfile::IsTablet() ? k_tabletDiagonalInches : k_phoneDiagonalInches);
}

std::uint64_t FreeStorageBytes() {
    return DataVolume().available;
}

std::uint64_t TotalStorageBytes() {
    return DataVolume().capacity;
}

bool IsTelevision() {
    return DeviceProfile::IsTV();
}

std::string LocaleLanguage() {
    const std::string locale = DeviceProfile::Locale();
    // "pt-BR" gives "pt"; a locale without a dash is returned whole.
    return locale.substr(0, locale.find('-'));
}

std::string LocaleCountry() {
    const std::string locale = DeviceProfile::Locale();
    const std::size_t dash = locale.find('-');
    return dash == std::string::npos ? std::string() : locale.substr(dash + 1);
}

std::string LocaleCurrency() {
    static const std::pair<std::string_view, std::string_view> k_currencies[] = {
        {"US", "USD"}, {"GB", "GBP"}, {"CA", "CAD"}, {"AU", "AUD"}, {"NZ", "NZD"}, {"BR", "BRL"}, {"MX", "MXN"},
        {"AR", "ARS"}, {"CL", "CLP"}, {"CO", "COP"}, {"PE", "PEN"}, {"JP", "JPY"}, {"KR", "KRW"}, {"CN", "CNY"},
        {"TW", "TWD"}, {"HK", "HKD"}, {"IN", "INR"}, {"ID", "IDR"}, {"TH", "THB"}, {"VN", "VND"}, {"PH", "PHP"},
        {"MY", "MYR"}, {"SG", "SGD"}, {"RU", "RUB"}, {"UA", "UAH"}, {"PL", "PLN"}, {"CZ", "CZK"}, {"HU", "HUF"},
        {"RO", "RON"}, {"SE", "SEK"}, {"NO", "NOK"}, {"DK", "DKK"}, {"CH", "CHF"}, {"TR", "TRY"}, {"IL", "ILS"},
        {"SA", "SAR"}, {"AE", "AED"}, {"EG", "EGP"}, {"ZA", "ZAR"}, {"NG", "NGN"}, {"KE", "KES"}, {"AT", "EUR"},
        {"BE", "EUR"}, {"CY", "EUR"}, {"EE", "EUR"}, {"FI", "EUR"}, {"FR", "EUR"}, {"DE", "EUR"}, {"GR", "EUR"},
        {"IE", "EUR"}, {"IT", "EUR"}, {"LV", "EUR"}, {"LT", "EUR"}, {"LU", "EUR"}, {"MT", "EUR"}, {"NL", "EUR"},
        {"PT", "EUR"}, {"SK", "EUR"}, {"SI", "EUR"}, {"ES", "EUR"}, {"HR", "EUR"},
    };
    // The match is exact and includes case: "BR" finds "BRL". An empty country matches no row and
    // so falls through to the empty result.
    const std::string country = LocaleCountry();
    for (const auto& [region, currency] : k_currencies) {
        if (region == country) {
            return std::string(currency);
        }
    }
    return {};
}

std::string LocaleDisplayLanguage() {
    static const std::pair<std::string_view, std::string_view> k_names[] = {
        {"en", "English"}, {"pt", "Portuguese"}, {"es", "Spanish"}, {"fr", "French"},  {"de", "German"},
        {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},  {"zh", "Chinese"}, {"ru", "Russian"},
    };
    std::string language = LocaleLanguage();
    for (const auto& [code, name] : k_names) {
        if (code == language) {
            return std::string(name);
        }
    }
    // A language outside the table is answered by its code, so "nl" stays "nl".
    return language;
}

std::string SecureId() {
    const std::string configured = k_secureId();
    // A configured id is returned as it is and never written to the file, so clearing the setting
    // brings the kept id back.
    return configured.empty() ? KeptRandom("android_id", 16, false) : configured;
}

std::optional<NetworkInfo> ActiveNetwork() {
    if (!DeviceProfile::IsOnline()) {
        return std::nullopt;
    }
    // Only the exact word "mobile" selects the mobile network; any other value counts as Wi-Fi,
    // with sub-type 0.
    if (k_network() == "mobile") {
        return NetworkInfo{k_typeMobile, k_mobileSubtype(), true};
    }
    return NetworkInfo{k_typeWifi, 0, true};
}

bool IsGooglePlayServicesAvailable() {
    return k_playServices();
}

AdvertisingIdInfo AdvertisingId() {
    // The tracking choice is only reported beside the id; it neither blanks nor changes it.
    return {KeptRandom("advertising_id", 32, true), k_limitAdTracking()};
}

void FetchAppSetId() {
    *g_appSetIdFetchFrame = Time::FrameCount();
}

std::string AppSetIdFetchStatus() {
    // A fetch in frame 100 reads "In Progress" throughout that frame and is finished from frame
    // 101. Without a fetch it stays "In Progress", and a new fetch starts the wait again.
    if (*g_appSetIdFetchFrame < 0 || Time::FrameCount() <= *g_appSetIdFetchFrame) {
        return "In Progress";
    }
    return k_appSetIdFails() ? "Failed" : "Success";
}

std::string GetAppSetId() {
    // Doesn't consult the fetch status: the id is drawn on the first call if none is kept, even
    // when the status reads "Failed".
    return KeptRandom("app_set_id", 32, true);
}

std::optional<std::string> LaunchArguments() {
    std::string arguments = k_launchArguments();
    // An empty setting stands for an intent without the extra, so callers never receive an empty
    // text.
    return arguments.empty() ? std::nullopt : std::optional(std::move(arguments));
}

bool HasLaunchIntentForPackage(const std::string& packageName) {
    const std::vector<std::string> installed = SplitAt(k_installedApps(), ',');
    // The empty name is ruled out first, so that an empty piece of the list can't match it.
    // Otherwise the whole identifier must be equal; a prefix isn't enough.
    return !packageName.empty() && std::ranges::find(installed, packageName) != installed.end();
}

void OpenAddress(const std::string& address) {
    Desktop::OpenLink(address);
}

bool HasCameraPermission() {
    return k_camera();
}

} // namespace Axle::AndroidDevice
