/*
 * Sends one ghost to a web address from a routine: the address is checked, a form is posted, and
 * the routine waits frame by frame until the reply callback has filled a slot that both share.
 */
#include "Code/Game/UI/GhostUpload.h"

#include "Engine/Net/Http.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <memory>

namespace Axle::GhostUpload {

bool IsUploadAddress(std::string_view url) {
    const auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme;
    };
    return starts("http://") || starts("https://");
}

Routine Post(std::string url, Bytes ghost, std::string errorPrefix) {
    if (!IsUploadAddress(url)) {
        WexelCore::LogError(errorPrefix + "not an http(s) address: " + url);
        co_return;
    }
    Net::Request request{.method = Net::Method::Post, .url = url};
    request.form.push_back(Net::FormPart{.name = "file",
                                         .content = std::move(ghost),
                                         .fileName = "file.dat",
                                         .contentType = "application/octet-stream"});
    // Owned by the callback as well as the routine, so a late reply still has somewhere to be
    // written.
    const auto reply = std::make_shared<std::optional<Net::Reply>>();
    Net::Send(std::move(request), [reply](const Net::Reply& answer) { *reply = answer; });
    while (!reply->has_value()) {
        co_await NextFrame();
    }
    if (!(*reply)->IsSuccess()) {
        const std::string error =
            (*reply)->error.empty() ? "status " + std::to_string((*reply)->status) : (*reply)->error;
        WexelCore::LogError(errorPrefix + error);
    }
}

} // namespace Axle::GhostUpload
