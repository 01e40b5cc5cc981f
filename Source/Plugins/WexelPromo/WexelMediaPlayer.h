#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Axle {

namespace UI {
class RawImage;
}

/// What plays a promotion's media for the display: it draws into the display's target, counts the time shown, and
/// reports the end, a pause, a stop and failures to the callbacks it is given. Implemented by components, which
/// the display finds on its own object or below it.
class IMediaPlayer {
public:
    using Callback = std::function<void()>;
    /// Hears the playback position in milliseconds.
    using TimeChangedHandler = std::function<void(std::int64_t)>;

    virtual ~IMediaPlayer() = default;
    virtual bool IsPlaying() const = 0;
    virtual std::int64_t LengthInSeconds() const = 0;
    virtual SceneObject* RenderTarget() const = 0;
    virtual void SetRenderTarget(SceneObject* target) = 0;
    virtual const Callback& OnPlaybackComplete() const = 0;
    virtual void SetOnPlaybackComplete(Callback callback) = 0;
    virtual const Callback& OnPlaybackStopped() const = 0;
    virtual void SetOnPlaybackStopped(Callback callback) = 0;
    virtual const Callback& OnPlaybackPaused() const = 0;
    virtual void SetOnPlaybackPaused(Callback callback) = 0;
    /// The path is a file, or an address to fetch.
    virtual void Play(const std::string& path, bool loop, bool muteAudio) = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    /// 0 to 1.
    virtual void SetVolume(float volume) = 0;
    /// Returns an id for removing the handler.
    virtual int AddTimeChangedEventHandler(TimeChangedHandler handler) = 0;
    virtual void RemoveTimeChangedEventHandler(int id) = 0;
    virtual int AddErrorEventHandler(Callback handler) = 0;
    virtual void RemoveErrorEventHandler(int id) = 0;
};

/// The display of a promotion, which the cross-promotion popup carries. A picture is drawn on the raw image of its
/// render target; playing, and the time, end and failures of what plays, belong to the media player attached to
/// it, whose reports it passes on through its events. Without a player it shows what it is given and reports
/// nothing: no time passes and nothing ends.
class WexelMediaPlayer : public Component {
public:
    AXLE_FIELDS(m_mediaPlayer, m_renderTarget, m_bufferImage)
    AXLE_METHODS(ClickPlaybackRegion)

    /// The playback position in milliseconds, as the player reports it.
    Event<std::int64_t> OnTimeChanged;
    Event<> OnPlaybackComplete;
    Event<> OnPlaybackStopped;
    Event<> OnPlaybackPaused;
    Event<> OnPlaybackRegionClicked;
    Event<const std::string&> OnError;

    /// Shows the buffer image on the render target and hands the path to the attached player.
    void Play(const std::string& path, bool loop, bool muteAudio);
    bool IsPlaying() const;
    /// 0 without a player.
    std::int64_t LengthInSeconds() const;
    void Resume();
    void Stop();
    void Pause();
    void SetVolume(float volume);
    /// Pauses or resumes the player, for the app losing and gaining focus.
    void SetPaused(bool paused);
    /// A press on the display; bound to its button.
    void ClickPlaybackRegion();

    /// The attached player, or null; it hears this display's callbacks from its first use on.
    IMediaPlayer* MediaPlayer();
    SceneObject* RenderTargetObject() const;

protected:
    void OnDestroy() override;

private:
    void Bind(IMediaPlayer& player);

    /// A component on this object or below that implements IMediaPlayer.
    Ref<Component> m_mediaPlayer;
    Ref<SceneObject> m_renderTarget;
    /// The texture the raw image shows while a player draws into it.
    std::string m_bufferImage;
    IMediaPlayer* m_bound = nullptr;
    int m_timeHandler = 0;
    int m_errorHandler = 0;
};

/// The media player of a still picture. It shows the picture at the path (a file, or an address it fetches) on
/// the render target's raw image, and counts the time while it is shown, so that a popup that waits for a viewing
/// time hears it pass. A picture has no end of its own: nothing reports it played to the end.
class StillPicturePlayer : public Component, public IMediaPlayer {
public:
    AXLE_FIELDS(m_renderTarget)

    bool IsPlaying() const override { return m_playing; }
    std::int64_t LengthInSeconds() const override { return 0; }
    SceneObject* RenderTarget() const override { return m_renderTarget.Get(); }
    void SetRenderTarget(SceneObject* target) override;
    const Callback& OnPlaybackComplete() const override { return m_onComplete; }
    void SetOnPlaybackComplete(Callback callback) override { m_onComplete = std::move(callback); }
    const Callback& OnPlaybackStopped() const override { return m_onStopped; }
    void SetOnPlaybackStopped(Callback callback) override { m_onStopped = std::move(callback); }
    const Callback& OnPlaybackPaused() const override { return m_onPaused; }
    void SetOnPlaybackPaused(Callback callback) override { m_onPaused = std::move(callback); }
    void Play(const std::string& path, bool loop, bool muteAudio) override;
    void Resume() override;
    void Stop() override;
    void Pause() override;
    void SetVolume(float) override {}
    int AddTimeChangedEventHandler(TimeChangedHandler handler) override;
    void RemoveTimeChangedEventHandler(int id) override;
    int AddErrorEventHandler(Callback handler) override;
    void RemoveErrorEventHandler(int id) override;

    /// Milliseconds shown so far.
    std::int64_t Position() const { return static_cast<std::int64_t>(m_seconds * 1000.0); }
    /// Starts counting the time of a picture drawn by someone else.
    void StartShowing();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowBytes(const Bytes& bytes);
    void Fail(const std::string& problem);

    Ref<SceneObject> m_renderTarget;
    Callback m_onComplete;
    Callback m_onStopped;
    Callback m_onPaused;
    std::vector<std::pair<int, TimeChangedHandler>> m_timeHandlers;
    std::vector<std::pair<int, Callback>> m_errorHandlers;
    int m_nextHandler = 1;
    Net::Transfer m_download;
    double m_seconds = 0.0;
    std::int64_t m_lastReported = -1;
    bool m_playing = false;
    bool m_paused = false;
};

} // namespace Axle
