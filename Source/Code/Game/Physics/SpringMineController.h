#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <vector>

namespace Axle {

class ParticleSystem;
class SpringJoint2D;

/// A spring mine set into the track: a truck that rolls onto it primes it, its lights flash for the deploy delay, then
/// its spring snaps the plate up and throws whatever stands on it. After the reset delay it is armed again, and at
/// once when the race restarts.
class SpringMineController : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(m_deployDelay, m_resetDelay, m_flashingLights)

    /// Spring off, countdowns cleared, lights dark: armed.
    void ResetSpringMine();

    bool IsPrimed() const { return m_primed; }
    bool IsDeployed() const { return m_deployed; }
    const Ref<SpringJoint2D>& Spring() const { return m_springJoint; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override { Arrive(other); }
    void OnTriggerStay2D(Collider2D& other) override { Arrive(other); }

private:
    void OnUpdate() override;
    void Arrive(const Collider2D& other);
    void SetLights(bool on);

    /// Seconds from the truck's arrival to the launch, and from the launch to the re-arming.
    float m_deployDelay = 2.0f;
    float m_resetDelay = 5.0f;
    std::vector<Ref<ParticleSystem>> m_flashingLights;

    Ref<SpringJoint2D> m_springJoint;
    float m_time = -1.0f;
    float m_resetTime = -1.0f;
    bool m_primed = false;
    bool m_deployed = false;
    RouterSubscription m_levelRestartSub;
};

} // namespace Axle
