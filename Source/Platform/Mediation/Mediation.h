#pragma once

#include "Engine/Base/Colour.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The advert mediation service's client. It answers loads on a later frame: the setting "ads.load" makes them
/// succeed, fail or never answer. A shown rewarded or interstitial advert is our own house art for "ads.length"
/// seconds of real time on its own sheet, which the player may skip (rewarded: no reward) or close once it has run,
/// and which closes itself soon after; a rewarded advert reports its reward before it reports the close. The banner
/// shows where it is placed. Calls are appended to "Services/ads.jsonl". Main thread only.
namespace Axle::Mediation {

enum class Format { Rewarded, Interstitial, Banner };

/// What the service tells about an advert it served.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;
};

struct ErrorInfo {
    /// The service's own error codes: 204 no fill, -23 display failed.
    int code = 0;
    std::string codeName;
    std::string message;
    std::string ToString() const;
};

/// Callbacks of one format; any may be empty.
struct Listener {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const ErrorInfo&)> loadFailed;
    std::function<void(const ErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(int amount, const AdInfo&)> receivedReward;
    std::function<void(const AdInfo&)> revenuePaid;
};

/// The advert that is showing now, for its sheet.
struct Showing {
    Format format = Format::Rewarded;
    std::string unit;
    std::string placement;
    double startedAt = 0.0;
    float length = 0.0f;
};

/// The banner as the player sees it: at one of the nine standard places, or at a point, in screen points from the top
/// left of a 640 by 360 screen; x and y are its top left corner either way.
struct Banner {
    std::string unit;
    float x = 0.0f;
    float y = 0.0f;
    bool visible = false;
    /// False for a banner placed at a point.
    bool standard = true;
    /// What shows around the banner's art where it does not fill the strip; unset until the app gives it.
    std::optional<Colour> background;
};
/// A banner's size in screen points.
inline constexpr float k_bannerWidth = 320.0f;
inline constexpr float k_bannerHeight = 50.0f;
inline constexpr float k_screenWidth = 640.0f;
inline constexpr float k_screenHeight = 360.0f;

void SetSdkKey(const std::string& key);
/// onInitialised runs on a later frame with the country code of the service's configuration.
void Initialize(std::function<void(const std::string& countryCode)> onInitialised);
void SetListener(Format format, Listener listener);
void ClearListener(Format format);

void SetHasUserConsent(bool consent);
bool HasUserConsent();
void SetDoNotSell(bool doNotSell);
/// The data-processing options of one network that reads them, such as {"LDU"}.
void SetDataProcessingOptions(const std::vector<std::string>& options);
std::vector<std::string> DataProcessingOptions();
void SetUserId(const std::string& userId);
std::string CountryCode();
bool IsTablet();
float ScreenDensity();

void Load(Format format, const std::string& unit);
bool IsReady(Format format, const std::string& unit);
/// Shows a loaded advert; one that is not loaded fails to display on a later frame.
void Show(Format format, const std::string& unit, const std::optional<std::string>& placement);
/// What the player does with the advert that shows: skip it at once, or close it once it has run.
void Skip();
void Close();
std::optional<Showing> CurrentShowing();

/// position is 0 to 8, top left to bottom right, row by row. The banner's sheet shows above the game while it is
/// visible and lets every touch through.
void CreateBanner(const std::string& unit, int position);
void CreateBannerAt(const std::string& unit, float x, float y);
void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
void SetBannerBackgroundColour(const std::string& unit, Colour colour);
void ShowBanner(const std::string& unit);
void HideBanner(const std::string& unit);
void DestroyBanner(const std::string& unit);
std::optional<Banner> CurrentBanner();
/// The service's own sheet of networks and units.
void ShowMediationDebugger();

} // namespace Axle::Mediation
