/*
 * Shows a cross-promotion and reports how the player met it. OnRefreshContent unpacks the
 * promotion, builds the callbacks, hooks them to the media player and freezes the screen behind.
 * Playback time, the end of playback and a click then compete for m_pendingImpression: whichever
 * empties it first decides what is reported, so one showing is not counted twice. The transition
 * out gives back the sound volume and the camera that the opening took.
 */
#include "Code/Game/UI/Screens/UIXPromoPopup.h"

#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Audio/AudioEventCode.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/UIServices.h"
#include "Code/Game/Utilities/GameCamera.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelMediaPlayer.h"
#include "Plugins/WexelPromo/WexelPromo.h"

namespace Axle {

AXLE_REGISTER(UIXPromoPopup, PopupBase);

namespace {

using namespace WexelPromoExtensions;

// The text is moved into the callback and nothing of the popup is captured, so the answer can
// arrive after the popup has closed. The reward warning is logged whatever the outcome, success or
// not.
std::function<void(bool)> LogCompletion(std::string line, bool rewardUnhandled) {
    return [line = std::move(line), rewardUnhandled](bool success) {
        WexelCore::Log(line + (success ? "True" : "False"));
        if (rewardUnhandled) {
            WexelCore::LogWarning("UIXPromoPopup: a rewarded promotion's reward is not handled here");
        }
    };
}

Ref<WexelPromo> Promo() {
    return WexelSingleton<WexelPromo>::Get();
}

} // namespace

// The two keys must match those that OnRefreshContent looks up. "promotion" is required there,
// while "response" may be absent.
std::any UIXPromoPopup::Parameter(const GetPromotionResponse& response) {
    return std::any(ValueMap{{"promotion", response.promotion.ToValue()}, {"response", response.ToValue()}});
}

// A minimum of 3 seconds gives 3000; zero or a negative number gives the default of 5000. The
// seconds are widened before the multiplication, so the product is computed in 64 bits.
std::int64_t UIXPromoPopup::ImpressionMilliseconds(const Promotion& promotion) {
    return promotion.minimumImpressionSeconds >= 1 ? std::int64_t{promotion.minimumImpressionSeconds} * 1000
                                                   : k_fDefaultImpressionMilliseconds;
}

void UIXPromoPopup::OnRefreshContent(const std::any& parameter) {
    PopupBase::OnRefreshContent(parameter);
    // The pointer form of any_cast gives null for another type instead of throwing. A popup opened
    // with a NullScreenParameter therefore returns below, before any promotion state or hook is
    // touched.
    const auto* record = std::any_cast<ValueMap>(&parameter);
    const Value* promotion = record ? record->Find("promotion") : nullptr;
    if (!promotion) {
        return;
    }
    m_promotion = Promotion::FromValue(*promotion);
    const Value* response = record->Find("response");
    // Without a "response" the tracker gets one made from the promotion alone, so m_statTracker is
    // set for every promotion that loads.
    m_statTracker = std::make_unique<CrossPromoStatTracker>(response ? GetPromotionResponse::FromValue(*response)
                                                                     : GetPromotionResponse{m_promotion});
    m_assetBehaviour = m_promotion.promoBehaviour();
    m_storeLink = m_promotion.GetStoreUrl();
    m_intent = PromotionExtensions::ComputeIntent(m_promotion);
    m_impressionMilliseconds = ImpressionMilliseconds(m_promotion);
    // A refresh can come while the handlers of an earlier one are still attached. Removing them
    // first keeps a click or a time change from being heard twice.
    Unhook();
    // This function doubles as the flag for "not yet reported": IsImpressionPending and OnClick
    // test whether it is filled, and each path that reports must empty it.
    m_pendingImpression = [this] { ReportImpression(); };
    m_onPromoClick = [this] { OnClick(); };
    m_onPromoDismiss = [this] { Dismiss(); };
    // The exchange empties the member before the call, so a completion that follows the time
    // threshold, or a second completion, finds nothing to run.
    m_onPromoComplete = [this] {
        if (std::function<void()> impression = std::exchange(m_pendingImpression, {})) {
            impression();
        }
    };
    m_onPromoTimeEvent = [this](std::int64_t milliseconds) { OnTime(milliseconds); };
    if (m_mediaPlayer) {
        // The handlers call through the members instead of holding copies of them, so replacing a
        // member, as OnTime does, takes effect without hooking the player again.
        m_mediaPlayer->OnPlaybackRegionClicked.Add(this, [this] { m_onPromoClick(); });
        m_mediaPlayer->OnError.Add(this, [this](const std::string&) { m_onPromoDismiss(); });
        m_mediaPlayer->OnPlaybackComplete.Add(this, [this] { m_onPromoComplete(); });
        m_mediaPlayer->OnTimeChanged.Add(this, [this](std::int64_t time) { m_onPromoTimeEvent(time); });
        m_hooked = true;
    }
    if (m_okButtonLabel) {
        // The leading "~" makes the localiser show the promotion's own wording as it is instead of
        // looking it up as a key.
        LocaliseStringToTextComponent(m_okButtonLabel, "~" + m_promotion.buttonText);
    }
    if (m_okButton) {
        m_okButton->Owner().SetActive(m_promotion.displayButton);
    }
    if (m_dismissButton) {
        // Hidden until ReportImpression turns it on, which ties the button to the minimum viewing
        // time or the end of playback.
        m_dismissButton->Owner().SetActive(false);
    }
    if (AnalyticsCollector::Exists()) {
        AnalyticsCollector::Get()->XPromoPopupOpened(m_promotion.id, m_promotion.name,
                                                     std::string(IntentName(m_intent)),
                                                     std::string(AssetName(m_assetBehaviour)), false);
    }
    const AssetType asset = PromotionExtensions::ComputeAssetType(m_promotion);
    if (asset == AssetType::Video) {
        // A film silences what this multiplier governs. The flag remembers it, so that the
        // transition out restores 1 only when this popup had set 0.
        EventRouter::Global().RouteEvent(AudioEventCode::SetVideoPlayingVolumeMultiplier, 0.0f);
        m_videoDucked = true;
    }
    // A promotion with no picture or film to play still offers its button over the still; it is never counted as
    // seen, and the back key leaves it.
    if (asset == AssetType::Unknown) {
        WexelCore::LogWarning("UIXPromoPopup: the promotion " + m_promotion.id + " has nothing that can be shown");
    } else if (m_mediaPlayer) {
        WexelMediaPlayerExtensions::Play(*m_mediaPlayer, m_promotion);
    }
    CaptureStillImage();
}

// Handlers are removed by their owner, this popup, so those that others added to the player stay.
// The flag makes a repeated call do nothing.
void UIXPromoPopup::Unhook() {
    if (m_mediaPlayer && m_hooked) {
        m_mediaPlayer->OnPlaybackRegionClicked.RemoveAll(this);
        m_mediaPlayer->OnError.RemoveAll(this);
        m_mediaPlayer->OnPlaybackComplete.RemoveAll(this);
        m_mediaPlayer->OnTimeChanged.RemoveAll(this);
    }
    m_hooked = false;
}

void UIXPromoPopup::OnTime(std::int64_t milliseconds) {
    // The threshold itself counts: with the default, 4999 returns here and 5000 goes on to report.
    if (milliseconds < m_impressionMilliseconds) {
        return;
    }
    // Counted once: the time no longer matters after that.
    m_onPromoTimeEvent = [](std::int64_t) {};
    if (std::function<void()> impression = std::exchange(m_pendingImpression, {})) {
        impression();
    }
}

// Does not test whether the impression was already reported; callers empty m_pendingImpression
// first. The dismiss button appears even when there is no WexelPromo to report to, so the player
// is not kept waiting for it.
void UIXPromoPopup::ReportImpression() {
    if (const Ref<WexelPromo> promo = Promo()) {
        promo->PromotionViewed(m_promotion.id, LogCompletion("PromotionViewed done. Success: ", false));
    }
    if (m_statTracker) {
        m_statTracker->TrackImpression();
    }
    if (m_dismissButton) {
        m_dismissButton->Owner().SetActive(true);
    }
}

void UIXPromoPopup::OnOkClicked() {
    if (m_onPromoClick) {
        m_onPromoClick();
    }
}

void UIXPromoPopup::OnClick() {
    if (AnalyticsCollector::Exists()) {
        AnalyticsCollector::Get()->XPromoClickthrough(m_promotion.id, m_promotion.name,
                                                      std::string(IntentName(m_intent)),
                                                      std::string(AssetName(m_assetBehaviour)), false);
    }
    const Ref<WexelPromo> promo = Promo();
    // A click before the impression drops the pending report without running it, because
    // PromotionViewedAndClicked covers both. Running it as well would count the view twice. It is
    // dropped even without a WexelPromo, so a late time event cannot report it either.
    if (m_pendingImpression) {
        m_pendingImpression = {};
        if (promo) {
            promo->PromotionViewedAndClicked(m_promotion.id,
                                             LogCompletion("PromotionViewedAndClicked done. Success: ", true));
        }
    } else if (promo) {
        promo->PromotionClicked(m_promotion.id, LogCompletion("PromotionClicked done. Success: ", true));
    }
    if (m_statTracker) {
        m_statTracker->TrackClick();
    }
    if (const Ref<Game> game = Game::Get()) {
        game->ClaimCrossPromotion(m_promotion.id);
    }
    if (!m_storeLink.empty()) {
        UIServices::Services().OpenUrl(m_storeLink);
    }
    ClosePopup();
}

void UIXPromoPopup::Dismiss() {
    ClosePopup();
}

// The action is empty until a promotion has been loaded, and calling an empty std::function would
// throw.
void UIXPromoPopup::OnDismissClicked() {
    if (m_onPromoDismiss) {
        m_onPromoDismiss();
    }
}

// Goes straight to Dismiss and not through m_onPromoDismiss, so it works without a loaded
// promotion and while the impression is still pending.
bool UIXPromoPopup::OnBackButton() {
    Dismiss();
    return true;
}

void UIXPromoPopup::CaptureStillImage() {
    // The picture drawn last is the screen as it stood before this popup: it stays behind the popup as a still
    // while the race camera rests.
    const std::optional<Image> frame = ScreenCapture::Read();
    if (!frame || !m_stillCapture) {
        return;
    }
    auto bitmap = std::make_shared<UI::UiBitmap>();
    bitmap->width = frame->width;
    bitmap->height = frame->height;
    bitmap->format = UI::UiBitmap::Format::Rgba8;
    bitmap->pixels.assign(frame->rgba.begin(), frame->rgba.end());
    m_stillCapture->SetBitmap(std::move(bitmap));
    m_stillCapture->Owner().SetActive(true);
    // The camera rests only once the still is in place. The early return above leaves it running
    // when there is no frame or no image to show it on.
    if (const Ref<GameCamera> camera = Game::GameCamera()) {
        camera->DisableCamera();
        m_cameraRested = true;
    }
}

// Runs after the transition out and again on destruction. The flag limits EnableCamera to a camera
// that this popup disabled, so the second run does not wake one that something else has put to
// rest since.
void UIXPromoPopup::ReleaseStill() {
    if (m_cameraRested) {
        if (const Ref<GameCamera> camera = Game::GameCamera()) {
            camera->EnableCamera();
        }
        m_cameraRested = false;
    }
    if (m_stillCapture) {
        m_stillCapture->SetBitmap(nullptr);
        m_stillCapture->Owner().SetActive(false);
    }
}

void UIXPromoPopup::OnHasTransitionedOut() {
    PopupBase::OnHasTransitionedOut();
    // The exchange clears the flag as it reads it, so the volume is restored once for each time it
    // was lowered.
    if (std::exchange(m_videoDucked, false)) {
        EventRouter::Global().RouteEvent(AudioEventCode::SetVideoPlayingVolumeMultiplier, 1.0f);
    }
    ReleaseStill();
}

void UIXPromoPopup::OnApplicationFocus(bool focused) {
    if (m_mediaPlayer) {
        m_mediaPlayer->SetPaused(!focused);
    }
}

void UIXPromoPopup::OnDestroyCallback() {
    // The player's handlers hold a plain pointer to this popup, so they must be gone before it is.
    Unhook();
    ReleaseStill();
    PopupBase::OnDestroyCallback();
}

} // namespace Axle
