/*
 * Runs a test screen that operates the WexelAds facade by hand. OnCreate starts the facade,
 * listens to its events, creates a banner and fills the labels and dropdowns. The button methods
 * then call the facade, whose events come back as console lines and availability labels, until
 * OnDestroy takes the listeners off. The three banner buttons share m_isShowingBannerAds, this
 * screen's own record of whether the banner is up; it is not read back from the facade.
 */
#include "Plugins/WexelAds/Testing/Ads.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Platform/Mediation/Mediation.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle::WexelPlatform::Testing::Ads {

AXLE_REGISTER(Ads, Component);

namespace {

std::string Bool(bool value) {
    return value ? "True" : "False";
}

void Show(const Ref<UI::Text>& text, bool value) {
    if (text) {
        text->SetText(Bool(value));
    }
}

} // namespace

void Ads::OnCreate() {
    WexelSingleton<WexelCore>::Create();
    m_wexelAds = WexelSingleton<WexelAds>::Get();
    WexelAds& ads = *m_wexelAds;
    ads.Initialize(m_optOutPersonalized, false);
    WexelAds::AdClosed().Add(this, [] { Console::Log("Ads: Ad closed."); });
    WexelAds::ErrorOccured().Add(this, [](WexelAds::ShowAdResult result, const WexelAds::ErrorDescription& error) {
        Console::Error(Format("[WPTestApp::Ads] Error: Show Result {0}", EnumName(result)) + "\n" + error.ToString());
    });
    WexelAds::AdAvailabilityChanged().Add(this, &Ads::ShowAvailability);
    WexelAds::IncentivePerformed().Add(this, [](const std::string& reward, int amount) {
        Console::Log("Ads: Incentive performed. Rewarded: " + std::to_string(amount) + " " + reward);
    });
    WexelAds::InterstitialClosed().Add(this, [] { Console::Log("Ads: Interstitial ad closed."); });
    WexelAds::RevenuePaid().Add(this, [](const WexelAds::RevenueInfo& info) {
        Console::Log(Format("Revenue received. Placement: ${0}, network ${1}, revenue ${2}", info.Placement,
                            info.NetworkName, info.Revenue));
    });
    // Only the first banner zone gets a banner at the start, and the loop ends there.
    for (const WexelAds::AdZone& zone : ads.m_adZones) {
        if (zone.Type() == WexelAds::AdType::k_banner) {
            ads.CreateBanner(zone, false);
            break;
        }
    }

    // Availability raised while Initialize ran came before the listener was added, so the labels
    // get their first values from a direct query. Later changes arrive through ShowAvailability.
    Show(m_interstitalAvailableText, ads.IsInterstitialAvailable());
    Show(m_rewardedVideoAvailableText, ads.IsRewardedVideoAvailable());
    std::vector<std::string> rewarded;
    std::vector<std::string> interstitials;
    for (const WexelAds::AdZone& zone : ads.m_adZones) {
        if (zone.Type() == WexelAds::AdType::k_rewardedVideo) {
            // The option text is the zone's name, which the placement buttons later pass back to
            // the facade to say which zone to show.
            rewarded.push_back(zone.Name());
        } else if (zone.Type() == WexelAds::AdType::k_interstitial) {
            interstitials.push_back(zone.Name());
        }
    }
    if (m_rewardedVideoAdZone) {
        m_rewardedVideoAdZone->SetOptions(std::move(rewarded));
    }
    if (m_interstitialAdZone) {
        m_interstitialAdZone->SetOptions(std::move(interstitials));
    }
    if (m_gdprOptions) {
        m_gdprOptions->ValueChanged().Add(this, &Ads::SetGDPRConsent);
        std::vector<std::string> options = m_gdprOptions->Options();
        for (const auto& [value, name] : EnumEntries<WexelAds::GDPRConsent>()) {
            options.push_back(name);
        }
        m_gdprOptions->SetOptions(std::move(options));
    }
}

// The advert events are static and do not end with this component, so a listener left behind would
// be called on a destroyed object.
void Ads::OnDestroy() {
    WexelAds::AdClosed().RemoveAll(this);
    WexelAds::ErrorOccured().RemoveAll(this);
    WexelAds::AdAvailabilityChanged().RemoveAll(this);
    WexelAds::IncentivePerformed().RemoveAll(this);
    WexelAds::InterstitialClosed().RemoveAll(this);
    WexelAds::RevenuePaid().RemoveAll(this);
    if (m_gdprOptions) {
        m_gdprOptions->ValueChanged().RemoveAll(this);
    }
}

// Banners and offer walls have no label here, so their changes are passed over.
void Ads::ShowAvailability(WexelAds::AdType type, bool available) {
    if (type == WexelAds::AdType::k_rewardedVideo) {
        Show(m_rewardedVideoAvailableText, available);
    } else if (type == WexelAds::AdType::k_interstitial) {
        Show(m_interstitalAvailableText, available);
    }
}

// Gives nothing for a missing or empty dropdown, and the callers then show no advert. An index
// outside the options makes at throw; a selection of -1 does too, because the cast turns it into a
// very large number.
std::optional<std::string> Ads::Selected(const Ref<UI::Dropdown>& dropdown) {
    if (!dropdown || dropdown->Options().empty()) {
        return std::nullopt;
    }
    return dropdown->Options().at(static_cast<std::size_t>(dropdown->Value()));
}

void Ads::ShowRewardedVideoForPlacement() {
    const std::optional<std::string> zone = Selected(m_rewardedVideoAdZone);
    if (!zone || !m_wexelAds) {
        return;
    }
    Console::Log("Attempting to show an ad");
    m_wexelAds->ShowAd(
        *zone, 10.0f, [] { Console::Log("Ad Shown!"); }, [] { Console::Log("Ad Complete!"); },
        [] { Console::Error("Error"); });
}

void Ads::ShowRewardedVideo() {
    if (m_wexelAds) {
        m_wexelAds->ShowRewardedVideo(std::nullopt);
    }
}

void Ads::ShowInterstitialForPlacement() {
    if (const std::optional<std::string> zone = Selected(m_interstitialAdZone); zone && m_wexelAds) {
        m_wexelAds->ShowInterstitial(*zone);
    }
}

void Ads::ShowInterstitial() {
    if (m_wexelAds) {
        m_wexelAds->ShowInterstitial(std::nullopt);
    }
}

void Ads::CacheInterstitial() {
    if (m_wexelAds) {
        m_wexelAds->CacheInterstitial();
    }
}

// A toggle: the same button shows the banner and hides it again.
void Ads::ShowBannerAd() {
    if (!m_wexelAds) {
        return;
    }
    if (m_isShowingBannerAds) {
        m_wexelAds->HideBanner();
    } else {
        m_wexelAds->ShowBanner();
    }
    m_isShowingBannerAds = !m_isShowingBannerAds;
}

void Ads::ShowBannerTop() {
    MoveBanner(WexelAds::BannerPosition::TopCenterShort, true);
}

void Ads::ShowBannerBottom() {
    MoveBanner(WexelAds::BannerPosition::BottomCenterShort, false);
}

// A banner zone already at the position is toggled; one elsewhere is rebuilt there and shown. With
// a banner up at BottomCenterShort, the top button hides and destroys it, then creates and shows
// it at TopCenterShort; a second press finds the position equal and hides it. logLines only
// controls the console lines.
void Ads::MoveBanner(WexelAds::BannerPosition position, bool logLines) {
    if (!m_wexelAds) {
        return;
    }
    WexelAds& ads = *m_wexelAds;
    const auto log = [logLines](const std::string& line) {
        if (logLines) {
            Console::Log(line);
        }
    };
    for (WexelAds::AdZone& zone : ads.m_adZones) {
        if (zone.Type() != WexelAds::AdType::k_banner) {
            continue;
        }
        if (zone.Position() == position) {
            log("Banner showing? : " + Bool(m_isShowingBannerAds));
            if (m_isShowingBannerAds) {
                ads.HideBanner();
                log("Hide Banner");
            } else {
                ads.ShowBanner();
                log("Show Banner");
            }
            m_isShowingBannerAds = !m_isShowingBannerAds;
            continue;
        }
        if (m_isShowingBannerAds) {
            ads.HideBanner();
        }
        ads.DestroyBanner();
        // Written through the reference into the facade's own zone, so the next press sees the new
        // position. It must come before CreateBanner, which is given the zone to place the banner
        // by.
        zone.m_bannerPosition = position;
        ads.CreateBanner(zone, false);
        log("Show Banner on Create");
        ads.ShowBanner();
        m_isShowingBannerAds = true;
    }
}

void Ads::OpenDebugger() {
    Mediation::ShowMediationDebugger();
}

// The dropdown's index is cast straight to the consent value, so the options have to stand in the
// order of the enum's numbers, counted from 0.
void Ads::SetGDPRConsent(int consentValue) {
    if (m_wexelAds) {
        m_wexelAds->SetGDPRConsent(static_cast<WexelAds::GDPRConsent>(consentValue));
    }
}

// The text names what the next press will do, not the present state: once opted out, it offers to
// opt in. The choice and the text change even when there is no facade to tell.
void Ads::OnTrackingButtonPressed() {
    m_optOutPersonalized = !m_optOutPersonalized;
    if (m_trackingButtonText) {
        m_trackingButtonText->SetText(m_optOutPersonalized ? "Opt In Personalized Ads" : "Opt Out Personalized Ads");
    }
    if (m_wexelAds) {
        m_wexelAds->OptOutOfPersonalizedAds(m_optOutPersonalized);
    }
}

} // namespace Axle::WexelPlatform::Testing::Ads
