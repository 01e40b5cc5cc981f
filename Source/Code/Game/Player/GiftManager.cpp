/*
 * Keeps the cycle of timed gifts: an index into the gift list and a saved moment at which that
 * gift is ready. Starting a gift sets the index first and the timer second, because the wait is
 * read from the gift at the index. Awarding does not move the index, so a caller awards first and
 * then starts the next timer. Index and timer are written to the player prefs as they change, and
 * the gift button learns of a new timer through a routed event.
 */
#include "Code/Game/Player/GiftManager.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Base/Base64.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <chrono>
#include <cmath>

namespace Axle {

AXLE_REGISTER(GiftManager, Component);

namespace {

/// Saved values of the gifts go to the cloud copy as well.
constexpr bool k_cloud = true;

std::string Key(std::string_view key) {
    return std::string(key);
}

} // namespace

DateTime GiftManager::UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

void GiftManager::RouteGiftButton(bool ready) {
    EventRouter::Global().RouteEvent(UIEventCode::TopBar_EnableGiftButton, ready);
}

void GiftManager::SaveGiftIndex() const {
    WexelPlayerPrefs::SetInt(Key(k_giftIndexKey), m_giftIndex, k_cloud);
}

// Reading can also write: a value that does not decode or parse is replaced through
// ResetGiftTimer, which saves a new time and routes the button event. That wait comes from
// m_giftIndex, so the index should be loaded before the first call.
std::optional<DateTime> GiftManager::GiftTimer() {
    const std::string stored =
        WexelPlayerPrefs::GetString(Key(k_giftTimerKey), std::string(k_defaultGiftTimerValue), k_cloud);
    if (stored.empty()) {
        return std::nullopt;
    }
    const std::optional<Bytes> decoded = Base64::Decode(stored);
    const std::string text = decoded ? std::string(AsText(*decoded)) : std::string();
    // Three checks in turn: Base64, UTF-8, then the date. When the first fails, text is empty and
    // the log shows an empty value.
    if (decoded && Utf8::IsValid(text)) {
        if (const std::optional<DateTime> timer = DateTime::Parse(text)) {
            return timer;
        }
    }
    Console::Error("[GiftManager] - Gift timer string '" + text +
                   "' is not a valid date time value so may have been tampered with.");
    ResetGiftTimer();
    // The fresh wait was just written in the form that parses.
    const std::optional<Bytes> fresh =
        Base64::Decode(WexelPlayerPrefs::GetString(Key(k_giftTimerKey), std::string(k_defaultGiftTimerValue), k_cloud));
    return fresh ? DateTime::Parse(AsText(*fresh)) : std::nullopt;
}

void GiftManager::SetGiftTimer(std::optional<DateTime> timer) {
    if (!timer) {
        RemoveGiftTimer();
        return;
    }
    // The date's text in the game's one general form, to the second and in UTC, so that it reads back anywhere.
    WexelPlayerPrefs::SetString(Key(k_giftTimerKey), Base64::Encode(AsBytes(timer->Text())), k_cloud);
    // A time equal to now counts as ready.
    RouteGiftButton((*timer - UtcNow()).TotalSeconds() <= 0.0);
}

void GiftManager::RemoveGiftTimer() {
    WexelPlayerPrefs::DeleteKey(Key(k_giftTimerKey), k_cloud);
}

void GiftManager::ResetGiftTimer() {
    std::int32_t wait = k_defaultGiftTime;
    // A negative index or a missing list leaves the default of 300 seconds, while an index past
    // the end of the list gives a wait of 0.
    if (m_giftIndex >= 0 && m_giftData) {
        const GiftItem* gift = m_giftData->GetItem(m_giftIndex);
        wait = gift ? gift->Time() : 0;
    }
    // Scaled in single precision and cut to whole seconds; a nonsense multiplier from remote tuning cannot leave the
    // calendar, as the span saturates.
    const float scaled = static_cast<float>(wait) * m_giftTimeMultiplier;
    // A gift of 45 seconds with a multiplier of 1.5 gives 67.5, cut to 67. NaN would survive the
    // cut, so it becomes 0 first.
    const double seconds = std::isnan(scaled) ? 0.0 : std::trunc(static_cast<double>(scaled));
    SetGiftTimer(UtcNow() + TimeSpan::FromSeconds(seconds));
    RouteGiftButton(false);
}

void GiftManager::StartGiftFromIndex(int index) {
    m_giftIndex = index;
    SaveGiftIndex();
    ResetGiftTimer();
}

void GiftManager::StartNextGiftTimer() {
    if (m_giftData) {
        const int next = m_giftData->GetNextIndex(m_giftIndex);
        // An unchanged index means that the last gift was reached. With 20 gifts, 18 goes to 19,
        // and 19 goes back to 14, so from then on only gifts 14 to 19 repeat.
        m_giftIndex = next == m_giftIndex ? k_cycleIndex : next;
        SaveGiftIndex();
    }
    ResetGiftTimer();
    RouteGiftButton(false);
}

void GiftManager::StartPreviousGiftTimer() {
    if (m_giftData) {
        // At the first gift the index stays and nothing is saved for it, but the wait below still
        // starts afresh.
        if (const int previous = m_giftData->GetPreviousIndex(m_giftIndex); previous != m_giftIndex) {
            m_giftIndex = previous;
            SaveGiftIndex();
        }
    }
    ResetGiftTimer();
    RouteGiftButton(false);
}

void GiftManager::AwardGift(bool repeatLastGift) {
    if (!repeatLastGift) {
        const GiftItem* current = CurrentGift();
        // A copy is kept, not a pointer, so a repeat credits the same gift after the index has
        // moved on or the list was replaced. Without a current gift the copy is cleared, and a
        // later repeat credits nothing.
        m_lastAwardedGift = current ? std::optional<GiftItem>(*current) : std::nullopt;
    }
    if (!m_lastAwardedGift) {
        return;
    }
    const Ref<Currency> wallet = Game::Service(&Game::Currency);
    for (const GiftItem::Slot& slot : GiftItem::Slots()) {
        const std::optional<CurrencyAmount>& amount = (*m_lastAwardedGift).*slot.field;
        // Loaded gifts carry a 0 for each currency they do not give; skipping those keeps them
        // from the wallet and from the warning below.
        if (!amount || amount->Quantity() <= 0) {
            continue;
        }
        if (wallet) {
            wallet->AddToBalance(*amount, true, false);
        } else {
            Console::Warning("[GiftManager] - No wallet to credit " + std::to_string(amount->Quantity()) + " " +
                             amount->Name());
        }
    }
}

const GiftItem* GiftManager::CurrentGift() const {
    // Before any gift was started the index is -1, which GetItem reads as 0, so this gives the
    // first gift.
    return m_giftData ? m_giftData->GetItem(m_giftIndex) : nullptr;
}

const GiftItem* GiftManager::NextGift() const {
    if (!m_giftData) {
        return nullptr;
    }
    const GiftItem* next = m_giftData->GetItem(m_giftIndex + 1);
    return next ? next : CurrentGift();
}

const GiftItem* GiftManager::PreviousGift() const {
    if (!m_giftData) {
        return nullptr;
    }
    // At index 0 this asks for -1 and gets the first gift again.
    const GiftItem* previous = m_giftData->GetItem(m_giftIndex - 1);
    return previous ? previous : CurrentGift();
}

double GiftManager::SecondsUntilNextGift() {
    const std::optional<DateTime> timer = GiftTimer();
    // Both a ready gift and a missing timer can give -1; a caller that must tell them apart asks
    // GiftTimer.
    return timer ? (*timer - UtcNow()).TotalSeconds() : -1.0;
}

std::string GiftManager::CurrentGiftRewardString() const {
    if (!CurrentGift() || !m_lastAwardedGift) {
        return {};
    }
    // Describes the gift collected last, whichever one the index points at now.
    return m_lastAwardedGift->GetRewardString(true);
}

void GiftManager::LoadFromPrefs() {
    m_giftIndex = WexelPlayerPrefs::GetInt(Key(k_giftIndexKey), k_defaultGiftIndex, k_cloud);
}

void GiftManager::ClearFromPrefs() {
    // The index in memory is untouched, so a later StartNextGiftTimer goes on from it and saves it
    // again.
    RemoveGiftTimer();
    WexelPlayerPrefs::DeleteKey(Key(k_giftIndexKey), k_cloud);
}

void GiftManager::ApplyLatestABTestData() {
    const Ref<WexelAnalytics> analytics = WexelAnalytics::Get();
    // Only waits started after this use the new multiplier; a timer already saved keeps its
    // moment.
    m_giftTimeMultiplier =
        analytics ? analytics->GetABTestAttributeFloat(std::string(k_multiplierAttribute), 1.0f) : 1.0f;
}

} // namespace Axle
