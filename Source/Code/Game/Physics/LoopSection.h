#pragma once

#include "Code/Game/Level/ILoopLane.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

/// A loop the trucks drive through. The way in and the way out overlap in x, so each lane has two sets of colliders
/// of which one is on at a time: the entry side until the truck passes the trigger near the top, the exit side from
/// then on. The level moves the trucks apart in depth inside the loop and forces the sets at its ends.
class LoopSection : public Component, public IContactListener2D, public ILoopLane {
public:
    AXLE_FIELDS(m_playerEnter, m_playerExit, m_opponentEnter, m_opponentExit, m_startPos, m_endPos, m_resetTime)

    // ILoopLane.
    Vec3 StartPos() const override { return m_startPos; }
    Vec3 EndPos() const override { return m_endPos; }
    bool State(bool player) const override { return player ? m_playerState : m_opponentState; }
    void SetState(bool player, bool state) override;

    void SetStartPos(Vec3 position) { m_startPos = position; }
    void SetEndPos(Vec3 position) { m_endPos = position; }
    bool PlayerState() const { return m_playerState; }
    void SetPlayerState(bool state) { SetState(true, state); }
    bool OpponentState() const { return m_opponentState; }
    void SetOpponentState(bool state) { SetState(false, state); }
    /// Both lanes at once.
    void SetState(bool state);

protected:
    void OnCreate() override;
    void OnTriggerEnter2D(Collider2D& other) override { PassTop(other); }
    void OnTriggerStay2D(Collider2D& other) override { PassTop(other); }

private:
    void OnUpdate() override;
    void PassTop(const Collider2D& other);

    Ref<SceneObject> m_playerEnter;
    Ref<SceneObject> m_playerExit;
    Ref<SceneObject> m_opponentEnter;
    Ref<SceneObject> m_opponentExit;
    Vec3 m_startPos{0.0f};
    Vec3 m_endPos{40.0f, 0.0f, 0.0f};
    bool m_playerState = true;
    bool m_opponentState = true;
    float m_playerTimer = -1.0f;
    float m_opponentTimer = -1.0f;
    /// Seconds after a switch during which the top trigger does not switch that lane again.
    float m_resetTime = 3.0f;
};

} // namespace Axle
