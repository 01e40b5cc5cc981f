#include "Code/Game/Level/ILoopLane.h"
#include "Code/Game/Level/IRaceVehicle.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Truck/ITruckController.h"

#include <algorithm>

// Each physics step puts both trucks back into their lanes, and inside a loop shifts them in depth so that the way in
// and the way out, which overlap in x, keep apart.
namespace Axle {

namespace {

/// Metres over which the shift fades in from a loop's start or out towards its end, and out towards its top.
constexpr float k_loopFade = 15.0f;
/// The player's shift is kept whole up to this height above the loop's start.
constexpr float k_playerHeightMargin = 2.0f;
/// Inside each end of a loop the player's collider set is forced, whatever the loop's own trigger did.
constexpr float k_playerStateMargin = 5.0f;

} // namespace

void Level::OnFixedStep() {
    if (ITruckController* controller = PlayerController()) {
        if (IRaceVehicle* vehicle = PlayerVehicle()) {
            KeepInLane(*vehicle, *controller, true);
            CatchFall(vehicle->PlayerPosition(), vehicle->PlayerHeight());
        }
    }
    if (ITruckController* controller = OpponentTruckController()) {
        if (IRaceVehicle* vehicle = OpponentVehicle()) {
            KeepInLane(*vehicle, *controller, false);
        }
    }
}

void Level::KeepInLane(IRaceVehicle& vehicle, ITruckController& controller, bool isPlayer) {
    const float p = isPlayer ? m_playerPosition : m_opponentPosition;
    float shift = 0.0f;
    bool interpolate = true;
    for (ILoopLane* loop : m_loopSections) {
        const Vec3 start = loop->StartPos();
        const Vec3 end = loop->EndPos();
        const bool inside = start.x < p && p < end.x;
        if (inside) {
            const bool state = loop->State(isPlayer);
            const float t = std::clamp(state ? (p - start.x) / k_loopFade : (end.x - p) / k_loopFade, 0.0f, 1.0f);
            const float s = t * t * (3.0f - 2.0f * t);
            // Both trucks move towards the middle depth on the way in, and away from it on the way out.
            const float direction = (state == isPlayer) ? 1.0f : -1.0f;
            const float margin = isPlayer ? k_playerHeightMargin : 0.0f;
            const float h = (vehicle.PlayerHeight() - start.y - margin) / k_loopFade;
            const float f = h < 0.0f ? 1.0f : 1.0f - std::min(h, 1.0f);
            shift = direction * m_loopOffset * s * f;
            interpolate = false;
        }
        if (isPlayer) {
            if (p < start.x + k_playerStateMargin) {
                loop->SetState(true, true);
            } else if (p > end.x - k_playerStateMargin) {
                loop->SetState(true, false);
            }
        } else if (!inside) {
            if (p < start.x) {
                loop->SetState(false, true);
            } else if (p > end.x) {
                loop->SetState(false, false);
            }
        }
    }
    auto* component = dynamic_cast<Component*>(&controller);
    if (component) {
        Transform& root = component->GetTransform();
        const Vec3 at = root.Position();
        root.SetPosition({at.x, at.y, (isPlayer ? k_playerLane : k_opponentLane) + shift});
    }
    vehicle.SetRBInterpolation(interpolate);
}

} // namespace Axle
