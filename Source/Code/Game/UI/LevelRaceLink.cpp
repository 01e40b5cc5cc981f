/*
 * Forwards the UI's race calls to the current level, and to the player's truck for fuel, death,
 * distance and pedals. One adapter without state serves every level, because it looks the level up
 * on each call. The race source hands the adapter out only while a level exists, and the
 * forwarding methods rely on that: they dereference the level without a test. Install sets three
 * callbacks and Uninstall empties the same three.
 */
#include "Code/Game/UI/LevelRaceLink.h"

#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UIServices.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Application.h"

namespace Axle::LevelRaceLink {
namespace {

// Null as soon as the player, the truck or a controller of this type is missing, so callers have a
// single result to test.
TruckController* PlayerController() {
    Player* player = LevelServices::ThePlayer();
    Truck* truck = player ? player->GetTruck() : nullptr;
    return truck ? dynamic_cast<TruckController*>(truck->TruckController()) : nullptr;
}

/// The level in play, read afresh on every call: levels come and go with the stages.
class LevelRace final : public UIServices::IRace {
public:
    static Level* TheLevel() { return LevelServices::CurrentLevel(); }

    void SetupRace() override { TheLevel()->SetupRace(); }
    void StartRace() override { TheLevel()->StartRace(); }
    void Reset() override { TheLevel()->Reset(); }
    void OnQuit() override { TheLevel()->OnQuit(); }
    void FinishRace() override { TheLevel()->FinishRace(); }
    bool HasRaceStarted() const override { return TheLevel()->HasRaceStarted(); }
    bool PlayerHasFinished() const override { return TheLevel()->PlayerHasFinished(); }
    float RaceTime() const override { return TheLevel()->RaceTime(); }
    float LevelDistance() const override { return TheLevel()->GetLevelDistance(); }
    std::int32_t CheckpointRewardDistance() const override { return TheLevel()->NextCheckpointDistance(); }
    StageInfo* Stage() const override { return TheLevel()->GetStageInfo(); }
    ReplayDescription* OpponentReplay() const override {
        // The results mark the ghost beaten on the level's own description.
        return const_cast<ReplayDescription*>(TheLevel()->OpponentReplayDesc());
    }
    std::string OpponentTruckModel() const override {
        const RaceRecorder* recorder = TheLevel()->OpponentRaceRecorder();
        return recorder ? recorder->TruckModel() : std::string();
    }
    Bytes PlayerGhostData() const override {
        RaceRecorder* recorder = TheLevel()->PlayerRaceRecorder();
        return recorder ? recorder->Data() : Bytes();
    }
    // Without a truck the level reads 1.0 and not 0, so that a missing truck does not look like an
    // empty tank.
    float FuelLevel() const override {
        const TruckController* truck = PlayerController();
        return truck ? truck->FuelLevel() : 1.0f;
    }
    bool IsPlayerDead() const override {
        const TruckController* truck = PlayerController();
        return truck && truck->IsDead();
    }
    float CourseDistance() const override {
        const TruckController* truck = PlayerController();
        return truck ? truck->CourseDistance() : 0.0f;
    }
    // The brake is the truck's left input and the gas its right. With no truck the press is
    // dropped.
    void SetPedals(bool brake, bool gas) override {
        if (TruckController* truck = PlayerController()) {
            truck->SetLeftInput(brake);
            truck->SetRightInput(gas);
        }
    }
    // Gives the place as a fraction of the display: x = 480 on a display 1920 wide becomes 0.25.
    // The size test also keeps the division below from dividing by zero.
    std::optional<Vec2> OpponentViewportPosition() const override {
        auto* opponent = dynamic_cast<TruckController*>(TheLevel()->OpponentTruckController());
        const Ref<Camera> camera = Camera::Main();
        if (!opponent || !opponent->ArtShell() || !camera || Display::Width() <= 0 || Display::Height() <= 0) {
            return std::nullopt;
        }
        const Vec3 screen = camera->WorldToScreenPoint(opponent->ArtShell()->GetTransform().Position());
        // A negative z lies behind the camera, where x and y could still look like a place on the
        // screen.
        if (screen.z < 0.0f) {
            return std::nullopt;
        }
        return Vec2(screen.x / static_cast<float>(Display::Width()), screen.y / static_cast<float>(Display::Height()));
    }
};

WorldLocal<LevelRace> s_race{};

} // namespace

void Install() {
    UIServices::SetRaceSource([]() -> UIServices::IRace* { return LevelRace::TheLevel() ? &*s_race : nullptr; });
    LevelServices::SetScreenSwitcher([](const std::string& screen, std::optional<Player::CauseOfDeath> cause) {
        if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
            // The cause is unwrapped first, so the screen gets either a plain CauseOfDeath or an
            // empty any, never an any that holds an optional.
            manager->SwitchTo(screen, cause ? std::any(*cause) : std::any());
        }
    });
    LevelServices::SetTruckColourSource([] {
        const Ref<ScreenManager> manager = ScreenManager::Instance();
        // White stands in while there is no screen manager to ask.
        return manager ? manager->TruckColour() : k_white;
    });
}

void Uninstall() {
    UIServices::SetRaceSource({});
    LevelServices::SetScreenSwitcher({});
    LevelServices::SetTruckColourSource({});
}

} // namespace Axle::LevelRaceLink
