// The player's own user, avatar downloads, the account-association test and the editor's text popup.
#include "Engine/Base/Console.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Plugins/WexelSocial/SocialTextPopup.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(SocialTextPopup, Component);

void SocialTextPopup::Show(const std::string& message, const std::string& font) {
    // Either text element may be missing from the popup, so each is tested. An empty font name
    // keeps the font that the element already has.
    if (m_message) {
        m_message->SetText("~" + message);
        if (!font.empty()) {
            m_message->SetFont(font);
        }
    }
    if (m_label && !font.empty()) {
        m_label->SetFont(font);
    }
}

void SocialTextPopup::Close() {
    // The object goes away with its component, so a closed popup cannot be shown again;
    // CreatePopup makes a new copy each time.
    Owner().Destroy();
}

namespace {

WexelSocial* Facade() {
    return WexelSingleton<WexelSocial>::Exists() ? WexelSingleton<WexelSocial>::Get().Get() : nullptr;
}

/// Pictures larger than this are refused rather than decoded.
constexpr ImageLimits k_avatarLimits{.maxWidth = 2048, .maxHeight = 2048, .maxPixels = 2048LL * 2048LL};

} // namespace

// The names must match those under which the strategies store their users; "GooglePlayGames" is
// GooglePlayGamesSocialProvider::Name. The facade hands out the pointer, and callers must not
// delete it.
const WexelUser* SocialHelper::GetPlayerUser() {
    WexelSocial* social = Facade();
    if (!social) {
        return nullptr;
    }
    if (DeviceProfile::IsAndroid()) {
        return social->GetLoggedInUser("GooglePlayGames");
    }
    if (DeviceProfile::IsIPhone()) {
        const WexelUser* apple = social->GetLoggedInUser("AppleSignIn");
        return apple ? apple : social->GetLoggedInUser("AppleGameCenter");
    }
    return nullptr;
}

void SocialHelper::RequestUserPicture(const WexelUser* user,
                                      std::function<void(std::shared_ptr<UI::UiBitmap>)> callback) {
    WexelSocial* social = Facade();
    // The callback is not called when any of these is missing, so a caller should set its
    // placeholder picture beforehand.
    if (!user || user->avatarURL.empty() || !social) {
        return;
    }
    // The address is copied into the routine, so the user record may change while the download
    // runs.
    social->StartRoutine(RequestPicture(user->avatarURL, std::move(callback)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
Routine SocialHelper::RequestPicture(std::string imageURL,
                                     std::function<void(std::shared_ptr<UI::UiBitmap>)> callback) {
    if (imageURL.empty()) {
        co_return;
    }
    Net::Request request;
    request.url = imageURL;
    std::optional<Net::Reply> answer;
    // The callback writes into answer by reference. That works because answer lives in the
    // routine's frame, which persists across the waits below.
    Net::Transfer transfer = Net::Send(std::move(request), [&answer](const Net::Reply& reply) { answer = reply; });
    while (!answer) {
        co_await NextFrame();
    }
    // The message comes from the transport error first, then from the decoder, or else from the
    // status: a 404 without error text logs "status 404".
    std::string problem = answer->error;
    std::optional<Image> image;
    if (answer->IsSuccess()) {
        image = DecodeImage(answer->body, k_avatarLimits, &problem);
    } else if (problem.empty()) {
        problem = "status " + std::to_string(answer->status);
    }
    if (!image) {
        Console::Log("Error downloading image: " + problem);
        co_return;
    }
    auto bitmap = std::make_shared<UI::UiBitmap>();
    bitmap->width = image->width;
    bitmap->height = image->height;
    bitmap->format = UI::UiBitmap::Format::Rgba8;
    // Rgba8 takes four bytes a pixel, so the largest accepted picture, 2048 by 2048, fills 16 MiB.
    bitmap->pixels.assign(image->rgba.begin(), image->rgba.end());
    if (callback) {
        callback(std::move(bitmap));
    }
}

void SocialHelper::CreatePopup(const std::string& /*title*/, const std::string& message, const std::string& font) {
    WexelSocial* social = Facade();
    const Ref<SceneObject> popupTemplate = Resources::LoadTemplate("WexelSocial/SocialTextPopup");
    if (!social || !popupTemplate) {
        return;
    }
    // The popup is created under the facade's object, which is why a missing facade ends the call
    // above.
    const Ref<SceneObject> popup = popupTemplate->Instantiate(Ref<SceneObject>(social->Owner()));
    popup->SetName("PopupCanvas");
    if (const Ref<SocialTextPopup> text = popup->Find<SocialTextPopup>()) {
        text->Show(message, font);
    }
}

bool SocialBackendHelper::CheckAssociation(const ValueMap* tokenProperties, const std::string& provider) {
    if (!tokenProperties) {
        return false;
    }
    // The kind of each value is tested before it is read, so a missing or differently typed entry
    // gives false.
    const Value* type = tokenProperties->Find("tokenType");
    if (!type || !type->IsText() || type->AsText() != "associate") {
        return false;
    }
    const Value* socialTypes = tokenProperties->Find("socialTypes");
    if (!socialTypes || !socialTypes->IsList()) {
        return false;
    }
    std::string wanted;
    // The backend uses its own names for providers; one without a mapping here is never
    // associated, whatever the token lists.
    if (provider == "GooglePlayGames") {
        wanted = "googleplayv2";
    } else if (provider == "AppleSignIn") {
        wanted = "applesignin";
    } else {
        return false;
    }
    const ValueList& list = socialTypes->AsList();
    // Entries that are not text are skipped, and the comparison is exact, including case: for
    // "AppleSignIn", a list holding only "googleplayv2" gives false, as does an empty list.
    return std::ranges::any_of(list, [&](const Value& entry) { return entry.IsText() && entry.AsText() == wanted; });
}

} // namespace Axle
