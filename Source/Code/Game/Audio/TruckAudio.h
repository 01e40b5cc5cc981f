#pragma once

#include "Code/Game/Audio/AudioEventCode.h"
#include "Code/Game/Audio/TruckAudioCurve.h"
#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Random.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Axle {

class AudioClip;
class AudioSource;
class TruckController;

/// The sound of one truck, hung under its art shell. The engine loop's volume and pitch are the sum of short
/// authored curves: one main curve chosen by the pedal and whether the wheels are down, and up to five effect curves
/// (a sputter, the howl in the air) on top. Idle, gravel and skid loops follow the engine and the wheel slip; impacts
/// pick a clip by strength. A video promotion ducks it all through AudioEventCode.
class TruckAudio : public Component {
public:
    AXLE_FIELDS(m_engineLoop, m_idleLoop, m_gravelLoop, m_tyreSkidLoop, m_suspensionLoop, m_fuelAudio, m_explosion,
                m_shellImpact, m_smallImpactClips, m_mediumImpactClips, m_bigImpactClips, m_impactThresholds,
                m_revUnderLoad, m_revNoLoad, m_falloffs, m_inAirLoop, m_sputter, m_idleLevel, m_pitchMapping,
                m_volumeMapping, m_slipToGravelVolume, m_gravelFalloffSpeed, m_gravelRecoverSpeed,
                m_slipToTyreSkidVolume, m_tyreSkidFalloffSpeed, m_tyreSkidRecoverSpeed)

    static constexpr int k_effectPlayers = 5;
    static constexpr float k_defaultDuckRate = AudioDuck::k_defaultDuckRate;

    /// Starts the loops afresh and drops every curve that played; the truck calls it again at each position reset.
    void StartUp();
    /// The largest squared relative speed that the shells felt in a physics step.
    void Impact(float magnitude);
    /// The truck died: the bang, then silence until the next start-up.
    void Explode();
    void FuelRefill();
    /// Stops every loop and the per-frame updates.
    void StopAudio();
    /// Starts an effect curve, unless it plays already; the longest playing one makes way when all five are busy.
    void TriggerFxCurve(const TruckAudioCurve* curve);
    void RemoveFXCurve(const TruckAudioCurve* curve);
    void OnSetVideoPlayingVolumeMultiplier(EventValue code, const std::any& payload);

    /// The owning truck's object; empty before start-up.
    Ref<SceneObject> TruckObject() const;
    /// The summed curve volume and the mapped pitch offset of the last frame.
    float EngineVolume() const { return m_volume; }
    float EnginePitch() const { return m_pitch; }
    float AudioVolumeMultiplier() const { return m_audioVolumeMultiplier; }
    int BusyEffectPlayers() const { return static_cast<int>(m_inUseFxPlayers.size()); }
    const TruckAudioCurvePlayer* MainPlayer() const { return m_mainCurvePlayer.get(); }

    /// The authored curves; null when absent.
    const TruckAudioCurve* RevUnderLoad() const { return Of(m_revUnderLoad); }
    const TruckAudioCurve* RevNoLoad() const { return Of(m_revNoLoad); }
    const TruckAudioCurve* InAirLoop() const { return Of(m_inAirLoop); }
    const TruckAudioCurve* Sputter() const { return Of(m_sputter); }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    using Player = TruckAudioCurvePlayer;

    static const TruckAudioCurve* Of(const std::optional<TruckAudioCurve>& curve) { return curve ? &*curve : nullptr; }

    void Duck();
    void KeepIdleAlive(bool silent);
    void OnRevvingChanged();
    void OnLoadChanged();
    const TruckAudioCurve* RandomFalloff();
    std::pair<float, float> SumCurves();
    void ReturnToPool(Player* player);
    void UpdateGravelAndSkid();

    Ref<AudioSource> m_engineLoop;
    Ref<AudioSource> m_idleLoop;
    Ref<AudioSource> m_gravelLoop;
    Ref<AudioSource> m_tyreSkidLoop;
    Ref<AudioSource> m_suspensionLoop;
    Ref<AudioSource> m_fuelAudio;
    Ref<AudioSource> m_explosion;
    Ref<AudioSource> m_shellImpact;
    std::vector<std::shared_ptr<AudioClip>> m_smallImpactClips;
    std::vector<std::shared_ptr<AudioClip>> m_mediumImpactClips;
    std::vector<std::shared_ptr<AudioClip>> m_bigImpactClips;
    /// Squared m/s: the lower bounds of the small, medium and big bands.
    std::vector<float> m_impactThresholds{0.0f, 0.0f, 0.0f};
    std::optional<TruckAudioCurve> m_revUnderLoad;
    std::optional<TruckAudioCurve> m_revNoLoad;
    std::vector<TruckAudioCurve> m_falloffs;
    std::optional<TruckAudioCurve> m_inAirLoop;
    std::optional<TruckAudioCurve> m_sputter;
    /// Idle volume and pitch, read with the engine volume in place of time.
    std::optional<TruckAudioCurve> m_idleLevel;
    Curve m_pitchMapping;
    Curve m_volumeMapping{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    Curve m_slipToGravelVolume;
    /// Seconds for the gravel level to fall by 1, and for its scale to recover by 1.
    float m_gravelFalloffSpeed = 0.5f;
    float m_gravelRecoverSpeed = 3.0f;
    Curve m_slipToTyreSkidVolume;
    float m_tyreSkidFalloffSpeed = 1.0f;
    float m_tyreSkidRecoverSpeed = 3.0f;

    Ref<TruckController> m_truckController;
    float m_volume = 0.0f;
    float m_pitch = 0.0f;
    std::unique_ptr<Player> m_mainCurvePlayer;
    std::array<std::unique_ptr<Player>, k_effectPlayers> m_fxPlayers;
    /// Busy players in the order they started, and the idle ones, last returned on top.
    std::vector<Player*> m_inUseFxPlayers;
    std::vector<Player*> m_unusedFxPlayers;
    bool m_isRevving = false;
    bool m_wasRevving = false;
    bool m_isUnderLoad = false;
    bool m_wasUnderLoad = false;
    /// -1 until the loops have started.
    float m_gravelAmount = -1.0f;
    float m_tyreSkidAmount = -1.0f;
    float m_gravelScale = 1.0f;
    float m_tyreSkidScale = 1.0f;
    float m_targetAudioVolumeMultiplier = 1.0f;
    float m_audioVolumeMultiplier = 1.0f;
    float m_duckRate = k_defaultDuckRate;
    std::vector<RouterSubscription> m_subscriptions;
    bool m_started = false;
    /// Sound never changes a race, so it draws from a generator of its own.
    Random m_random{0x7275636bULL};
};

} // namespace Axle
