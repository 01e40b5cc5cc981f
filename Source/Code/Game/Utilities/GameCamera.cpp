/*
 * Registers the race camera with the trucks and the game on creation, and switches the camera and
 * its optional effects on and off as one.
 */
#include "Code/Game/Utilities/GameCamera.h"

#include "Code/Game/Game.h"
#include "Code/Game/Physics/TruckRace.h"
#include "Code/Game/Rendering/BlurWexel.h"
#include "Code/Game/Rendering/RenderSoftParticleDepth.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(GameCamera, Component);

void GameCamera::OnCreate() {
    m_camera = Owner().Find<Axle::Camera>();
    m_softParticles = Owner().Find<RenderSoftParticleDepth>();
    m_blurWexel = Owner().Find<BlurWexel>();
    // Inactive children count too, so a look component that starts switched off is still
    // registered.
    TruckRace::SetCamera(Owner().FindInChildren<TouchLook>(Inactive::Include));
    if (WexelSingleton<Game>::Exists()) {
        Game::SetGameCamera(this);
    }
}

void GameCamera::OnDestroy() {
    // Clears the shared camera only when it belongs to this object, so a camera that another
    // holder has registered since stays in place.
    if (TruckRace::Camera() && TruckRace::Camera()->Owner().IsInside(Owner())) {
        TruckRace::SetCamera({});
    }
}

void GameCamera::DisableCamera() {
    if (m_camera) {
        m_camera->SetEnabled(false);
    }
    SetEffectsRender(false);
}

void GameCamera::EnableCamera() {
    if (m_camera) {
        m_camera->SetEnabled(true);
    }
    SetEffectsRender(true);
}

void GameCamera::SetEffectsRender(bool render) {
    if (m_softParticles) {
        m_softParticles->SetRender(render);
    }
    if (m_blurWexel) {
        m_blurWexel->SetRender(render);
    }
}

} // namespace Axle
