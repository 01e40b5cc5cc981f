#pragma once

#include "Code/Game/Level/StageServices.h"

#include <array>
#include <string_view>

namespace Axle {

/// What the gallery's menu pages need of the game when no game runs: the built-in ghosts go by the names the game
/// gives them, the player drives the first truck as bought, and nothing is reported. Install puts each side in place
/// only while the game has none; Uninstall takes away again what it put there.
class GallerySampleGame final : public StageServices::IGame, public StageServices::IPlayer {
public:
    static constexpr std::string_view k_truck = "Micro";

    void Install() {
        if (!StageServices::Game()) {
            StageServices::SetGame(this);
            m_installedGame = true;
        }
        if (!StageServices::Player()) {
            StageServices::SetPlayer(this);
            m_installedPlayer = true;
        }
    }
    void Uninstall() {
        if (m_installedGame && StageServices::Game() == this) {
            StageServices::SetGame(nullptr);
        }
        if (m_installedPlayer && StageServices::Player() == this) {
            StageServices::SetPlayer(nullptr);
        }
        m_installedGame = false;
        m_installedPlayer = false;
    }

    std::string CurrentTruckType() const override { return std::string(k_truck); }
    int CurrentPrestigeLevel() const override { return 0; }
    bool HasVIPLeaderboardAccess() const override { return false; }

    void AddXPromoEvent(const std::string&) override {}
    void RemoveXPromoEvent(const std::string&) override {}
    std::string GhostNameKey(int ghostIndex) const override {
        constexpr std::array<const char*, 3> k_names{"GHOST_NAME_ROOKIE", "GHOST_NAME_RACER", "GHOST_NAME_CHAMPION"};
        return ghostIndex >= 0 && ghostIndex < static_cast<int>(k_names.size()) ? k_names[ghostIndex] : "";
    }
    std::optional<std::int32_t> LevelStageVersion() const override { return std::nullopt; }
    std::optional<float> LevelDistance() const override { return std::nullopt; }
    void ReportStageUnlock(const std::string&, bool) override {}
    void ReportGhostBeaten() override {}
    std::int32_t GetABTestAttributeInt(const std::string&, std::int32_t defaultValue) const override {
        return defaultValue;
    }

private:
    bool m_installedGame = false;
    bool m_installedPlayer = false;
};

} // namespace Axle
