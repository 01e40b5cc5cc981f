#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Axle {

namespace UI {
class RawImage;
}

/// What plays a promotion's media for the media player: it reports the time shown, the end and failures, and the
/// player forwards them. A still picture brings its own; a video needs one that this system does not have.
class IMediaPlayback {
public:
    virtual ~IMediaPlayback() = default;
    /// Milliseconds shown so far.
    virtual std::int64_t TimeMilliseconds() const = 0;
    virtual bool IsComplete() const = 0;
    /// Called each frame while attached, with real seconds.
    virtual void Advance(double seconds) = 0;
};

/// The display of a promotion's picture or video. It shows a picture on its raw image, and forwards the playback's
/// time, end, errors and a click on the picture to its listeners, only while a playback is attached: without one
/// it shows what it has and reports nothing.
class WexelMediaPlayer : public Component {
public:
    AXLE_FIELDS(m_display)
    AXLE_METHODS(ClickPlaybackRegion)

    /// The playback time in milliseconds, each frame while it moves.
    Event<std::int64_t> OnTimeChanged;
    Event<> OnPlaybackComplete;
    Event<> OnPlaybackRegionClicked;
    Event<const std::string&> OnError;

    /// Decodes the picture and shows it with a playback that counts the time it is shown. False for bytes that are
    /// no picture, which also reports an error.
    bool PlayImage(const Bytes& bytes);
    /// Downloads the picture from the address, then plays it; a failed download reports an error.
    void PlayImageFromAddress(const std::string& address);
    void Attach(std::unique_ptr<IMediaPlayback> playback);
    void Detach();
    bool HasPlayback() const { return static_cast<bool>(m_playback); }
    /// A press on the picture; bound to its button.
    void ClickPlaybackRegion();
    /// Pauses and resumes the time of the playback.
    void SetPaused(bool paused) { m_paused = paused; }

protected:
    void OnDestroy() override;

private:
    void OnUpdate() override;
    void Fail(const std::string& problem);

    Ref<UI::RawImage> m_display;
    std::unique_ptr<IMediaPlayback> m_playback;
    Net::Transfer m_download;
    std::int64_t m_lastTime = -1;
    bool m_completeReported = false;
    bool m_paused = false;
};

} // namespace Axle
