/*
 * Creates, places, tunes and paints the vehicle that stands for a truck in the race.
 * LoadController refreshes the present vehicle or replaces it, then rebuilds the upgrade
 * components and has ApplyUpgrades add their rows to the base tuning. The controller interface is
 * looked up afresh on each use, while the customisation interface is cached together with a Ref to
 * the object it came from. Loading does not paint: LoadCustomisation is a separate call and does
 * nothing until a vehicle exists.
 */
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/System/Utils/ResourceManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

constexpr std::string_view k_templateSuffix = "Truck";
constexpr std::string_view k_coinIconPrefix = "Coin";

} // namespace

ITruckController* Truck::TruckController() const {
    const SceneObject* vehicle = m_controller.Get();
    return vehicle ? vehicle->FindInterface<ITruckController>() : nullptr;
}

// Drops the cached customisation too, since it points into the previous vehicle.
void Truck::SetTruckController(Ref<SceneObject> vehicle) {
    m_controller = vehicle;
    m_customisation = nullptr;
    m_customisationOwner = {};
}

ITruckCustomisation* Truck::TruckCustomisation() {
    // Looks again when nothing is cached or when the owner's Ref has become empty; the raw pointer
    // is only as good as that Ref.
    if ((!m_customisation || !m_customisationOwner) && m_controller) {
        m_customisation = m_controller->FindInterface<ITruckCustomisation>();
        m_customisationOwner = m_customisation ? m_controller : Ref<SceneObject>();
    }
    return m_customisationOwner ? m_customisation : nullptr;
}

float Truck::CourseDistance() const {
    const ITruckController* controller = TruckController();
    return controller ? controller->CourseDistance() : 0.0f;
}

void Truck::LoadController(const std::string& truckType, bool isPlayer) {
    // With the same type the vehicle stays where it is, and only its parts and tuning are redone.
    // That is enough for changed upgrade levels or another selected prestige level to take effect.
    if (TruckController() && truckType == m_truckType) {
        if (isPlayer) {
            SetLastLoadedPrestigeLevel(m_selectedPrestigeLevel);
        }
        SetUpgradeComponents();
        ApplyUpgrades();
        if (ITruckLevel* level = TruckServices::Level()) {
            level->SetupCoinsForPlayerTruck();
        }
        return;
    }
    // The old vehicle goes before the template is looked up, so a failed load leaves the truck
    // without a vehicle. For "Micro" the template is "MicroTruck" and the coin icon "CoinMicro".
    DestroyController();

    const Ref<SceneObject> vehicleTemplate =
        ResourceManager::LoadResource<SceneObject>(truckType + std::string(k_templateSuffix), false);
    if (!vehicleTemplate) {
        WexelCore::LogError("Truck: no vehicle template for " + truckType);
        return;
    }
    SetTruckController(vehicleTemplate->Instantiate());
    m_coinIconTexture = Resources::Load<Texture>(std::string(k_coinIconPrefix) + truckType);
    m_controller->SetName(isPlayer ? "PlayerTruck" : "OpponentTruck");
    // Must precede SetUpgradeComponents, ApplyUpgrades and the saving of the last loaded level,
    // which all work from m_truckType.
    m_truckType = truckType;
    // Checked here because PlaceVehicle and the environment call below dereference the controller
    // without a test.
    if (!TruckController()) {
        WexelCore::LogError("Truck: the vehicle " + truckType + " has no controller");
        DestroyController();
        return;
    }
    if (isPlayer) {
        m_controller->MarkPersistent();
        SetLastLoadedPrestigeLevel(m_selectedPrestigeLevel);
    }
    PlaceVehicle(isPlayer);

    // The components come first: ApplyUpgrades reads its rows from them, and the old ones may
    // belong to another type or prestige level.
    SetUpgradeComponents();
    ApplyUpgrades();
    if (ITruckLevel* level = TruckServices::Level()) {
        TruckController()->SetEnvironmentType(level->EnvironmentName());
        level->UpdatePerTruckValues();
        level->SetupCoinsForPlayerTruck();
    }
}

// Needs a vehicle with a controller. The transform supplies the depth that ResetPosition, taking
// only x and y, cannot: -3.9 for the player and 3.9 for the opponent. The opponent is reset as a
// replay.
void Truck::PlaceVehicle(bool isPlayer) {
    ITruckController& controller = *TruckController();
    const Vec3 start = isPlayer ? k_playerStart : k_opponentStart;
    const float height = controller.SpawnHeight();
    m_controller->GetTransform().SetPosition({start.x, height, start.z});
    controller.ResetPosition({start.x, height}, !isPlayer);
    if (!isPlayer) {
        controller.SetCollisionLayers(PlayerType::Opponent);
    }
}

void Truck::ApplyUpgrades() {
    ITruckController* controller = TruckController();
    if (!controller) {
        return;
    }
    controller->SetBaseUpgradesFromPrefs(m_truckType);
    // Without this, a second call would add the rows on top of the first. With a base speed of 20
    // and rows that add 2 in total, each call ends at 22 instead of climbing to 24.
    controller->ResetUpgrades();
    for (const auto& component : m_upgrades) {
        const UpgradeItem* item = component->GetItem();
        if (!item) {
            // Every level of every part has a row in a sound table; a hole is a content fault worth hearing of.
            WexelCore::LogError(fmt::format("Truck: no upgrade row for {} {} level {}", m_truckType,
                                            component->UpgradePartAsString(), component->Level()));
            continue;
        }
        // Each part adds to what the parts before it left. Values that joints, bodies or colliders
        // hold go through setters so that they take effect there; the others are changed by
        // reference and read in the controller's steps.
        controller->SetCentreOfMassOffset(controller->CentreOfMassOffset() +
                                          Vec2(item->m_centreOfMassOffsetX, item->m_centreOfMassOffsetY));
        controller->ForwardSpeed() += item->m_forwardSpeed;
        controller->MaxTorque() += item->m_maxTorque;
        controller->SetWheelFriction(controller->WheelFriction() + item->m_wheelFriction);
        controller->ThrottleTime() += item->m_throttleTime;
        controller->SetSuspensionStiffness(controller->SuspensionStiffness() + item->m_suspensionStiffness);
        controller->SetSuspensionDamping(controller->SuspensionDamping() + item->m_suspensionDamping);
        controller->MidAirTorque() += item->m_midAirTorque;
        controller->MidAirMaxRotate() += item->m_midAirMaxRotate;
        controller->SetWheelMass(controller->WheelMass() + item->m_wheelMass);
    }
}

void Truck::ApplyLatestABTestData() {
    if (ITruckController* controller = TruckController()) {
        // Has to come before ApplyUpgrades, which reads the base from the saved values again and
        // so picks up the remote ones saved here.
        controller->SetBaseUpgradesFromABTestData(m_truckType);
    }
    ApplyUpgrades();
}

void Truck::LoadCustomisation(const std::string& truckType, int prestigeLevel) {
    if (!m_controller) {
        return;
    }
    // Forces a fresh lookup on the present vehicle.
    m_customisation = nullptr;
    ITruckCustomisation* customisation = TruckCustomisation();
    if (!customisation) {
        return;
    }
    const Ref<UpgradeLibrary> library = TruckServices::Library();
    // The type and level come from the arguments, not from the truck's own fields. A missing
    // library counts the same as a missing row, and the dealer's colour is tried next.
    if (const PrestigeItem* prestige = library ? library->GetPrestige(truckType, prestigeLevel) : nullptr) {
        customisation->ChangeColour(prestige->TruckColour());
        return;
    }
    const Ref<Dealer> dealer = TruckServices::TheDealer();
    if (const Axle::DealerItem* item = dealer ? dealer->GetItem(truckType) : nullptr) {
        customisation->ChangeColour(item->TruckColour());
        return;
    }
    customisation->ChangeToDefaultColour();
}

void Truck::DestroyController() {
    if (m_controller) {
        m_controller->Destroy();
    }
    // Runs even when the Ref was already empty, so no cached customisation outlives its vehicle.
    SetTruckController({});
}

// Puts the vehicle back at the player's start as a non-replay, whichever side it was loaded for;
// tuning and paint are not touched.
void Truck::RestPosition() {
    ITruckController* controller = TruckController();
    if (!controller) {
        return;
    }
    const float height = controller->SpawnHeight();
    m_controller->GetTransform().SetPosition({k_playerStart.x, height, k_playerStart.z});
    controller->ResetPosition({k_playerStart.x, height}, false);
}

} // namespace Axle
