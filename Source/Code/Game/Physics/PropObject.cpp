/*
 * Builds the helper objects a prop needs once, in OnCreate, and returns the prop to its waiting
 * state in ResetProp. Which helpers exist depends on the prop's flags, so the shared methods test
 * each reference before using it. The force scales are stored by UpdateTruckType and pushed out by
 * ApplyForces, while the set-up reads the same stored scales, so the truck type may arrive before
 * or after the effectors are made. Lane changes go through SetCollisionLayers, which reads the
 * player type at the time of the call.
 */
#include "Code/Game/Physics/PropObject.h"

#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Physics/WexelAreaEffector2D.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Effector2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

// A prop's set-up when it is first active, its lane, its per-truck scales and its reset.
namespace Axle {

AXLE_REGISTER(PropObject, Component);

namespace {

constexpr std::string_view k_levelAssetTag = "LevelAsset";
constexpr std::string_view k_killTag = "ExplosionDeathTrigger";
/// Half the height of the trigger line, metres: tall enough for any jump over the prop.
constexpr float k_triggerLineReach = 500.0f;
/// Metres per second of wind streak for each newton of wind.
constexpr float k_streakSpeedPerNewton = 40.0f;

// Only the first occurrence is replaced, and a name without it comes back unchanged: from
// "Opponent" to "Player", "Opponent Near" becomes "Player Near".
std::string Swapped(std::string name, std::string_view from, std::string_view to) {
    if (const std::size_t at = name.find(from); at != std::string::npos) {
        name.replace(at, from.size(), to);
    }
    return name;
}

// A name that has no layer gives layer 0.
int LayerOf(const std::string& name) {
    return Layers::Find(name).value_or(0);
}

} // namespace

std::string PropObject::LaneName() const {
    return m_playerType == PlayerType::Opponent ? "Opponent" : "Player";
}

std::string PropObject::OtherLaneName() const {
    return m_playerType == PlayerType::Opponent ? "Player" : "Opponent";
}

void PropObject::OnCreate() {
    // The set-up below dereferences the master unchecked, so a prop without one is switched off
    // before any of it runs.
    if (!m_master) {
        WexelCore::LogWarning("[PropObject] Missing Master object on " + Name());
        SetEnabled(false);
        return;
    }
    // Taken before the blast and fan objects are made, which keeps those out of the poses that
    // ResetProp restores.
    RecordPose();
    RandomiseAudio();
    m_rigidbody = m_master->Find<RigidBody2D>();
    // Kinematic holds the body in place until CrossTriggerLine releases it; a static prop stays
    // held even then.
    if (m_rigidbody && (m_waitForTrigger || m_static)) {
        m_rigidbody->SetKinematic(true);
    }
    if (m_waitForTrigger) {
        MakeTriggerLine();
    }
    if (m_explodes) {
        MakeBlast();
    }
    if (m_isFan) {
        MakeFanZones();
    }
    // Comes after the effectors are made, because it sets masks only on those that already exist.
    SetCollisionLayers();
    m_exploded = false;
    m_fuseTime = -1.0f;
}

// Fills three lists that share one index per object, walking down from the owner. An inactive
// object ends its branch, so neither it nor its children are put back on a reset. A parent is
// listed before its children, and ResetProp relies on that: placing a parent later would carry its
// children off their restored poses.
void PropObject::RecordPose() {
    const std::function<void(SceneObject&)> record = [&](SceneObject& object) {
        if (!object.IsActive()) {
            return;
        }
        m_allTransforms.emplace_back(&object);
        m_startPositions.push_back(object.GetTransform().Position());
        m_startRotations.push_back(object.GetTransform().Rotation());
        for (SceneObject* child : object.ChildSpan()) {
            record(*child);
        }
    };
    record(Owner());
}

void PropObject::RandomiseAudio() {
    m_audio = Owner().FindInChildren<AudioSource>();
    if (!m_audio) {
        return;
    }
    Random& random = Random::Shared();
    // The draw scales the authored value: with a range of 0.2, a draw of 0.5 multiplies the pitch
    // by 0.9, and a range of 0 leaves it alone. Volume has its own draw, so the two vary
    // independently.
    m_audio->SetPitch(m_audio->Pitch() * (1.0f - random.Unit() * m_audioPitchRange));
    m_audio->SetVolume(m_audio->Volume() * (1.0f - random.Unit() * m_audioVolumeRange));
}

// Places an upright edge at the trigger distance: at -10 it runs from (-10, -500) to (-10, 500)
// relative to the prop.
void PropObject::MakeTriggerLine() {
    m_triggerCollider = Owner().Add<EdgeCollider2D>();
    m_triggerCollider->SetTrigger(true);
    m_triggerCollider->SetPoints({{m_triggerDistance, -k_triggerLineReach}, {m_triggerDistance, k_triggerLineReach}});
}

// Makes everything the explosion needs ahead of time and leaves it switched off, so that Explode
// only has to move and start it. The contact detector goes on the master, since that is the part a
// truck touches to light the fuse.
void PropObject::MakeBlast() {
    m_collisionDetector = m_master->Add<CollisionDetector>();
    const int only = LayerOf(LaneName() + " Only");

    const Ref<SceneObject> blast = SceneObject::Create("PointEffector", Ref<SceneObject>(&Owner()));
    blast->SetLayer(only);
    m_pointEffectorCollider = blast->Add<CircleCollider2D>();
    m_pointEffectorCollider->SetRadius(m_blastRadius);
    m_pointEffectorCollider->SetTrigger(true);
    m_pointEffectorCollider->SetUsedByEffector(true);
    m_pointEffector = blast->Add<PointEffector2D>();
    m_pointEffector->SetUseColliderMask(true);
    m_pointEffector->SetForceMagnitude(m_blastForceScale * m_blastForce);
    m_pointEffector->SetForceSource(EffectorTarget2D::RigidBody);
    m_pointEffector->SetForceTarget(EffectorTarget2D::Collider);
    // The force falls with the square of the distance: with a scale of 1, a blast force of 10 at
    // one metre is 2.5 at two metres.
    m_pointEffector->SetForceMode(EffectorForceMode2D::InverseSquared);

    // The opponent lane gets no kill zone, so m_deathTrigger stays null there and its users have
    // to check it.
    if (m_explosionKillsPlayer && m_playerType == PlayerType::Player) {
        const Ref<SceneObject> kill = SceneObject::Create("DeathTrigger", Ref<SceneObject>(&Owner()));
        kill->SetLayer(only);
        kill->SetTag(std::string(k_killTag));
        m_deathTrigger = kill->Add<CircleCollider2D>();
        m_deathTrigger->SetRadius(m_killRange);
        m_deathTrigger->SetTrigger(true);
    }
    SetBlastOn(false);

    if (const Ref<SceneObject> effect =
            m_explosionEffect.empty() ? Ref<SceneObject>() : Resources::LoadTemplate(m_explosionEffect)) {
        // The effect hangs under the prop's parent and not under the master, so it does not go
        // inactive when Explode switches the master off.
        const Ref<SceneObject> instance =
            effect->Instantiate(m_master->GetTransform().Position(), k_noRotation, Owner().Parent());
        instance->SetTag(std::string(k_levelAssetTag));
        m_explosionEffectInstance = instance->FindInChildren<ParticleSystem>(Inactive::Include);
        instance->SetActive(false);
    }
}

// Splits the one authored wind zone into three, so that the default layers, the truck's shells and
// the antenna can each be pushed with a force of their own. The streak particles are set up even
// when there is no zone.
void PropObject::MakeFanZones() {
    if (m_areaEffectorDefault) {
        m_areaEffectorDefault->SetForceMagnitude(m_windForce);
        if (const Ref<BoxCollider2D> box = m_areaEffectorDefault->Owner().Find<BoxCollider2D>()) {
            // The box keeps its height and is shifted by half its length, which leaves one end at
            // the zone's origin: a distance of 20 gives an offset of -10 and a span in x from -20
            // to 0.
            box->SetSize({m_windDistance, box->Size().y});
            box->SetOffset({-0.5f * m_windDistance, box->Offset().y});
        }
        SceneObject& zone = m_areaEffectorDefault->Owner();
        // Copied after the box has its size, because nothing resizes the copies later.
        const Ref<SceneObject> truck = zone.Instantiate(zone.Parent());
        const Ref<SceneObject> antenna = zone.Instantiate(zone.Parent());
        for (const Ref<SceneObject>& copy : {truck, antenna}) {
            copy->GetTransform().SetLocalPosition(zone.GetTransform().LocalPosition());
            copy->GetTransform().SetLocalRotation(zone.GetTransform().LocalRotation());
            copy->GetTransform().SetLocalScale(zone.GetTransform().LocalScale());
        }
        m_areaEffectorTruck = truck->Find<AreaEffector2D>();
        m_areaEffectorAntenna = antenna->Find<AreaEffector2D>();
        m_wexelAreaEffectorDefault = zone.Find<WexelAreaEffector2D>();
        m_wexelAreaEffectorTruck = truck->Find<WexelAreaEffector2D>();
        m_wexelAreaEffectorAntenna = antenna->Find<WexelAreaEffector2D>();
        // Needs all the zone references above in place, as it also hands each engine magnitude on
        // to the matching own zone.
        ApplyForces();
        // Where the own wind zones exist they do the pushing, and the engine's stand still.
        for (const auto& [engine, own] : {std::pair{m_areaEffectorDefault, m_wexelAreaEffectorDefault},
                                          std::pair{m_areaEffectorTruck, m_wexelAreaEffectorTruck},
                                          std::pair{m_areaEffectorAntenna, m_wexelAreaEffectorAntenna}}) {
            // The disabled engine effector is still kept up to date: ApplyForces and
            // SetCollisionLayers copy its force and mask to the own zone.
            if (own && engine) {
                engine->SetEnabled(false);
            }
        }
    }
    if (m_streakParticles) {
        const float speed = m_windForce * k_streakSpeedPerNewton;
        m_streakParticles->SetStartSpeed({speed, speed});
        // A streak lives just long enough to cross the wind's reach: a force of 0.5 gives a speed
        // of 20, and over 20 metres that is 1 second. Without a positive speed the lifetime is 0,
        // which avoids the division.
        const float lifetime = speed > 0.0f ? m_windDistance / speed : 0.0f;
        m_streakParticles->SetStartLifetime({lifetime, lifetime});
        m_streakParticles->Play();
    }
}

void PropObject::SetCollisionLayers() {
    const std::string lane = LaneName();
    const std::string other = OtherLaneName();
    for (const Ref<Collider2D>& collider : Owner().FindAllInChildren<Collider2D>(Inactive::Include)) {
        SceneObject& object = collider->Owner();
        const std::string& name = Layers::Name(object.Layer());
        // In the opponent lane "Player Near" becomes "Opponent Near". A layer that does not name
        // the other lane is left alone, as is one whose counterpart does not exist, so a repeated
        // call for the same lane moves nothing further.
        if (name.find(other) != std::string::npos) {
            if (const std::optional<int> layer = Layers::Find(Swapped(name, other, lane))) {
                object.SetLayer(*layer);
            }
        }
    }
    // Sets one bit per layer, so layers 8 and 9 give 256 + 512 = 768. An unknown name adds no bit,
    // where LayerOf would have fallen back to layer 0.
    const auto mask = [](std::initializer_list<std::string> names) {
        LayerMask result{0u};
        for (const std::string& name : names) {
            if (const std::optional<int> layer = Layers::Find(name)) {
                result.bits |= 1u << *layer;
            }
        }
        return result;
    };
    const LayerMask only = mask({lane + " Only"});
    const LayerMask shells = mask({lane + " Near", lane + " Far"});
    const LayerMask antenna = mask({"Antenna " + lane});
    if (m_pointEffector) {
        m_pointEffector->SetColliderMask(mask({lane + " Only", lane + " Near", lane + " Far"}));
    }
    for (const auto& [engine, own, layers] : {std::tuple{m_areaEffectorDefault, m_wexelAreaEffectorDefault, only},
                                              std::tuple{m_areaEffectorTruck, m_wexelAreaEffectorTruck, shells},
                                              std::tuple{m_areaEffectorAntenna, m_wexelAreaEffectorAntenna, antenna}}) {
        if (engine) {
            engine->SetUseColliderMask(true);
            engine->SetColliderMask(layers);
        }
        if (own) {
            own->SetUseColliderMask(true);
            own->SetColliderMask(engine ? engine->ColliderMask() : layers);
        }
    }
}

void PropObject::UpdateTruckType(const std::string& truckType) {
    m_truckType = truckType;
    // Both scales go back to 1 first, so a truck without an entry does not inherit those of the
    // previous truck. If a name is listed twice, the last entry wins.
    m_blastForceScale = 1.0f;
    m_windForceScale = 1.0f;
    for (const TruckModifiers& modifier : m_truckModifiers) {
        if (modifier.m_truckName == truckType) {
            m_blastForceScale = modifier.m_blastForceScale;
            m_windForceScale = modifier.m_windForceScale;
        }
    }
    ApplyForces();
}

void PropObject::ApplyForces() {
    if (m_pointEffector) {
        m_pointEffector->SetForceMagnitude(m_blastForceScale * m_blastForce);
    }
    if (m_areaEffectorDefault) {
        m_areaEffectorDefault->SetForceMagnitude(m_windForce);
    }
    if (m_areaEffectorTruck) {
        m_areaEffectorTruck->SetForceMagnitude(m_windForceScale * m_windForce);
    }
    if (m_areaEffectorAntenna) {
        // The antenna scale comes on top of the truck's: with a wind of 0.5, a truck scale of 2
        // and an antenna scale of 0.25, the truck zone gets 1 and the antenna zone 0.25, while the
        // default zone stays at 0.5.
        m_areaEffectorAntenna->SetForceMagnitude(m_antennaWindForceScale * m_windForceScale * m_windForce);
    }
    // Has to follow the assignments above, since the own zones take their force from the engine
    // effectors.
    for (const auto& [engine, own] : {std::pair{m_areaEffectorDefault, m_wexelAreaEffectorDefault},
                                      std::pair{m_areaEffectorTruck, m_wexelAreaEffectorTruck},
                                      std::pair{m_areaEffectorAntenna, m_wexelAreaEffectorAntenna}}) {
        if (engine && own) {
            own->SetForceMagnitude(engine->ForceMagnitude());
        }
    }
}

void PropObject::ResetProp() {
    for (std::size_t i = 0; i < m_allTransforms.size(); ++i) {
        if (const Ref<SceneObject>& object = m_allTransforms[i]) {
            object->GetTransform().SetPose(m_startPositions[i], m_startRotations[i]);
            // The body goes back with its transform at once: left to follow it at the next step, it could miss a
            // move made between two steps and stay where the last run had pushed it.
            if (const Ref<RigidBody2D> body = object->Find<RigidBody2D>()) {
                body->SetPosition(Vec2(m_startPositions[i]));
                body->SetRotation(ToEuler(m_startRotations[i]).z);
            }
        }
    }
    // A restored pose alone would leave the body moving with the speed of the last run. Kinematic
    // is set again because crossing the trigger line may have cleared it.
    if (m_rigidbody) {
        m_rigidbody->SetVelocity(Vec2(0.0f));
        m_rigidbody->SetAngularVelocity(0.0f);
        if (m_waitForTrigger || m_static) {
            m_rigidbody->SetKinematic(true);
        }
    }
    // Explode leaves the master inactive, and the detector cycled below sits on it.
    if (m_master) {
        m_master->SetActive(true);
    }
    if (m_collisionDetector) {
        // Off and on forgets a touch of the last run's final step, which would light the fuse anew.
        m_collisionDetector->SetEnabled(false);
        m_collisionDetector->SetEnabled(true);
    }
    // Ends a blast that the restart cut short.
    SetBlastOn(false);
    if (m_explosionEffectInstance) {
        m_explosionEffectInstance->Owner().SetActive(false);
    }
    m_activated = false;
    m_triggered = false;
    // m_explodeTime can keep its old value: it is read only while m_exploded is set, and Explode
    // sets both together.
    m_exploded = false;
    m_fuseTime = -1.0f;
}

} // namespace Axle
