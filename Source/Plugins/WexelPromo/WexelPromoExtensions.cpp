/*
 * Decides whether a promotion's asset counts as a picture or a video, and puts pictures on the
 * display. When the promotion already has the bytes, they are decoded here into a shared bitmap
 * and the still picture player's clock is started. Otherwise the asset's address goes to the
 * display, whose player loads and draws it. Videos are not played: Play returns silently, while
 * PlayImageOnly logs an error and returns false.
 */
#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelMediaPlayer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace Axle::WexelPromoExtensions {

namespace {

constexpr std::string_view k_playPrefix = "<color=yellow>[WexelMediaPlayer| Play]</color> ";
/// Pictures larger than this are refused rather than decoded.
constexpr ImageLimits k_pictureLimits{.maxWidth = 4096, .maxHeight = 4096, .maxPixels = 4096LL * 4096LL};

/// The one texture every promotion picture is drawn into, made at first use as 2 by 2 pixels.
std::shared_ptr<UI::UiBitmap>& SharedPlayerRenderTexture() {
    // The slot is returned by reference so that RenderBytesIntoRawImage can put a new bitmap in
    // it. The first one holds 2 * 2 * 4 = 16 zero bytes, four for each pixel, and so is fully
    // transparent.
    static WorldLocal<std::shared_ptr<UI::UiBitmap>> sharedPlayerRenderTexture{};
    if (!*sharedPlayerRenderTexture) {
        *sharedPlayerRenderTexture = std::make_shared<UI::UiBitmap>();
        (*sharedPlayerRenderTexture)->width = 2;
        (*sharedPlayerRenderTexture)->height = 2;
        (*sharedPlayerRenderTexture)->format = UI::UiBitmap::Format::Rgba8;
        (*sharedPlayerRenderTexture)->pixels.assign(2 * 2 * 4, 0);
    }
    return *sharedPlayerRenderTexture;
}

} // namespace

// Goes by the ending alone, whatever its letter case: "Banner.PNG" counts as a picture, while
// "banner.jpeg" and "banner.png?v=2" do not.
bool StringExtensions::IsImageURL(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::ranges::any_of(std::array{".jpg", ".gif", ".png", ".tga", ".bmp"},
                               [&](std::string_view ending) { return lower.ends_with(ending); });
}

// True for any text without a picture ending, the empty one included; no host name is looked at.
bool StringExtensions::IsYoutubeURL(std::string_view text) {
    return !IsImageURL(text);
}

PromotionIntent PromotionExtensions::ComputeIntent(const Promotion& /*promotion*/) {
    return PromotionIntent::InterstitialStoreRedirect;
}

// A behaviour that names one kind decides before the address is looked at, so a StaticImage
// promotion is an Image even with an empty address. Other behaviours go by the address: empty
// gives Unknown, a picture ending gives Image, and the rest give Video.
AssetType PromotionExtensions::ComputeAssetType(const Promotion& promotion) {
    switch (promotion.promoBehaviour()) {
    case WexelPromoTypes::PromotionAsset::StaticImage: return AssetType::Image;
    case WexelPromoTypes::PromotionAsset::Video: return AssetType::Video;
    default: break;
    }
    if (promotion.assetUrl.empty()) {
        return AssetType::Unknown;
    }
    return StringExtensions::IsImageURL(promotion.assetUrl) ? AssetType::Image : AssetType::Video;
}

std::string PromotionExtensions::GetAssetMD5(const Promotion& /*promotion*/) {
    return "012345678910";
}

// An unknown asset throws, so a caller that cannot rule it out should come through PlayImageOnly,
// which tests the type first.
void WexelMediaPlayerExtensions::Play(WexelMediaPlayer& player, const Promotion& promotion) {
    switch (PromotionExtensions::ComputeAssetType(promotion)) {
    case AssetType::Video: return;
    case AssetType::Unknown: throw std::logic_error("a promotion without a known asset cannot be shown");
    case AssetType::Image: break;
    }
    if (const std::optional<Bytes> bytes = PromotionExtensions::GetAssetBytes(promotion)) {
        RenderBytesIntoRawImage(player, *bytes);
        return;
    }
    Console::Log(std::string(k_playPrefix) + "Playing image");
    // The arguments ask for looping with sound; StillPicturePlayer ignores both.
    player.Play(promotion.assetUrl, true, false);
}

// True means that the promotion was accepted as a picture and passed to Play, not that the picture
// was drawn: loading and decoding can still fail.
bool WexelMediaPlayerExtensions::PlayImageOnly(WexelMediaPlayer& player, const Promotion& promotion) {
    if (PromotionExtensions::ComputeAssetType(promotion) != AssetType::Image) {
        WexelCore::LogError("[WexelMediaPlayer| Play] only pictures can be shown: " + promotion.assetUrl);
        return false;
    }
    Play(player, promotion);
    return true;
}

void WexelMediaPlayerExtensions::RenderBytesIntoRawImage(WexelMediaPlayer& player, const Bytes& bytes) {
    // Returning here leaves the display as it was and starts no clock, so no viewing time passes
    // for an empty asset.
    if (bytes.empty()) {
        return;
    }
    Console::Log(std::string(k_playPrefix) + "Manually rendering texture");
    // A file that is no picture leaves the texture as it was: the picture shown is whatever was drawn last.
    std::shared_ptr<UI::UiBitmap>& texture = SharedPlayerRenderTexture();
    if (const std::optional<Image> image = DecodeImage(bytes, k_pictureLimits)) {
        // A new bitmap is built instead of overwriting the old one, so pointers handed out earlier
        // still refer to an unchanged picture.
        auto reloaded = std::make_shared<UI::UiBitmap>();
        reloaded->width = image->width;
        reloaded->height = image->height;
        reloaded->format = UI::UiBitmap::Format::Rgba8;
        reloaded->pixels.assign(image->rgba.begin(), image->rgba.end());
        // Counts on from the bitmap being replaced, so 3 becomes 4 and the new picture can be told
        // from the last by its version.
        reloaded->version = texture->version + 1;
        texture = std::move(reloaded);
    }
    SceneObject& owner = player.Owner();
    // The search starts at the display's own object, not at its render target, and includes
    // inactive children; the one found is activated after it gets its bitmap.
    if (const Ref<UI::RawImage> raw = owner.FindInChildren<UI::RawImage>(Inactive::Include)) {
        raw->SetBitmap(texture);
        raw->Owner().SetActive(true);
    }
    for (const Ref<Component>& component : owner.FindAllInChildren<Component>(Inactive::Include)) {
        // Every component is visited, but both branches below leave the loop, so only the first
        // player found is told about the picture.
        auto* media = dynamic_cast<IMediaPlayer*>(component.Get());
        if (!media) {
            continue;
        }
        // A still picture has no end of its own: its player counts the time it is shown from now on, and the
        // viewer hears that time pass, so a minimum viewing time holds.
        // The display hands its callbacks to its own player first, so that they hear the picture's time and end.
        player.MediaPlayer();
        if (auto* still = dynamic_cast<StillPicturePlayer*>(media)) {
            still->StartShowing();
            break;
        }
        // Any other player has nothing to run for these bytes, so playback is reported complete at
        // once. The callback is copied first, which keeps it alive if it installs a replacement
        // while running.
        if (const IMediaPlayer::Callback complete = media->OnPlaybackComplete()) {
            complete();
        }
        break;
    }
}

// Values without a case of their own leave the switch and also give "Unknown". The view refers to
// a string literal, so it stays valid for the whole run.
std::string_view IntentName(PromotionIntent intent) {
    switch (intent) {
    case PromotionIntent::ImmediateStoreRedirect: return "ImmediateStoreRedirect";
    case PromotionIntent::InterstitialStoreRedirect: return "InterstitialStoreRedirect";
    case PromotionIntent::InterstitialCurrencyReward: return "InterstitialCurrencyReward";
    case PromotionIntent::Unknown: break;
    }
    return "Unknown";
}

std::string_view AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Image: return "Image";
    case AssetType::Video: return "Video";
    case AssetType::Unknown: break;
    }
    return "Unknown";
}

// Unknown breaks out instead of using a default label, which lets a compiler warn when a new
// enumerator has no case here.
std::string_view AssetName(WexelPromoTypes::PromotionAsset asset) {
    switch (asset) {
    case WexelPromoTypes::PromotionAsset::StaticImage: return "StaticImage";
    case WexelPromoTypes::PromotionAsset::Video: return "Video";
    case WexelPromoTypes::PromotionAsset::VideoOrImage: return "VideoOrImage";
    case WexelPromoTypes::PromotionAsset::Unknown: break;
    }
    return "Unknown";
}

} // namespace Axle::WexelPromoExtensions
