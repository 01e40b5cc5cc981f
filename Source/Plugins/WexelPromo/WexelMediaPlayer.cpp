#include "Plugins/WexelPromo/WexelMediaPlayer.h"

#include "Engine/Base/Console.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Plugins/WexelPromo/WexelPromo.h"

namespace Axle {

AXLE_REGISTER(WexelMediaPlayer, Component);

namespace {

/// A picture never ends: its time runs on while it is shown.
class StillPicturePlayback final : public IMediaPlayback {
public:
    std::int64_t TimeMilliseconds() const override { return static_cast<std::int64_t>(m_seconds * 1000.0); }
    bool IsComplete() const override { return false; }
    void Advance(double seconds) override { m_seconds += seconds; }

private:
    double m_seconds = 0.0;
};

/// Pictures larger than this are refused rather than decoded.
constexpr ImageLimits k_pictureLimits{.maxWidth = 4096, .maxHeight = 4096, .maxPixels = 4096LL * 4096LL};

} // namespace

bool WexelMediaPlayer::PlayImage(const Bytes& bytes) {
    std::string problem;
    const std::optional<Image> image = DecodeImage(bytes, k_pictureLimits, &problem);
    if (!image) {
        Fail("the promotion's picture cannot be read: " + problem);
        return false;
    }
    if (m_display) {
        auto bitmap = std::make_shared<UI::UiBitmap>();
        bitmap->width = image->width;
        bitmap->height = image->height;
        bitmap->format = UI::UiBitmap::Format::Rgba8;
        bitmap->pixels.assign(image->rgba.begin(), image->rgba.end());
        m_display->SetBitmap(std::move(bitmap));
        m_display->Owner().SetActive(true);
    }
    Attach(std::make_unique<StillPicturePlayback>());
    return true;
}

void WexelMediaPlayer::PlayImageFromAddress(const std::string& address) {
    if (!Net::IsSupportedAddress(address)) {
        Fail("the promotion's picture has no address that can be fetched");
        return;
    }
    const Ref<WexelMediaPlayer> self(*this);
    m_download = WexelPromo::DownloadAsset(address, [self](const Net::Reply& reply) {
        if (!self) {
            return;
        }
        if (!reply.IsSuccess()) {
            self->Fail("the promotion's picture did not arrive");
            return;
        }
        self->PlayImage(reply.body);
    });
}

void WexelMediaPlayer::Attach(std::unique_ptr<IMediaPlayback> playback) {
    m_playback = std::move(playback);
    m_lastTime = -1;
    m_completeReported = false;
}

void WexelMediaPlayer::Detach() {
    m_playback.reset();
}

void WexelMediaPlayer::ClickPlaybackRegion() {
    if (m_playback) {
        OnPlaybackRegionClicked();
    }
}

void WexelMediaPlayer::Fail(const std::string& problem) {
    Console::Warning("WexelMediaPlayer: " + problem);
    OnError(problem);
}

void WexelMediaPlayer::OnUpdate() {
    if (!m_playback || m_paused) {
        return;
    }
    m_playback->Advance(Time::UnscaledDelta());
    const std::int64_t time = m_playback->TimeMilliseconds();
    if (time != m_lastTime) {
        m_lastTime = time;
        OnTimeChanged(time);
    }
    if (m_playback && m_playback->IsComplete() && !m_completeReported) {
        m_completeReported = true;
        OnPlaybackComplete();
    }
}

void WexelMediaPlayer::OnDestroy() {
    m_download.Abort();
    m_playback.reset();
}

} // namespace Axle
