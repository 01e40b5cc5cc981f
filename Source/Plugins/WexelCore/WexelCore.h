#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Format.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Resources.h"
#include "Platform/Localisation/LanguageCode.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Axle {

/// The SDK's core service: its start-up, the queue that brings work from any thread to the main thread, the front
/// door of logging, the device's facts and identifiers, language choice and localised text, system dialogs,
/// screenshots and small platform calls. Nearly everything is static; a call that needs the instance creates it.
/// Split over WexelCore.cpp (start-up, queue, logging), WexelCore_Binding.cpp (the device),
/// WexelCore_Localise.cpp (languages and texts) and WexelCore_Screen.cpp (dialogs, screenshots, platform calls).
class WexelCore : public WexelSingleton<WexelCore> {
public:
    struct LogChannel {
        AXLE_FIELDS(m_sName, m_bActive)
        std::string m_sName = "Default";
        bool m_bActive = true;

        LogChannel() = default;
        LogChannel(std::string sName, bool bActive) : m_sName(std::move(sName)), m_bActive(bActive) {}
    };
    /// Exact model names of one power category.
    struct DeviceList {
        AXLE_FIELDS(m_devices)
        std::vector<std::string> m_devices;
    };
    /// GPU name prefixes of one power category, case ignored.
    struct GPUList {
        AXLE_FIELDS(m_gpus)
        std::vector<std::string> m_gpus;
    };
    /// Languages that stand in for one another, in the order of preference; the name is a label only.
    struct LanguageGrouping {
        AXLE_FIELDS(m_sName, m_sLanguages)
        std::string m_sName;
        std::vector<std::string> m_sLanguages;
    };
    enum class ConnectionType {
        Unknown = -1,
        None = 0,
        Wifi = 1,
        Mobile2G = 2,
        Mobile3G = 3,
        Mobile4G = 4,
        Mobile5G = 5
    };

    /// Names of log channels; callers pass {"System"} or nothing, and logging does not consult them.
    using Channels = std::vector<std::string>;
    using Action = std::function<void()>;

    AXLE_FIELDS(m_logChannels, m_nAndroidAlertDialogTheme, m_bAndroidTVModeInEditor, m_deviceQualityCategories,
                m_gpuQualityCategories, m_disabledLanguages, m_languageGroupings)

    static constexpr std::uint32_t k_uMegabyte = 1048576;
    static constexpr std::string_view k_sDefaultChannel = "Default";
    static constexpr std::string_view k_sSystemChannel = "System";
    static constexpr std::string_view k_sSimulator = "Simulator";
    static constexpr float k_fTabletMinScreenDiagonalInches = 6.0f;
    static constexpr std::string_view k_sFontFolder = "";
    static constexpr std::string_view k_sLanguageKey = "DebugLanguageOverride";
    static constexpr std::string_view k_sDeviceIdFile = "deviceid.dat";
    static constexpr std::string_view k_sZeroIdentifier = "00000000-0000-0000-0000-000000000000";

    // Declared for listeners that want every log line; nothing raises them.
    inline static WorldLocal<Event<std::string_view, const Channels&, bool>> LogEvent{};
    inline static WorldLocal<Event<std::string_view, const Channels&, bool>> LogWarningEvent{};
    inline static WorldLocal<Event<std::string_view, const Channels&, bool>> LogErrorEvent{};
    inline static WorldLocal<Event<const std::exception&, const Channels&, bool>> LogExceptionEvent{};

    // Start-up and the main-thread queue (WexelCore.cpp).

    /// Queues the action to run on the main thread at the end of this frame, or of the next one when a batch is
    /// running. Any thread. An action that throws is logged, and the rest of its batch still runs.
    static void ExecuteOnMainThread(Action action);
    static bool IsDevelopmentBuild();
    /// Whether the caller runs on the thread that created the core.
    static bool IsMainThread();

    // Logging: every call ends in the hub, which is created on demand; after it is gone, lines are dropped.
    static void Log(std::string_view sOutput, const Channels& channels = {});
    static void LogWarning(std::string_view sOutput, const Channels& channels = {});
    static void LogError(std::string_view sOutput, const Channels& channels = {});
    static void LogException(const std::exception& exception, const Channels& channels = {});
    static void SystemLog(std::string_view sOutput);
    static void WexelSystemLog(std::string_view sOutput);
    /// Discards the text.
    static void DebugLog(std::string_view sOutput, const Channels& channels = {});
    static void LogStackTrace(std::string_view sTitle, const Channels& channels = {});
    /// The calling stack as "Type.Method" frames, each followed by a line break or by ":::", after the title.
    static std::string GetStackTrace(std::string_view sTitle, bool bNewLines);
    static void Assert(bool bCondition, std::string_view sMessage);
    /// The process's memory in use, and with `verbose` every loaded asset by size.
    static void MemLog(std::string_view msg, bool verbose);
    static void SetLogLineSpacing(int /*spacing*/) {}
    static void SetLogChannelStatus(const std::string& sName, bool bActive);
    static bool IsAnyLogChannelActive(const Channels& channels);

    // The device and the install (WexelCore_Binding.cpp).

    /// The install's id, kept in "deviceid.dat" from the first start on.
    static std::string DeviceIdentifier();
    static std::string VendorIdentifier();
    /// 32 lower-case hex digits: the MD5 of the platform's secure id.
    static std::string AndroidDeviceIdentifier();
    /// The all-zero id while tracking is limited or there is no route; empty on a failure.
    static std::string AdvertisingIdentifier();
    static std::string AdvertisingIdentifierWithFallback();
    static bool IsGooglePlayServicesAvailable();
    /// Waits for the App Set ID, as long as it takes; the all-zero id when the fetch fails.
    Routine CacheAppSetId();
    const std::optional<std::string>& AppSetId() const { return m_appSetId; }
    bool IsAppSetIdAvailable() const { return m_isAppSetIdAvailable; }
    static bool IsDeviceTV();
    static bool IsDeviceAndroidTV();
    static bool IsDeviceAmazon();
    static bool IsDeviceAmazonTV();
    static bool IsDeviceTablet();
    static bool IsDeviceAndroid() { return true; }
    static bool IsDeviceIOS() { return false; }
    static bool IsDeviceEditor() { return false; }
    static bool IsDeviceTVOS() { return false; }
    static bool IsIOSAndOverMinAppleSigninVersion() { return false; }
    static bool IsSimulator();
    static bool IsAndroidMOrHigher();
    /// From the processors and memory, then the authored GPU and device categories; computed once.
    static int GetDevicePowerIndex();
    static bool IsInternetAvailable();
    static ConnectionType GetConnectionType();
    /// Bytes.
    static std::uint64_t GetTotalMemAvailable();
    static std::uint64_t GetTotalMemFree();
    static std::uint64_t GetProcessMemUsed();
    static std::uint64_t GetFreeStorageBytes();
    static std::uint64_t GetTotalStorageBytes();
    static std::string GetBundleVersion();
    static std::string GetBundleIdentifier();
    static std::string GetProductName();
    static void LogSystemSpecs();
    /// The number at the start of an operating system's text: "Android OS 8.1.0 / API-27" gives 8.1; 0 without one.
    static float ParseOSVersion(std::string_view operatingSystem);

    // Languages and texts (WexelCore_Localise.cpp).

    /// The text of the key, or the key itself when the sheet lacks it.
    static std::string Localise(std::string_view sKey, std::string_view sSheetTitle = {});
    /// The text as a composite format ("{0}") of the arguments; the bare text, with the failure logged, when it
    /// does not fit them.
    template <class... Args>
    static std::string LocaliseFormat(std::string_view key, const Args&... parameters) {
        const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(parameters)...};
        return LocaliseFormatList(key, {}, list);
    }
    template <class... Args>
    static std::string LocaliseFormatFromSheet(std::string_view key, std::string_view sheet,
                                               const Args&... parameters) {
        const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(parameters)...};
        return LocaliseFormatList(key, sheet, list);
    }
    static std::string LocaliseFormatList(std::string_view key, std::string_view sheet,
                                          std::span<const FormatArgument> parameters);
    static bool LocaliseKeyExists(std::string_view sKey, std::string_view sSheetTitle = {});
    /// The current language's asset, else the English one; empty when neither exists.
    static std::shared_ptr<RawAsset> LocaliseAsset(std::string_view sName);
    static std::string LocaliseFontName(std::string_view sFontKey);
    /// The font named for the key in the current language; the default when there is none.
    template <class Font>
    static std::shared_ptr<Font> LocaliseFont(std::string_view sFontKey, std::shared_ptr<Font> defaultFont) {
        const std::string name = LocaliseFontName(sFontKey);
        if (name.empty()) {
            return defaultFont;
        }
        if (auto font = Resources::Load<Font>(name)) {
            return font;
        }
        LogError("Font: " + name + " doesn't exist");
        return defaultFont;
    }
    static std::vector<std::string> LocaliseSheetNames();
    static std::map<std::string, std::string> LocaliseSheetEntries(std::string_view sheetTitle);
    static LanguageCode GetSystemLanguageCode();
    static std::string GetSystemLanguageString();
    static LanguageCode GetBestAvailableLanguageCode(std::string_view sLanguage, std::string_view sCountry,
                                                     std::string_view sScript);
    /// "CN" for ZH with HANS, "TW" for ZH with HANT; nothing otherwise.
    static std::optional<std::string> LanguageScriptToCountry(std::string_view sLanguage, std::string_view sScript);
    /// Equal texts, or for codes of five characters or more the 1st, 2nd, 4th and 5th characters equal.
    static bool LanguageStringCompare(std::string_view firstLang, std::string_view secondLang);
    static std::optional<std::string> GetSystemCountry();
    // No language override exists on this platform.
    static bool HasLanguageOverride() { return false; }
    static LanguageCode GetLanguageOverride() { return LanguageCode::EN; }
    static void SetLanguageOverride(LanguageCode /*lang*/) {}
    static void ClearLanguageOverride() {}

    // Dialogs, screenshots and platform calls (WexelCore_Screen.cpp).

    /// On this platform no dialog is shown: the handler hears true before this returns. Ignored while another
    /// dialog is pending.
    static void ShowSystemDialog(std::string_view sTitle, std::string_view sMessage, std::string_view sTrueButton,
                                 std::string_view sFalseButton, std::function<void(bool)> completionHandler);
    static void AlertButtonClicked(std::optional<std::string> sButtonName);
    static void AlertCancelled();
    /// The data folder followed by "/".
    static std::string GetGameStorageDirectory();
    static std::string GetPictureStorageDirectory();
    static std::string CreateNumberedFilenameInPhotoStorage(std::string_view sFilename);

    // Screenshots (WexelCore_Screenshot.cpp). Each capture runs as a routine of the core's object.
    /// Captures the screen, enlarged by the factor, to the file of this name in the picture folder, then shrinks it
    /// once when it holds more than `maxImageSize` bytes (0 or less: no limit). Five tries of up to 5 s of real time
    /// each; the completion is called after success and after failure alike.
    static void TakeScreenshot(std::string sFilename, int maxImageSize, Action onComplete, int superSizeFactor = 1);
    /// TakeScreenshot at twice the screen's size.
    static void SaveScreenshotToPhotoAlbum(std::string sFilename, int maxImageSize, Action onComplete);
    /// At the end of the frame, hands the screen as PNG bytes to the completion, halved once when they are longer
    /// than `maxImageSize` (0: no limit). Empty bytes, with the failure logged, when there is no picture to read.
    static void TakeScreenshotBytes(std::function<void(Bytes)> onComplete, int maxImageSize);
    /// Halves a PNG file once when it holds more than the limit in bytes; its size in bytes afterwards. 0, with
    /// an error logged, when there is no such file.
    static std::uint64_t RestrictImageFileSize(const std::string& sImagePath, std::uint64_t nMaxImageFileSize);
    /// Half the width and half the height, rounded down. A source with mip levels gives its first smaller level,
    /// the mean of each 2x2 block; a plain one is sampled bilinearly.
    static Image DownsampleImage(const Image& orgImage, int mipLevels = 1);
    static void ShowWebPage(std::string_view sUrl, std::string_view sOfflineUrl = {});
    /// Sends the method to every active root object and its active children.
    static void GlobalBroadcastMessage(std::string_view sMethodName, const Value& parameter = {});
    /// The launch intent's "arguments" split at ",", '"' and spaces; else the process's own arguments.
    static std::vector<std::string> GetCommandLineArgs();
    static bool IsAppInstalledOnDevice(const std::string& id);
    static bool HasCameraPermissions();
    static void RequestCameraPermissions(std::string_view /*objectName*/, std::string_view /*callbackName*/) {}
    static void Share(std::string_view /*message*/, std::string_view /*subject*/) {}
    static void ShareImage(std::string_view /*imgPath*/, std::string_view /*subject*/) {}
    static void ShareFile(std::string_view /*filePath*/, std::string_view /*subject*/) {}
    static void SetKeychainObject(std::string_view /*sKey*/, std::string_view /*sValue*/) {}
    static std::optional<std::string> GetKeychainObject(std::string_view /*sKey*/) { return std::nullopt; }
    static bool WexelStartAirplay(int /*textureId*/, float /*aspectRatio*/, std::string_view /*screenTitle*/) {
        return false;
    }
    static void WexelStopAirplay() {}
    static void SetLibGCFreeSpaceDivisor(int /*divisor*/) {}

protected:
    void OnCreate() override;

private:
    Routine MainThreadExecutor();
    static Routine CaptureToFile(std::string sFilename, int maxImageSize, Action onComplete, int superSizeFactor);
    static Routine CaptureToMemory(std::function<void(Bytes)> onComplete, int maxImageSize);
    void RegisterLogChannels();
    static void ReadDeviceFacts();
    static void EstablishDeviceId();
    static void LogStorage();
    /// The system memory in MB as the power index and the report count it.
    static int SystemMemoryMegabytes();

    inline static WorldLocal<std::string> g_sManufacturer{};
    inline static WorldLocal<std::string> g_sModel{};
    inline static WorldLocal<std::string> g_sGPU{};
    inline static WorldLocal<float> g_fOSVersion{0.0f};
    inline static WorldLocal<std::optional<std::string>> g_sDeviceId{};
    inline static WorldLocal<int> g_nPower{-1};
    inline static WorldLocal<std::optional<bool>> g_bIsModelAmazon{};
    inline static WorldLocal<std::optional<bool>> g_bIsDeviceAndroidTV{};
    inline static WorldLocal<std::function<void(bool)>> g_dialogCompletionHandler{};
    inline static WorldLocal<std::optional<std::string>> g_sDialogTrueButtonName{};
    inline static WorldLocal<std::string> g_sStackTrace{};
    inline static WorldLocal<Channels> g_paramsDefaultChannel{Channels{std::string(k_sDefaultChannel)}};
    inline static WorldLocal<std::optional<std::map<std::string, std::string>>> g_fontMap{};

    std::vector<LogChannel> m_logChannels;
    int m_nAndroidAlertDialogTheme = 3;
    bool m_bAndroidTVModeInEditor = false;
    std::vector<DeviceList> m_deviceQualityCategories;
    std::vector<GPUList> m_gpuQualityCategories;
    std::map<std::string, LogChannel> m_dictLogChannels;
    std::optional<std::string> m_appSetId;
    bool m_isAppSetIdAvailable = false;
    std::vector<LanguageCode> m_disabledLanguages;
    std::vector<LanguageGrouping> m_languageGroupings;
};

} // namespace Axle
