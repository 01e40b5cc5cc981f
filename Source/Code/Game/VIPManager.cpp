/*
 * Keeps one chosen opponent per stage name and runs both ends of an unlock: the price check before
 * the request and the charge after the answer. UnlockOpponent stores the loading action, and
 * FinishLoading runs it, at once when the unlock can go ahead, or later from a closed popup or the
 * end of a pack purchase. The request's outcome comes back through OnUnlockComplete, which tells
 * the rest of the game by routed events. The price from ApplyLatestABTestData serves both the
 * check and the charge.
 */
#include "Code/Game/VIPManager.h"

#include "Code/Game/Core/IWallet.h"
#include "Code/Game/Game.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/ReplayManager.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <chrono>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"POPUP_YOU_NEED", "BUTTON_BUY"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(VIPManager, Component);

namespace {

constexpr std::string_view k_premium = "Premium";
constexpr std::string_view k_eliteOpponentItem = "EliteOpponent";

/// Localised and marked with "~" as a text that is already in the player's language.
std::string LocalisedTitle(std::string_view key) {
    return "~" + WexelCore::Localise(key);
}

DateTime UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

} // namespace

void VIPManager::OnCreate() {
    // The sink outlives this call, so it holds a reference and tests it each time before it sets
    // the timer.
    const Ref<VIPManager> self(this);
    PlayerServices::SetEliteSeasonEndSink([self](DateTime end) {
        if (self) {
            self->SetTimer(end);
        }
    });
}

void VIPManager::OnDestroy() {
    // An empty sink replaces the one from OnCreate, so a later season end no longer reaches this
    // component.
    PlayerServices::SetEliteSeasonEndSink({});
    StopHearingStoreSetup();
    // The kept raw pointer is used only while it still equals the current store; a store that was
    // replaced meanwhile is not called.
    if (m_heardStore && m_heardStore == StageServices::Store()) {
        m_heardStore->SetPurchaseListener(nullptr);
    }
    m_heardStore = nullptr;
}

void VIPManager::SetSelectedEntry(const StageInfo* stage, std::optional<Entry> entry) {
    if (!stage) {
        return;
    }
    if (entry) {
        // A second choice for the same stage overwrites the first.
        m_selectedEntries.insert_or_assign(stage->m_name, std::move(*entry));
    } else {
        m_selectedEntries.erase(stage->m_name);
    }
}

bool VIPManager::HasEntry(const StageInfo& stage) const {
    return !stage.m_name.empty() && m_selectedEntries.contains(stage.m_name);
}

// The pointer leads into the map: it stays valid while other stages change, but not once this
// stage's entry is erased.
const VIPManager::Entry* VIPManager::GetEntry(const StageInfo& stage) const {
    const auto found = m_selectedEntries.find(stage.m_name);
    return found == m_selectedEntries.end() ? nullptr : &found->second;
}

bool VIPManager::IsSelectedEntry(const StageInfo& stage, const std::string& userId) const {
    const Entry* entry = GetEntry(stage);
    return !userId.empty() && entry && entry->m_userId == userId;
}

void VIPManager::ClearAllSelectedEntries() {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    if (!library) {
        return;
    }
    // Goes by the library's stages, so a selection under a name that the library lacks stays.
    for (const Ref<StageInfo>& stage : library->Stages()) {
        if (stage) {
            SetSelectedEntry(stage.Get(), std::nullopt);
        }
    }
}

void VIPManager::UnlockOpponent(const std::string& opponentId, bool isFree, LoadingAction onLoadingComplete,
                                LoadingAction onClose) {
    // Stored before the price check, because the branch for too little Premium finishes it later
    // from a popup or a purchase.
    m_unlockOpponentLoadingAction = std::move(onLoadingComplete);
    const std::int32_t price = m_purchaseGhostCost;
    if (!isFree && !StageServices::CanAfford(std::string(k_premium), price)) {
        const IWallet* wallet = IWallet::Current();
        // A missing wallet or a negative balance counts as 0, so the shortfall cannot exceed the
        // price: at a price of 500, a balance of 120 leaves 380 missing.
        const std::int32_t balance = wallet ? std::max(wallet->GetBalance(std::string(k_premium)), 0) : 0;
        const std::int32_t missing = price - balance;
        if (StageServices::IPopups* popups = StageServices::Popups()) {
            const Ref<VIPManager> self(this);
            popups->OpenNotEnoughPremium(
                LocalisedTitle("POPUP_YOU_NEED"), missing, missing,
                [self] {
                    // Loading is not finished here; the purchase does that when it ends.
                    if (self) {
                        self->OnPurchaseMostRelevantPremiumPack();
                    }
                },
                [self] {
                    if (self) {
                        self->FinishLoading();
                    }
                },
                "BUTTON_BUY");
        }
        return;
    }
    // Both callbacks run before the request starts, so neither can know its outcome; that follows
    // as an event.
    FinishLoading();
    if (onClose) {
        onClose();
    }
    StartRoutine(UnlockOpponentRequest(opponentId, isFree));
}

void VIPManager::OnUnlockComplete(const std::string& opponentId, bool isFree, bool success) {
    if (success) {
        // Premium is taken after the server has agreed, so a failed unlock costs nothing.
        if (!isFree) {
            if (IWallet* wallet = IWallet::Current()) {
                wallet->RemoveFromBalance(CurrencyAmount(std::string(k_premium), m_purchaseGhostCost),
                                          std::string(k_eliteOpponentItem), std::string(k_eliteOpponentItem), false,
                                          true);
            }
        }
        EventRouter::Global().RouteEvent(VIPUpdates::OpponentUnlocked, opponentId);
        return;
    }
    EventRouter::Global().RouteEvent(VIPUpdates::LoadingComplete, LoadingData(false, false, true));
    if (StageServices::IPopups* popups = StageServices::Popups()) {
        popups->OpenConfirmation(LocalisedTitle(k_connectionErrorTitleKey),
                                 LocalisedTitle(k_connectionToServerFailedKey), {});
    }
}

void VIPManager::DownloadEliteGhost(const StageInfo* stage, const Entry* entry, std::function<void(bool)> onComplete) {
    const Ref<ReplayManager> replays = Game::Service(&Game::ReplayManager);
    // Checked before the Loading event goes out, so this early failure leaves no loading state to
    // end.
    if (!stage || !entry) {
        if (onComplete) {
            onComplete(false);
        }
        return;
    }
    EventRouter::Global().RouteEvent(VIPUpdates::Loading, LoadingData(true, false, false));
    if (!replays) {
        return;
    }
    replays->UpdateEliteReplay(
        entry->m_userId, stage->m_name, [onComplete = std::move(onComplete)](bool success, bool replayUpdated) {
            if (onComplete) {
                // The callback needs both flags, while the event carries the first alone: a
                // request that succeeds without a new replay gives the callback false and the
                // event true.
                onComplete(success && replayUpdated);
            }
            EventRouter::Global().RouteEvent(VIPUpdates::LoadingComplete, LoadingData(success, false, false));
        });
}

void VIPManager::ApplyLatestABTestData() {
    // A new price also decides which Premium pack is large enough.
    m_purchaseGhostCost =
        StageServices::GetABTestAttributeInt(std::string(k_purchaseGhostCostFuseKey), k_defaultPurchaseGhostUnlockCost);
}

bool VIPManager::HasTimeRemaining() const {
    // An end equal to the present moment leaves 0 seconds and counts as over.
    return m_timer && (*m_timer - UtcNow()).TotalSeconds() > 0.0;
}

void VIPManager::FinishLoading() {
    // The member is emptied before the call, so a second finish does nothing and the action may
    // itself start an unlock that stores a new one.
    if (LoadingAction action = std::exchange(m_unlockOpponentLoadingAction, {})) {
        action();
    }
}

} // namespace Axle
