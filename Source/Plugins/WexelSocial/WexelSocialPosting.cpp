// Sharing: status posts, pictures and requests. No channel is offered on this platform: every post logs and
// answers false, and nothing raises the posting events but the share-dialog wait.
#include "Engine/Base/Files.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/WexelSocial.h"

namespace Axle {

// Both parameters and result stay in the signature so that PostTexture and PostScreenShot can hand
// over to it; the names are commented out because the body reads none of them.
bool WexelSocial::Post(const std::string& /*sStatus*/, const std::string& /*sPathToImage*/,
                       const std::vector<std::string>& /*providers*/) {
    Log("WexelSocial.Post...");
    Log("WexelSocial.Post bDialog = False");
    return false;
}

bool WexelSocial::PostImage(const std::string& /*sStatus*/, const Bytes& /*bytes*/,
                            const std::vector<std::string>& /*providers*/) {
    Log("WexelSocial.Post bDialog = False");
    return false;
}

// Writes the texture as a PNG into the data folder, then hands Post the path of the file. A failed
// write is logged and does not end the call, so the result is whatever Post returns.
bool WexelSocial::PostTexture(const std::string& sStatus, const Image& texture,
                              const std::vector<std::string>& providers) {
    const Path path = Application::DataFolder() / std::string(k_sScreenShotFilename);
    if (const std::error_code error = Files::Write(path, EncodePng(texture))) {
        WexelCore::LogError("WexelSocial: cannot write " + path.string() + ": " + error.message());
    }
    return Post(sStatus, Application::DataFolder().string() + "/PostScreenshot.png", providers);
}

// Returns true once a capture has been requested; that says nothing about the post, whose result
// is dropped inside the callback. On an iPhone the picture arrives as bytes for PostImage,
// elsewhere as a file in the picture storage directory for Post.
bool WexelSocial::PostScreenShot(const std::string& sStatus, const std::vector<std::string>& providers) {
    // The callback can run after this object is gone, so it captures a Ref and tests it before
    // use; the status and providers are captured by value for the same reason.
    const Ref<WexelSocial> self(*this);
    if (DeviceProfile::IsIPhone()) {
        WexelCore::TakeScreenshotBytes(
            [self, sStatus, providers](Bytes bytes) {
                if (self) {
                    self->PostImage(sStatus, bytes, providers);
                }
            },
            0);
        return true;
    }
    WexelCore::TakeScreenshot(
        std::string(k_sScreenShotFilename), k_nTwitterMaxPostImageFileSize,
        [self, sStatus, providers] {
            if (self) {
                self->Post(sStatus, WexelCore::GetPictureStorageDirectory() + "/PostScreenshot.png", providers);
            }
        },
        2);
    return true;
}

bool WexelSocial::SendRequest(const std::string& /*sMessage*/, const std::string& /*sTitle*/,
                              EAudienceFilter /*eFilter*/, const std::vector<std::string>& /*providers*/) {
    return false;
}

// Checks once per frame until m_dialogVisible is set or more than five seconds have passed, then
// raises exactly one of the two events. With the dialog already visible it reports success without
// waiting a frame.
Routine WexelSocial::WaitForShareDialog() {
    const double deadline = Time::RealNow() + 5.0;
    while (!m_dialogVisible) {
        if (Time::RealNow() > deadline) {
            Log("WexelSocial_Posting.WaitForShareDialog: Timed out waiting for share dialog to appear.");
            PostFailure(std::string(Share));
            co_return;
        }
        co_await NextFrame();
    }
    PostSuccess(std::string(Share));
}

} // namespace Axle
