#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Truck/Dealer.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// Trucks that are won instead of bought: by progress on a stage, or by a cross-promotion.
namespace Axle {
namespace {

/// A truck's authored criterion as the game judges it. Progress is judged as a stage's unlock rule is; a
/// cross-promotion holds once the game has received its event.
class AuthoredWinCondition : public IWinCriterion {
public:
    explicit AuthoredWinCondition(UnlockCriterion criterion) : m_criterion(std::move(criterion)) {}

    bool IsSatisfied() const override {
        if (IsXPromo()) {
            const Ref<Game> game = Game::Get();
            return game && game->HasXPromoEvent(m_criterion.XPromoEvent());
        }
        return m_criterion.IsSatisfied();
    }
    bool IsXPromo() const override { return m_criterion.Type() == UnlockCriterion::CriterionType::XPromo; }
    void DebugLock() override { m_criterion.DebugLock(); }
    void DebugUnlock() override { m_criterion.DebugUnlock(); }

private:
    UnlockCriterion m_criterion;
};

} // namespace

void Game::HandOverWinConditions() {
    if (!m_dealer) {
        return;
    }
    for (DealerItem& item : m_dealer->Items()) {
        if (item.WinCondition()) {
            continue;
        }
        UnlockCriterion criterion = item.m_winCriterion;
        if (!criterion.m_stage && !item.m_winStage.empty()) {
            // The library answers its first stage for a name it lacks: only an exact match will do.
            const Ref<StageInfo> stage =
                m_stageLibrary ? m_stageLibrary->FindStageByName(item.m_winStage) : Ref<StageInfo>();
            if (stage && stage->m_name == item.m_winStage) {
                item.m_winCriterion.m_stage = stage;
                criterion.m_stage = stage;
            } else {
                WexelCore::LogError("Dealer: " + item.Name() +
                                    " is won on a stage that does not exist: " + item.m_winStage);
            }
        }
        item.SetWinCriterion(std::make_shared<AuthoredWinCondition>(std::move(criterion)));
    }
}

void Game::ClaimCrossPromotion(const std::string& promotionId) {
    if (promotionId.empty()) {
        return;
    }
    AddXPromoEvent(promotionId);
    if (!m_dealer) {
        return;
    }
    bool claimed = false;
    for (const DealerItem& item : m_dealer->Items()) {
        // Asking records a truck whose condition now holds as won, and reports it.
        if (item.IsXPromo() && item.CanUnlock() && !item.IsPurchased()) {
            claimed = item.IsUnlocked() || claimed;
        }
    }
    if (claimed) {
        WexelPlayerPrefs::CloudSync();
    }
}

} // namespace Axle
