// The upsell after a run: each run counts the offers down, a few stages make an offer ready, and the post-run steps
// open the ready one once the store has its products.
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIEndOfRunScreen.h"
#include "Code/Game/UI/Screens/UIUpsellPopup.h"
#include "Code/Game/UI/UIServices.h"
#include "Plugins/WexelStore/WexelStoreAccess.h"

namespace Axle {
namespace {

constexpr std::string_view k_classicItem = "OpenClassic";
constexpr std::string_view k_monsterItem = "MonsterRod";

// A product that is switched off or names no game item is not offered, nor is one whose truck is
// already unlocked. Without a dealer, or for an item the dealer doesn't know, the product still
// counts as offered.
bool IsOffered(const Products::Product& product, const Dealer* dealer) {
    const std::string& item = product.GameItem();
    if (item.empty() || !product.m_isEnabled) {
        return false;
    }
    const DealerItem* truck = dealer ? dealer->GetItem(item) : nullptr;
    return !(truck && truck->IsUnlocked());
}

} // namespace

// Walks the product table: an offered product's own countdown drops by one, and at zero the stage
// conditions below may mark it ready. The choice is left in m_upsellProductToShow, which
// OpenUpsell reads later; without a product table nothing changes.
void UIEndOfRunScreen::ChooseUpsell(const StageInfo& stage, bool finished, float time) {
    const Ref<Products> products = FindByType<Products>();
    if (!products) {
        return;
    }
    UIServices::IRace* race = UIServices::Race();
    const ReplayDescription* opponent = race ? race->OpponentReplay() : nullptr;
    const Ref<Dealer> dealer = FindByType<Dealer>();
    for (const Products::Product& product : products->AllProducts()) {
        if (IsOffered(product, dealer.Get())) {
            if (const std::int32_t left = product.NumRacesUntilNextUpsell(); left >= 1) {
                product.SetNumRacesUntilNextUpsell(left - 1);
            }
            // Read again after the step down, so a count of 1 becomes 0 and the product is
            // considered in this same run, while a count of 2 becomes 1 and waits.
            if (product.NumRacesUntilNextUpsell() <= 0) {
                const std::string& item = product.GameItem();
                if (item == k_classicItem && UIServices::Services().NumPurchases() == 0 &&
                    stage.m_name.starts_with("City1")) {
                    // The size check must come before index 2 is read. Against a third ghost of
                    // 42.5 a finished run of 41.0 passes, while 42.5 does not, because a tie is no
                    // win.
                    const bool beatThirdGhost =
                        finished && stage.m_ghosts.size() > 2 && time < stage.m_ghosts[2].m_time;
                    // A non-null opponent implies that race was found, so race needs no check of
                    // its own.
                    const bool raceClassicGhost = opponent && opponent->replayType() == ReplayType::Wexel &&
                                                  race->OpponentTruckModel() == k_classicItem;
                    if (beatThirdGhost || raceClassicGhost) {
                        product.SetIsReadyForUpsell(true);
                    }
                } else if (item == k_monsterItem && stage.m_name == "Desert1" && !finished) {
                    product.SetIsReadyForUpsell(true);
                }
                // The flag decides here, not this run's conditions, so a product that was already
                // marked ready is picked on any stage. A later ready product replaces an earlier
                // one.
                if (product.IsReadyForUpsell()) {
                    m_upsellProductToShow = product;
                }
            }
        }
        // Between any two offers the table waits its own count of runs.
        if (const std::int32_t left = products->NumRacesUntilNextUpsell(); left >= 1) {
            products->SetNumRacesUntilNextUpsell(left - 1);
            m_upsellProductToShow.reset();
        }
    }
}

// False means that no popup was opened and nothing will call ReturnToFrontEnd from here, so the
// caller has to go on by itself.
bool UIEndOfRunScreen::OpenUpsell() {
    const IWexelStore* store = WexelStoreAccess::Store();
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    if (!m_upsellProductToShow || !store || !store->IsStoreSetup() || !manager) {
        return false;
    }
    // The callback may run after this function has returned, so it holds its own Ref and tests it
    // before use.
    const Ref<UIEndOfRunScreen> self(*this);
    manager->OpenPopupWith(m_showNewUpsellPopup ? "UpsellPopup_ver2" : "UpsellPopup",
                           std::make_shared<UpsellPopupData>(*m_upsellProductToShow, [self] {
                               if (self) {
                                   self->ReturnToFrontEnd();
                               }
                           }));
    return true;
}

} // namespace Axle
