/*
 * Turns the truck's pedal, ground contact, fuel and wheel slip into volumes and pitches for its
 * audio sources. StartUp builds the curve players and must run before OnUpdate does anything. Each
 * update compares input with the previous frame, lets changes start or remove curves, advances the
 * players, sums them and writes the result to the loops. Effect players move between a busy list
 * and an unused list that point into one fixed array. One duck multiplier, moved gradually toward
 * the level an event asked for, scales the engine, idle, gravel and skid volumes.
 */
#include "Code/Game/Audio/TruckAudio.h"

#include "Code/Game/Physics/TruckController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

namespace Axle {

AXLE_REGISTER(TruckAudio, Component);

namespace {

void PlayIfSet(const Ref<AudioSource>& source) {
    if (source) {
        source->Play();
    }
}

void StopIfSet(const Ref<AudioSource>& source) {
    if (source) {
        source->Stop();
    }
}

} // namespace

void TruckAudio::OnFirstFrame() {
    StartUp();
}

void TruckAudio::StartUp() {
    SetEnabled(true);
    // The controller is looked up on the grandparent; without one, OnUpdate returns at once and
    // the loops get no new levels.
    if (const Ref<SceneObject> parent = Owner().Parent(); parent && parent->Parent()) {
        m_truckController = parent->Parent()->Find<TruckController>();
    }
    m_mainCurvePlayer = std::make_unique<Player>(m_random);
    // Both lists hold raw pointers into m_fxPlayers, so they are emptied before the players they
    // point to are replaced below.
    m_inUseFxPlayers.clear();
    m_unusedFxPlayers.clear();
    for (std::unique_ptr<Player>& player : m_fxPlayers) {
        player = std::make_unique<Player>(m_random);
        m_unusedFxPlayers.push_back(player.get());
    }
    PlayIfSet(m_idleLoop);
    PlayIfSet(m_engineLoop);
    if (m_engineLoop) {
        m_engineLoop->SetVolume(0.0f);
    }
    // The value -1 tells the next UpdateGravelAndSkid to start both loops again and count from 0.
    m_gravelAmount = -1.0f;
    m_tyreSkidAmount = -1.0f;
    // StartUp runs repeatedly, but a second subscription would handle each event twice.
    if (!m_started) {
        m_started = true;
        m_subscriptions.push_back(Subscribe(EventRouter::Global(),
                                            EventRouter::Handler2(this,
                                                                  [this](EventValue code, const std::any& payload) {
                                                                      OnSetVideoPlayingVolumeMultiplier(code, payload);
                                                                  }),
                                            std::vector<EventValue>{AudioEventCode::SetVideoPlayingVolumeMultiplier}));
    }
}

void TruckAudio::OnDestroy() {
    for (RouterSubscription& subscription : m_subscriptions) {
        // The handler captures this, so it must not stay subscribed once the component is gone.
        subscription.Dispose();
    }
    m_subscriptions.clear();
}

Ref<SceneObject> TruckAudio::TruckObject() const {
    return m_truckController ? Ref<SceneObject>(&m_truckController->Owner()) : Ref<SceneObject>();
}

void TruckAudio::OnSetVideoPlayingVolumeMultiplier(EventValue, const std::any& payload) {
    const AudioDuck duck = AudioDuck::FromPayload(payload);
    m_targetAudioVolumeMultiplier = duck.multiplier;
    m_duckRate = duck.duckRate;
}

void TruckAudio::OnUpdate() {
    if (!m_truckController || !m_mainCurvePlayer) {
        return;
    }
    const TruckController& truck = *m_truckController;
    // Runs before any volume is written, so that this frame's levels already use the new
    // multiplier.
    Duck();
    m_wasRevving = m_isRevving;
    m_wasUnderLoad = m_isUnderLoad;
    m_isRevving = truck.RightInput() || truck.LeftInput();
    m_isUnderLoad = truck.AreWheelsGrounded();
    KeepIdleAlive(truck.IsDead() || truck.FuelLevel() <= 0.0f);
    // Both flags are updated before either handler runs, so each sees the complete new state. If
    // both change in one frame, both handlers run; the second start or removal of the same effect
    // curve then finds nothing to do.
    if (m_isRevving != m_wasRevving) {
        OnRevvingChanged();
    }
    if (m_isUnderLoad != m_wasUnderLoad) {
        OnLoadChanged();
    }

    const float dt = Time::Delta();
    // Players refresh their volume and pitch only in Advance, so this comes after the handlers
    // that start curves and before SumCurves reads them.
    m_mainCurvePlayer->Advance(dt);
    for (Player* player : m_inUseFxPlayers) {
        player->Advance(dt);
    }
    const auto [volume, pitch] = SumCurves();
    m_volume = volume;
    m_pitch = m_pitchMapping.Evaluate(pitch);
    if (m_engineLoop) {
        m_engineLoop->SetVolume(m_volumeMapping.Evaluate(volume) * m_audioVolumeMultiplier);
        // Curve pitches are offsets from the recorded pitch, so 1 is added to get the source's
        // factor: an offset of 0.2 plays at 1.2.
        m_engineLoop->SetPitch(m_pitch + 1.0f);
    }
    if (m_idleLoop && m_idleLevel) {
        // The summed engine volume serves as the time argument here, which makes the idle curve a
        // lookup from engine loudness to idle level.
        m_idleLoop->SetPitch(m_idleLevel->GetPitch(volume) + 1.0f);
        m_idleLoop->SetVolume(m_volumeMapping.Evaluate(m_idleLevel->GetVolume(volume)) * m_audioVolumeMultiplier);
    }
    UpdateGravelAndSkid();
}

void TruckAudio::Duck() {
    // Unscaled time keeps the duck moving while game time stands still. At a rate of 2, a frame of
    // 0.05 s moves the multiplier by 0.1.
    const float step = Time::UnscaledDelta() * m_duckRate;
    if (m_targetAudioVolumeMultiplier > m_audioVolumeMultiplier) {
        m_audioVolumeMultiplier += step;
    } else if (m_targetAudioVolumeMultiplier < m_audioVolumeMultiplier) {
        m_audioVolumeMultiplier -= step;
    }
    m_audioVolumeMultiplier = std::clamp(m_audioVolumeMultiplier, 0.0f, 1.0f);
}

void TruckAudio::KeepIdleAlive(bool silent) {
    if (!m_idleLoop) {
        return;
    }
    if (silent) {
        m_idleLoop->Stop();
    } else if (!m_idleLoop->IsPlaying()) {
        m_idleLoop->Play();
    }
}

void TruckAudio::OnRevvingChanged() {
    if (m_isRevving && m_isUnderLoad) {
        m_mainCurvePlayer->CrossFade(RevUnderLoad());
        RemoveFXCurve(InAirLoop());
    } else if (m_isRevving) {
        // With the wheels up the new curve starts near the current loudness instead of fading in
        // from its beginning.
        m_mainCurvePlayer->PlayFromClosestVolume(RevNoLoad());
        TriggerFxCurve(InAirLoop());
    } else {
        // Without authored falloffs the pointer is null, and the main player falls silent at once.
        m_mainCurvePlayer->CrossFade(RandomFalloff());
        if (m_isUnderLoad) {
            TriggerFxCurve(Sputter());
        }
        RemoveFXCurve(InAirLoop());
    }
}

void TruckAudio::OnLoadChanged() {
    // Only effect curves react to a change of ground contact; the main curve stays as the last
    // pedal change left it.
    if (m_isRevving && m_isUnderLoad) {
        RemoveFXCurve(InAirLoop());
    } else if (m_isRevving) {
        TriggerFxCurve(InAirLoop());
    } else if (m_isUnderLoad) {
        TriggerFxCurve(Sputter());
    }
}

const TruckAudioCurve* TruckAudio::RandomFalloff() {
    if (m_falloffs.empty()) {
        return nullptr;
    }
    return &m_falloffs[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(m_falloffs.size())))];
}

std::pair<float, float> TruckAudio::SumCurves() {
    float volume = m_mainCurvePlayer->Volume();
    float pitch = m_mainCurvePlayer->Pitch();
    // The index advances only past players that stay, because an erase moves the next one into
    // slot i. Looping curves never count as finished, so they stay until RemoveFXCurve or
    // TriggerFxCurve takes them out.
    for (std::size_t i = 0; i < m_inUseFxPlayers.size();) {
        Player* player = m_inUseFxPlayers[i];
        if (!player->MainCurve() || player->IsFinished()) {
            m_inUseFxPlayers.erase(m_inUseFxPlayers.begin() + static_cast<std::ptrdiff_t>(i));
            m_unusedFxPlayers.push_back(player);
            continue;
        }
        volume += player->Volume();
        pitch += player->Pitch();
        ++i;
    }
    return {volume, pitch};
}

void TruckAudio::TriggerFxCurve(const TruckAudioCurve* curve) {
    if (!m_mainCurvePlayer) {
        return;
    }
    for (const Player* player : m_inUseFxPlayers) {
        if (player->MainCurve() == curve) {
            return;
        }
    }
    // With no unused player left all five are busy, so max_element has a valid result. It compares
    // curve times, and a loop begun at a random point counts that offset as time played.
    if (m_unusedFxPlayers.empty()) {
        const auto longest =
            std::max_element(m_inUseFxPlayers.begin(), m_inUseFxPlayers.end(),
                             [](const Player* a, const Player* b) { return a->CurveTime() < b->CurveTime(); });
        ReturnToPool(*longest);
    }
    Player* player = m_unusedFxPlayers.back();
    m_unusedFxPlayers.pop_back();
    if (curve && curve->Loop()) {
        player->PlayFromRandomPoint(curve);
    } else {
        player->Play(curve);
    }
    m_inUseFxPlayers.push_back(player);
}

void TruckAudio::RemoveFXCurve(const TruckAudioCurve* curve) {
    for (Player* player : m_inUseFxPlayers) {
        if (player->MainCurve() == curve) {
            // The return must follow directly, since ReturnToPool erases from the vector being
            // walked. One match is enough because TriggerFxCurve refuses a curve that is already
            // playing.
            ReturnToPool(player);
            return;
        }
    }
}

void TruckAudio::ReturnToPool(Player* player) {
    std::erase(m_inUseFxPlayers, player);
    m_unusedFxPlayers.push_back(player);
}

void TruckAudio::UpdateGravelAndSkid() {
    const float slip = m_truckController->AverageWheelSlip();
    const float dt = Time::Delta();
    if (m_gravelAmount == -1.0f) {
        m_gravelAmount = 0.0f;
        m_tyreSkidAmount = 0.0f;
        PlayIfSet(m_gravelLoop);
        PlayIfSet(m_tyreSkidLoop);
    }
    const auto follow = [&](float& level, float& scale, const Curve& fromSlip, float falloff, float recover,
                            const Ref<AudioSource>& loop) {
        // The level jumps up with the slip curve but falls by at most dt / falloff: with a falloff
        // of 0.5 s and a frame of 0.1 s, 0.8 can drop only to 0.6.
        level = std::max(fromSlip.Evaluate(slip), level - dt / falloff);
        scale = std::clamp(scale + dt / recover, 0.0f, 1.0f);
        if (loop) {
            loop->SetVolume(scale * std::clamp(level, 0.0f, 1.0f) * m_audioVolumeMultiplier);
        }
    };
    follow(m_gravelAmount, m_gravelScale, m_slipToGravelVolume, m_gravelFalloffSpeed, m_gravelRecoverSpeed,
           m_gravelLoop);
    follow(m_tyreSkidAmount, m_tyreSkidScale, m_slipToTyreSkidVolume, m_tyreSkidFalloffSpeed, m_tyreSkidRecoverSpeed,
           m_tyreSkidLoop);
}

void TruckAudio::Impact(float magnitude) {
    // Bands from the biggest down; a magnitude equal to a bound falls into the band below it.
    const std::array<const std::vector<std::shared_ptr<AudioClip>>*, 3> bands{&m_smallImpactClips, &m_mediumImpactClips,
                                                                              &m_bigImpactClips};
    const std::vector<std::shared_ptr<AudioClip>>* band = nullptr;
    // Counting down finds the strongest band first. With bounds 1, 4 and 9, a magnitude of 5 fails
    // 9, passes 4 and picks the medium clips. The min allows a threshold list shorter or longer
    // than the three bands.
    for (std::size_t i = std::min<std::size_t>(m_impactThresholds.size(), bands.size()); i-- > 0;) {
        if (magnitude > m_impactThresholds[i]) {
            band = bands[i];
            break;
        }
    }
    // An impact that arrives while another still sounds is dropped, not queued.
    if (!band || band->empty() || !m_shellImpact || m_shellImpact->IsPlaying()) {
        return;
    }
    const int pick = m_random.Range(0, static_cast<int>(band->size()));
    m_shellImpact->PlayOneShot((*band)[static_cast<std::size_t>(pick)]);
}

void TruckAudio::Explode() {
    PlayIfSet(m_explosion);
    // The explosion source is not among those StopAudio stops, so the bang plays out while the
    // loops fall silent.
    StopAudio();
}

void TruckAudio::FuelRefill() {
    PlayIfSet(m_fuelAudio);
}

void TruckAudio::StopAudio() {
    SetEnabled(false);
    for (const Ref<AudioSource>* loop :
         {&m_engineLoop, &m_idleLoop, &m_gravelLoop, &m_tyreSkidLoop, &m_suspensionLoop}) {
        StopIfSet(*loop);
    }
}

} // namespace Axle
