#pragma once

#include "Engine/Base/Value.h"
#include "Plugins/WexelPromo/CrossPromoStatTracker.h"
#include "Plugins/WexelPromo/Promotion.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

class WexelMediaPlayer;

/// What the promotion displays work out from a promotion, where its asset is kept, and how it is shown.
namespace WexelPromoExtensions {

/// What a click on a promotion leads to.
enum class PromotionIntent {
    Unknown = 0,
    ImmediateStoreRedirect = 1,
    InterstitialStoreRedirect = 2,
    InterstitialCurrencyReward = 3
};
/// What a promotion's asset is to be shown as.
enum class AssetType { Unknown = 0, Image = 1, Video = 2 };
using PromotionAssetType = AssetType;

namespace StringExtensions {
/// Whether the whole text ends, in any letter case, with ".jpg", ".gif", ".png", ".tga" or ".bmp".
bool IsImageURL(std::string_view text);
bool IsYoutubeURL(std::string_view text);
} // namespace StringExtensions

namespace PromotionExtensions {
/// Every promotion here is shown in the cross-promotion popup before the store opens.
PromotionIntent ComputeIntent(const Promotion& promotion);
/// The declared kind; for any other the address decides: none is unknown, a picture file an image, else a video.
AssetType ComputeAssetType(const Promotion& promotion);
/// The digest every asset is expected to have; the server sends none, so it is a fixed text and never compared.
std::string GetAssetMD5(const Promotion& promotion);
/// The bytes of the asset's file in the data folder; nothing when there is none.
std::optional<Bytes> GetAssetBytes(const Promotion& promotion);
} // namespace PromotionExtensions

/// The folder an asset is kept in under the data folder: the address without its scheme. Empty for an address that
/// is not http(s), or whose remainder is absolute or holds a ".." segment or a NUL: such an address could reach
/// outside the data folder.
std::filesystem::path GetDirectoryForUrl(const std::string& url);
/// The file "asset" in that folder; empty when the folder is.
std::filesystem::path GetFullPathForUrl(const std::string& url);

namespace WexelMediaPlayerExtensions {
/// Shows a picture from its file when there is one, else has the display play its address; nothing for a video.
/// Throws std::logic_error for an unknown kind, which no request that is ready to show holds.
void Play(WexelMediaPlayer& player, const Promotion& promotion);
/// The SDK's form: refuses, with an error line and false, every kind but a picture.
bool PlayImageOnly(WexelMediaPlayer& player, const Promotion& promotion);
/// Draws the picture into the shared texture and shows it on the first raw image at or below the display; a media
/// player found there hears that it played to the end. Nothing for no bytes.
void RenderBytesIntoRawImage(WexelMediaPlayer& player, const Bytes& bytes);
} // namespace WexelMediaPlayerExtensions

std::string_view IntentName(PromotionIntent intent);
std::string_view AssetName(WexelPromoTypes::PromotionAsset asset);
std::string_view AssetTypeName(AssetType type);

} // namespace WexelPromoExtensions

} // namespace Axle
