/*
 * Shows a promotion's media on a UI raw image and turns what the media player reports into events.
 * The display finds the IMediaPlayer attached to it, hooks its callbacks on first use, and
 * forwards play, pause, stop and volume. The still picture player reads a file or downloads an
 * address, decodes the bytes, puts the bitmap on the render target's raw image and then counts the
 * time shown in its per-frame update. That time flows back through the registered handlers into
 * the display's OnTimeChanged, and failures into OnError.
 */
#include "Plugins/WexelPromo/WexelMediaPlayer.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Plugins/WexelPromo/WexelPromo.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(WexelMediaPlayer, Component);
AXLE_REGISTER(StillPicturePlayer, Component);

// ---- the display ----------------------------------------------------------------------------------------------

namespace {

/// The player the field names: the component itself, or, for a reference to an object, its first component that
/// is a player.
IMediaPlayer* PlayerOf(Component* named) {
    if (!named) {
        return nullptr;
    }
    // IMediaPlayer does not derive from Component, so this cast goes by the object's real type and
    // gives null for a component that is no player.
    if (auto* player = dynamic_cast<IMediaPlayer*>(named)) {
        return player;
    }
    for (Component* component : named->Owner().Components()) {
        if (auto* player = dynamic_cast<IMediaPlayer*>(component)) {
            return player;
        }
    }
    return nullptr;
}

} // namespace

// The lookup runs on each call, so a changed field is noticed and the new player gets the
// callbacks before it is used. The const queries call PlayerOf directly, because they cannot bind.
IMediaPlayer* WexelMediaPlayer::MediaPlayer() {
    IMediaPlayer* player = PlayerOf(m_mediaPlayer.Get());
    if (player && player != m_bound) {
        Bind(*player);
    }
    return player;
}

// The player keeps these callbacks and may outlive the display, so each one tests its Ref before
// raising the event. The complete, stopped and paused slots hold a single callback, while time and
// error handlers are added to lists, which is why their ids are kept for removal.
void WexelMediaPlayer::Bind(IMediaPlayer& player) {
    // The display's events stand for the callbacks a caller would hand the player.
    const Ref<WexelMediaPlayer> self(*this);
    player.SetOnPlaybackComplete([self] {
        if (self) {
            self->OnPlaybackComplete();
        }
    });
    player.SetOnPlaybackStopped([self] {
        if (self) {
            self->OnPlaybackStopped();
        }
    });
    player.SetOnPlaybackPaused([self] {
        if (self) {
            self->OnPlaybackPaused();
        }
    });
    m_timeHandler = player.AddTimeChangedEventHandler([self](std::int64_t milliseconds) {
        if (self) {
            self->OnTimeChanged(milliseconds);
        }
    });
    m_errorHandler = player.AddErrorEventHandler([self] {
        if (self) {
            self->OnError("the promotion could not be played");
        }
    });
    // Remembered so that the next MediaPlayer() call does not add the time and error handlers
    // again, which would raise those events twice for each report.
    m_bound = &player;
}

SceneObject* WexelMediaPlayer::RenderTargetObject() const {
    return m_renderTarget.Get();
}

void WexelMediaPlayer::Play(const std::string& path, bool loop, bool muteAudio) {
    SceneObject* target = m_renderTarget.Get();
    if (!target) {
        return;
    }
    if (const Ref<UI::RawImage> image = target->Find<UI::RawImage>()) {
        image->SetBitmap(nullptr);
        image->SetTexture(m_bufferImage);
    }
    if (IMediaPlayer* player = MediaPlayer()) {
        // The target has to be set before Play: the still picture player reads and draws a local
        // file within that call.
        player->SetRenderTarget(target);
        player->Play(path, loop, muteAudio);
    }
}

bool WexelMediaPlayer::IsPlaying() const {
    const IMediaPlayer* player = PlayerOf(m_mediaPlayer.Get());
    return player && player->IsPlaying();
}

std::int64_t WexelMediaPlayer::LengthInSeconds() const {
    const IMediaPlayer* player = PlayerOf(m_mediaPlayer.Get());
    return player ? player->LengthInSeconds() : 0;
}

void WexelMediaPlayer::Resume() {
    if (IMediaPlayer* player = MediaPlayer()) {
        player->Resume();
    }
}

void WexelMediaPlayer::Stop() {
    if (IMediaPlayer* player = MediaPlayer()) {
        player->Stop();
    }
}

void WexelMediaPlayer::Pause() {
    if (IMediaPlayer* player = MediaPlayer()) {
        player->Pause();
    }
}

void WexelMediaPlayer::SetVolume(float volume) {
    if (IMediaPlayer* player = MediaPlayer()) {
        // Keeps the range that IMediaPlayer states: 1.4 reaches the player as 1.0, and -0.2 as
        // 0.0.
        player->SetVolume(std::clamp(volume, 0.0f, 1.0f));
    }
}

void WexelMediaPlayer::SetPaused(bool paused) {
    if (paused) {
        Pause();
    } else {
        Resume();
    }
}

void WexelMediaPlayer::ClickPlaybackRegion() {
    OnPlaybackRegionClicked();
}

void WexelMediaPlayer::OnDestroy() {
    // The ids belong to the player they came from, so handlers are removed only if the field still
    // names that one. PlayerOf is used because MediaPlayer() could bind a new player during
    // destruction. m_bound is only compared, never dereferenced.
    if (IMediaPlayer* player = PlayerOf(m_mediaPlayer.Get()); player && player == m_bound) {
        player->RemoveTimeChangedEventHandler(m_timeHandler);
        player->RemoveErrorEventHandler(m_errorHandler);
    }
    m_bound = nullptr;
}

// ---- the still picture ----------------------------------------------------------------------------------------

namespace {

/// Pictures larger than this are refused rather than decoded.
constexpr ImageLimits k_pictureLimits{.maxWidth = 4096, .maxHeight = 4096, .maxPixels = 4096LL * 4096LL};

} // namespace

void StillPicturePlayer::SetRenderTarget(SceneObject* target) {
    m_renderTarget = target;
}

void StillPicturePlayer::Play(const std::string& path, bool /*loop*/, bool /*muteAudio*/) {
    // Drop an earlier download first, since its picture would otherwise arrive later and replace
    // the new one.
    m_download.Abort();
    if (Net::IsSupportedAddress(path)) {
        const Ref<StillPicturePlayer> self(*this);
        m_download = WexelPromo::DownloadAsset(path, [self](const Net::Reply& reply) {
            if (!self) {
                return;
            }
            // A successful reply without a body counts as a failure too, as there is nothing to
            // decode.
            if (!reply.IsSuccess() || reply.body.empty()) {
                self->Fail("the promotion's picture did not arrive");
                return;
            }
            self->ShowBytes(reply.body);
        });
        return;
    }
    const std::optional<Bytes> bytes = Files::ReadBytes(path);
    if (!bytes) {
        Fail("the promotion's picture cannot be opened");
        return;
    }
    ShowBytes(*bytes);
}

// Decoding comes first: on failure the method returns before it touches the target, so the raw
// image keeps what it showed and the clock is not restarted.
void StillPicturePlayer::ShowBytes(const Bytes& bytes) {
    std::string problem;
    const std::optional<Image> image = DecodeImage(bytes, k_pictureLimits, &problem);
    if (!image) {
        Fail("the promotion's picture cannot be read: " + problem);
        return;
    }
    SceneObject* target = m_renderTarget.Get();
    // Inactive objects are searched as well, because the raw image may be hidden until there is a
    // picture; it is activated once the bitmap is set.
    if (const Ref<UI::RawImage> raw = target ? target->FindInChildren<UI::RawImage>(Inactive::Include) : nullptr) {
        auto bitmap = std::make_shared<UI::UiBitmap>();
        bitmap->width = image->width;
        bitmap->height = image->height;
        bitmap->format = UI::UiBitmap::Format::Rgba8;
        bitmap->pixels.assign(image->rgba.begin(), image->rgba.end());
        raw->SetBitmap(std::move(bitmap));
        raw->Owner().SetActive(true);
    }
    StartShowing();
}

// Restarts the clock from zero. The -1 lies below every position, so the first update reports even
// when the position is still 0.
void StillPicturePlayer::StartShowing() {
    m_playing = true;
    m_paused = false;
    m_seconds = 0.0;
    m_lastReported = -1;
}

void StillPicturePlayer::Resume() {
    m_paused = false;
}

void StillPicturePlayer::Pause() {
    // m_playing stays true during a pause, so IsPlaying() does too. A second Pause, or one with
    // nothing shown, raises no callback.
    if (m_playing && !m_paused) {
        m_paused = true;
        if (m_onPaused) {
            m_onPaused();
        }
    }
}

void StillPicturePlayer::Stop() {
    m_download.Abort();
    // The flag is cleared before the callback runs, so a Stop called from inside it does not
    // report again.
    if (std::exchange(m_playing, false) && m_onStopped) {
        m_onStopped();
    }
}

// Both handler lists draw their ids from one counter that starts at 1, so the display's initial id
// of 0 matches no handler.
int StillPicturePlayer::AddTimeChangedEventHandler(TimeChangedHandler handler) {
    m_timeHandlers.emplace_back(m_nextHandler, std::move(handler));
    return m_nextHandler++;
}

void StillPicturePlayer::RemoveTimeChangedEventHandler(int id) {
    std::erase_if(m_timeHandlers, [id](const auto& entry) { return entry.first == id; });
}

int StillPicturePlayer::AddErrorEventHandler(Callback handler) {
    m_errorHandlers.emplace_back(m_nextHandler, std::move(handler));
    return m_nextHandler++;
}

void StillPicturePlayer::RemoveErrorEventHandler(int id) {
    std::erase_if(m_errorHandlers, [id](const auto& entry) { return entry.first == id; });
}

void StillPicturePlayer::Fail(const std::string& problem) {
    Console::Warning("StillPicturePlayer: " + problem);
    // Cleared before the handlers run, so they already see IsPlaying() as false.
    m_playing = false;
    // A handler may remove handlers: tell the ones present now.
    const auto handlers = m_errorHandlers;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler();
        }
    }
}

void StillPicturePlayer::OnUpdate() {
    if (!m_playing || m_paused) {
        return;
    }
    // The picture is on screen for real time, whatever the game's time scale.
    m_seconds += Time::UnscaledDelta();
    // Whole milliseconds are compared, while the sum keeps its fractions. With frames of 0.4 ms
    // the positions are 0, 0 and 1, and the handlers hear 0 and 1 once each.
    const std::int64_t position = Position();
    if (position == m_lastReported) {
        return;
    }
    m_lastReported = position;
    // Copied because a handler may add or remove handlers, which would upset the loop. One removed
    // during this round is still called in it.
    const auto handlers = m_timeHandlers;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(position);
        }
    }
}

void StillPicturePlayer::OnDestroy() {
    m_download.Abort();
}

} // namespace Axle
