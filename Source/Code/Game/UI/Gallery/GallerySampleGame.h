#pragma once

#include "Code/Game/Level/StageServices.h"

#include <array>

namespace Axle {

/// What the gallery's menu pages need of the game when no game runs: the built-in ghosts go by the names the game
/// gives them, and nothing is reported. Install puts it in place only while no game is; Uninstall takes it away
/// again if it did.
class GallerySampleGame final : public StageServices::IGame {
public:
    void Install() {
        if (!StageServices::Game()) {
            StageServices::SetGame(this);
            m_installed = true;
        }
    }
    void Uninstall() {
        if (m_installed && StageServices::Game() == this) {
            StageServices::SetGame(nullptr);
        }
        m_installed = false;
    }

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
    bool m_installed = false;
};

} // namespace Axle
