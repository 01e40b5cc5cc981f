#include "Engine/Base/Split.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/World.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/Android/AndroidJava.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <filesystem>

namespace Axle {
namespace {

constexpr std::string_view k_argumentSeparators = ",\" ";

/// Every digit of the text, in order, as one number; nothing when they make none.
std::optional<int> DigitsOf(std::string_view text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    try {
        std::size_t used = 0;
        const long number = std::stol(digits, &used);
        return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> ProcessArguments() {
    std::vector<std::string> arguments = SplitAtAny(Files::ReadText("/proc/self/cmdline").value_or(""), {"\0", 1});
    if (!arguments.empty() && arguments.back().empty()) {
        arguments.pop_back();
    }
    return arguments;
}

} // namespace

void WexelCore::ShowSystemDialog(std::string_view /*sTitle*/, std::string_view /*sMessage*/,
                                 std::string_view sTrueButton, std::string_view /*sFalseButton*/,
                                 std::function<void(bool)> completionHandler) {
    if (*g_dialogCompletionHandler) {
        return;
    }
    *g_dialogCompletionHandler = std::move(completionHandler);
    *g_sDialogTrueButtonName = std::string(sTrueButton);
    // Android shows no system dialog: the pending one is cleared first, so that a handler may ask for another.
    const std::function<void(bool)> handler = std::exchange(*g_dialogCompletionHandler, nullptr);
    g_sDialogTrueButtonName->reset();
    if (handler) {
        handler(true);
    }
}

void WexelCore::AlertButtonClicked(std::optional<std::string> sButtonName) {
    const std::function<void(bool)> handler = std::exchange(*g_dialogCompletionHandler, nullptr);
    const std::optional<std::string> trueButton = std::exchange(*g_sDialogTrueButtonName, std::nullopt);
    if (handler) {
        handler(!sButtonName || !trueButton || *sButtonName == *trueButton);
    }
}

void WexelCore::AlertCancelled() {
    AlertButtonClicked(std::string());
}

std::string WexelCore::GetGameStorageDirectory() {
    return Application::DataFolder().string() + "/";
}

std::string WexelCore::GetPictureStorageDirectory() {
    return Application::DataFolder().string();
}

std::string WexelCore::CreateNumberedFilenameInPhotoStorage(std::string_view sFilename) {
    const Path name(sFilename);
    const std::string base = name.stem().string();
    const std::string extension = name.extension().string();
    std::vector<std::string> matches;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GetPictureStorageDirectory(), error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() >= base.size() + extension.size() && file.starts_with(base) && file.ends_with(extension)) {
            matches.push_back(entry.path().string());
        }
    }
    std::ranges::sort(matches);
    int number = 1;
    if (!matches.empty()) {
        // The number is read from the file's own name, so that digits in the folder's path cannot count.
        number = DigitsOf(Path(matches.back()).filename().string()).value_or(0) + 1;
    }
    return Format("{0}{1:0000}{2}", base, number, extension);
}

void WexelCore::ShowWebPage(std::string_view sUrl, std::string_view sOfflineUrl) {
    std::string address(sUrl);
    if (!sOfflineUrl.empty() && !IsInternetAvailable()) {
        address = "file://" + (Application::DataFolder().parent_path() / "StreamingAssets" / sOfflineUrl).string();
    }
    AndroidDevice::OpenAddress(address);
}

void WexelCore::GlobalBroadcastMessage(std::string_view sMethodName, const Value& parameter) {
    const std::span<SceneObject* const> roots = World::Roots();
    const std::vector<Ref<SceneObject>> active(roots.begin(), roots.end());
    for (const Ref<SceneObject>& root : active) {
        if (root && root->IsActive()) {
            root->Broadcast(sMethodName, parameter);
        }
    }
}

std::vector<std::string> WexelCore::GetCommandLineArgs() {
    if (DeviceProfile::IsAndroid()) {
        if (const std::optional<std::string> arguments = AndroidDevice::LaunchArguments()) {
            return SplitAtAny(*arguments, k_argumentSeparators);
        }
    }
    return ProcessArguments();
}

bool WexelCore::IsAppInstalledOnDevice(const std::string& id) {
    try {
        return !AndroidJava::CurrentActivity()
                    .CallObject("getPackageManager")
                    .CallObject("getLaunchIntentForPackage", {Value(id)})
                    .IsNull();
    } catch (const std::exception&) {
        return false;
    }
}

bool WexelCore::HasCameraPermissions() {
    constexpr int k_permissionGranted = 0;
    return AndroidJava::CurrentActivity().Call("checkSelfPermission", {Value("android.permission.CAMERA")}).AsInt() ==
           k_permissionGranted;
}

} // namespace Axle
