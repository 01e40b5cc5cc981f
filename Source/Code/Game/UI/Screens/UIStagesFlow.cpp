/*
 * Decides what happens when the player wants to race, buy or leave with the selected stage. An
 * unlocked stage goes through LoadSelectedAndSwitchTo, which shows the wanted screen at once if
 * the stage is already loaded, or else keeps its name in m_pendingScreen until OnStageLoaded. A
 * locked stage goes through AttemptPurchase, which either pays and unlocks or offers the shop. The
 * top bar's tabs take the same two paths, with a confirmation before a purchase.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIConfirmationPopup.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UINotEnoughPopup.h"
#include "Code/Game/UI/Screens/UIStagesScreen.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Plugins/WexelCore/WexelCore.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_UNLOCK_TITLE", "POPUP_UNLOCK_BODY", "POPUP_YOU_NEED", "BUTTON_GOTO_STORE"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

constexpr std::string_view k_premium = "Premium";

void SwitchVehicleUiSkinToPlayerTruck() {
    const Ref<Player> player = Game::Service(&Game::Player);
    const Truck* truck = player ? player->GetTruck() : nullptr;
    // Without a player, a truck or a dealer item no event is sent, and the current skin stays.
    if (const DealerItem* item = truck ? truck->DealerItem() : nullptr) {
        MenuActions::Route(UIEventCode::SwitchVehicleUiSkin, item);
    }
}

} // namespace

void UIStagesScreen::OnStageClicked() {
    if (!m_selectedStage) {
        return;
    }
    if (m_selectedStage->IsLocked()) {
        AttemptPurchase();
    } else {
        // Goes through the button's handler, so that a press on the panel obeys the same
        // CanPressButton check.
        OnSelectButtonClicked();
    }
}

void UIStagesScreen::OnSelectButtonClicked() {
    if (!m_selectedStage || !ScreenCollection::CanPressButton()) {
        return;
    }
    SwitchVehicleUiSkinToPlayerTruck();
    LoadSelectedAndSwitchTo(std::string(Game::k_hudScreenName));
}

void UIStagesScreen::OnBuyButtonClicked() {
    AttemptPurchase();
}

void UIStagesScreen::LoadSelectedAndSwitchTo(const std::string& screenName) {
    // One load at a time: the screen that asked first is shown once its level stands, and a switch before that
    // would show a race without a track.
    if (!m_pendingScreen.empty() || !m_selectedStage) {
        return;
    }
    // The level must also still exist: having loaded this stage last isn't enough if no level
    // stands now.
    if (m_loadedStage && m_loadedStage == m_selectedStage && Game::Level()) {
        MenuActions::SwitchTo(screenName);
        return;
    }
    const Ref<Game> game = Game::Get();
    if (!game) {
        return;
    }
    // The name and the handler are set before LoadStage, so that a load that finished within the
    // call would still find both.
    m_pendingScreen = screenName;
    if (!m_levelLoadedHooked) {
        Game::OnLevelLoaded().Add(this, &UIStagesScreen::OnStageLoaded);
        m_levelLoadedHooked = true;
    }
    m_loadedStage = m_selectedStage;
    game->LoadStage(m_selectedStage);
}

void UIStagesScreen::OnStageLoaded() {
    Game::OnLevelLoaded().RemoveAll(this);
    m_levelLoadedHooked = false;
    // Emptied before the switch, because a name left here would make LoadSelectedAndSwitchTo drop
    // every later request.
    const std::string screen = std::exchange(m_pendingScreen, {});
    if (!screen.empty()) {
        MenuActions::SwitchTo(screen);
    }
}

void UIStagesScreen::AttemptPurchase() {
    if (!m_selectedStage) {
        return;
    }
    StageInfo& stage = *m_selectedStage;
    const Ref<Currency> wallet = Game::Service(&Game::Currency);
    const CurrencyAmount price(std::string(k_premium), stage.m_cost);
    // The order matters: the balance is touched last, so a stage that isn't ready to be bought
    // costs nothing. Purchase runs only after the payment went through.
    if (stage.CanPurchase() == StageInfo::StagePurchaseResult::ReadyToProcess && wallet &&
        wallet->RemoveFromBalance(price, "Track", stage.m_name, true, true)) {
        stage.Purchase();
        UpdateSelectedStage();
        return;
    }
    const std::int32_t balance = wallet ? std::max(0, wallet->GetBalance(std::string(k_premium))) : 0;
    // With a cost of 500 and a balance of 350 the popup asks for 150. A missing wallet counts as
    // 0, so the whole cost is asked for.
    const std::int32_t shortfall = std::max(0, stage.m_cost - balance);
    const std::string title = "~" + WexelCore::Localise("POPUP_YOU_NEED");
    const Ref<UIStagesScreen> self(*this);
    const auto goToShop = [self] {
        if (self) {
            self->OnGotoShop();
        }
    };
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        auto data = std::make_shared<NotEnoughPopupData>(title, "", shortfall, shortfall, "", goToShop);
        data->SetConfirmationText("BUTTON_GOTO_STORE");
        manager->OpenPopupWith(std::string(k_notEnoughPopupName), data);
    }
}

void UIStagesScreen::OnGotoShop() {
    MenuActions::SwitchTo(std::string(k_shopScreenName));
}

void UIStagesScreen::OnTopBarSwitchTabClicked(const std::string& screenName) {
    if (!m_selectedStage) {
        MenuActions::SwitchTo(screenName);
        return;
    }
    if (!m_selectedStage->IsLocked()) {
        LoadSelectedAndSwitchTo(screenName);
        return;
    }
    // A locked stage can't be loaded, so the tab press turns into an offer to buy it. Confirming
    // tries the purchase, and declining selects the stage of the current level again. Neither
    // answer opens the tab itself.
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!manager) {
        return;
    }
    const std::string name = m_selectedStage->DisplayName();
    const Ref<UIStagesScreen> self(*this);
    auto data = std::make_shared<ConfirmationPopupData>(
        "~" + WexelCore::LocaliseFormat("POPUP_UNLOCK_TITLE", name),
        "~" + WexelCore::LocaliseFormat("POPUP_UNLOCK_BODY", name),
        [self] {
            if (self) {
                self->AttemptPurchase();
            }
        },
        [self] {
            if (self) {
                self->SelectCurrentStage();
            }
        });
    data->SetConfirmationText(std::to_string(m_selectedStage->m_cost));
    manager->OpenPopupWith(std::string(k_purchasePopupName), data);
}

} // namespace Axle
