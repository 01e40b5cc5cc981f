// The gallery's pages of the consent and advert services' own sheets: the consent dialog, a rewarded advert while it
// runs and the banner at the bottom of the screen.
#include "Engine/UI/GalleryPages.h"
#include "Platform/ConsentPlatform/ConsentPlatform.h"
#include "Platform/Mediation/Mediation.h"

namespace Axle {
namespace {

constexpr const char* k_rewardedUnit = "GalleryRewarded";
constexpr const char* k_interstitialUnit = "GalleryInterstitial";
constexpr const char* k_bannerUnit = "GalleryBanner";
constexpr int k_bottomCentre = 7;
/// Frames given to a service to answer before the page is drawn as it stands.
constexpr int k_patienceFrames = 240;

Routine ShowConsentDialog() {
    ConsentPlatform::ClearUserSession();
    ConsentPlatform::SetAndroidBackButtonDisabled(false);
    ConsentPlatform::Initialize(
        [](bool, const std::vector<ConsentPlatform::ServiceConsent>&) {
            ConsentPlatform::ShowFirstLayer([](ConsentPlatform::Interaction, const auto&) {});
        },
        [](const std::string&) {});
    for (int frame = 0; frame < k_patienceFrames && !ConsentPlatform::IsDialogShowing(); ++frame) {
        co_await NextFrame();
    }
    co_await NextFrame();
}

Routine ShowAdvert(Mediation::Format format, std::string unit, std::optional<std::string> placement) {
    Mediation::Initialize([](const std::string&) {});
    Mediation::Load(format, unit);
    for (int frame = 0; frame < k_patienceFrames && !Mediation::IsReady(format, unit); ++frame) {
        co_await NextFrame();
    }
    Mediation::Show(format, unit, placement);
    // Into the advert's own picture, past its opening fade.
    for (int frame = 0; frame < 40; ++frame) {
        co_await NextFrame();
    }
}

Routine ShowBanner() {
    Mediation::Initialize([](const std::string&) {});
    Mediation::CreateBanner(k_bannerUnit, k_bottomCentre);
    Mediation::ShowBanner(k_bannerUnit);
    for (int frame = 0; frame < 3; ++frame) {
        co_await NextFrame();
    }
}

const UI::GalleryPageRegistration k_pages([] {
    return std::vector<UI::GalleryPage>{
        {"ConsentDialog", &ShowConsentDialog,
         [] {
             ConsentPlatform::Back();
             ConsentPlatform::ClearUserSession();
         }},
        {"RewardedAdvert", [] { return ShowAdvert(Mediation::Format::Rewarded, k_rewardedUnit, "RainbowReward"); },
         [] { Mediation::Skip(); }},
        {"InterstitialAdvert",
         [] { return ShowAdvert(Mediation::Format::Interstitial, k_interstitialUnit, std::nullopt); },
         [] { Mediation::Close(); }},
        {"Banner", &ShowBanner, [] { Mediation::DestroyBanner(k_bannerUnit); }},
    };
});

} // namespace
} // namespace Axle
