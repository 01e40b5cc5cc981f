/*
 * Keeps the game's counters in a Prefs store that is opened on first use, and turns them into text
 * for events. The typed getters fall back to the caller's default on a type mismatch, and the
 * setters save on request unless a race is running. Increments, appends and change reports are
 * built from those getters and setters. Currency changes raise the earned and spent totals, which
 * payload blocks can send later.
 */
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/Prefs.h"

#include <array>
#include <cmath>

namespace Axle {

namespace {

WorldLocal<std::unique_ptr<Prefs>> g_stats;

/// A counter of another type than asked counts as missing: a damaged or older file must not stop the game.
template <class Read>
auto StatOr(Read read, auto fallback) {
    // Only PrefsTypeMismatch is caught; other exceptions pass on to the caller.
    try {
        return read();
    } catch (const PrefsTypeMismatch&) {
        return fallback;
    }
}

} // namespace

Prefs& AnalyticsCollector::Stats() {
    std::unique_ptr<Prefs>& stats = *g_stats;
    if (!stats) {
        stats = std::make_unique<Prefs>("stats", false);
    }
    return *stats;
}

int AnalyticsCollector::GetIntStat(const std::string& sStatKey, int nDefault) {
    return StatOr([&] { return Stats().GetInt(sStatKey, nDefault); }, nDefault);
}

float AnalyticsCollector::GetFloatStat(const std::string& sStatKey, float fDefault) {
    return StatOr([&] { return Stats().GetFloat(sStatKey, fDefault); }, fDefault);
}

std::string AnalyticsCollector::GetStringStat(const std::string& sStatKey, const std::string& sDefault) {
    return StatOr([&] { return Stats().GetString(sStatKey, sDefault); }, sDefault);
}

// Holds back the file write while a race runs. The store in memory has already changed by then, so
// getters see the new value at once, and the write is left to a save requested after the race.
void AnalyticsCollector::SaveStats() {
    if (!m_raceRunning) {
        Stats().Save(false);
    }
}

void AnalyticsCollector::SetIntStat(const std::string& sStatKey, int nValue, bool bSave) {
    Stats().SetInt(sStatKey, nValue);
    if (bSave) {
        SaveStats();
    }
}

void AnalyticsCollector::SetFloatStat(const std::string& sStatKey, float fValue, bool bSave) {
    Stats().SetFloat(sStatKey, fValue);
    if (bSave) {
        SaveStats();
    }
}

void AnalyticsCollector::SetStringStat(const std::string& sStatKey, const std::string& sValue, bool bSave) {
    Stats().SetString(sStatKey, sValue);
    if (bSave) {
        SaveStats();
    }
}

// A missing counter starts from 0, and so does one of the wrong type.
void AnalyticsCollector::IncrementIntStat(const std::string& sStatKey, int nInc, bool bSave) {
    SetIntStat(sStatKey, GetIntStat(sStatKey, 0) + nInc, bSave);
}

void AnalyticsCollector::IncrementFloatStat(const std::string& sStatKey, float fInc, bool bSave) {
    SetFloatStat(sStatKey, GetFloatStat(sStatKey, 0.0f) + fInc, bSave);
}

void AnalyticsCollector::AppendStringStat(const std::string& sStatKey, const std::string& sAppend, bool bSave) {
    SetStringStat(sStatKey, GetStringStat(sStatKey, "") + sAppend, bSave);
}

// Sends the change since the last report and keeps newStat as the base for the next: with 10
// stored, 25 sends "15", and a second report of 25 sends "0". With nothing stored, the whole value
// is sent.
AnalyticsCollector::Payload& AnalyticsCollector::AddChangeInIntStat(Payload& payload, const std::string& statKey,
                                                                    int newStat) {
    // Taken before SetIntStat replaces the old value; afterwards the difference would be 0. The
    // stat is updated even when the payload already has the key.
    const int difference = newStat - GetIntStat(statKey, 0);
    SetIntStat(statKey, newStat, true);
    if (!payload.Contains(statKey)) {
        payload[statKey] = std::to_string(difference);
    }
    return payload;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddChangeInFloatStat(Payload& payload, const std::string& statKey,
                                                                      float newStat) {
    const float difference = newStat - GetFloatStat(statKey, 0.0f);
    SetFloatStat(statKey, newStat, true);
    if (!payload.Contains(statKey)) {
        payload[statKey] = FloatText(difference);
    }
    return payload;
}

std::string AnalyticsCollector::MakeTimeString(float fSeconds, std::string_view sFormat) {
    // In float arithmetic, as the counter itself is a float.
    float rest = fSeconds;
    // Takes whole units out of rest and leaves the remainder, so the calls must run from days down
    // to seconds. For 93784.5 they give 1, 2, 3 and 4, and the half second left becomes 50
    // hundredths.
    const auto take = [&rest](float unit) {
        const int whole = static_cast<int>(rest / unit);
        rest -= static_cast<float>(whole) * unit;
        return whole;
    };
    const int days = take(86400.0f);
    const int hours = take(3600.0f);
    const int minutes = take(60.0f);
    const int seconds = take(1.0f);
    const int hundredths = static_cast<int>(rest * 100.0f);
    return Format(sFormat, days, hours, minutes, seconds, hundredths);
}

std::string AnalyticsCollector::MakePurchaseRecord(const std::string& sStatPrefix) {
    const Ref<Currency> wallet = Game::Currency();
    const std::vector<WexelStoreProduct>* products = wallet ? wallet->GetProducts("Premium") : nullptr;
    if (!products) {
        return {};
    }
    // Products without a count are listed with 0, so the record has one entry per product, such as
    // "H1:3-H2:0".
    std::string record;
    for (std::size_t i = 0; i < products->size(); ++i) {
        record += (i == 0 ? "" : "-") + Format("H{0}:{1}", static_cast<int>(i + 1),
                                               GetIntStat(sStatPrefix + (*products)[i].m_sProductIdentifier, 0));
    }
    return record;
}

std::string AnalyticsCollector::MakeRacesRecord(const std::string& sStatPrefix) {
    // All labels but the first carry their own leading dash, so the first entry must stay first.
    // The text begins like "WR:2-DY:0-EX:1".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> k_kinds{{{"WR:", "Wager"},
                                                                                           {"-DY:", "Daily"},
                                                                                           {"-EX:", "Exhibition"},
                                                                                           {"-LR:", "Ladder"},
                                                                                           {"-PT:", "PrimeTime"},
                                                                                           {"-SD:", "Speed"},
                                                                                           {"-JP:", "Jump"}}};
    std::string record;
    for (const auto& [label, kind] : k_kinds) {
        record += std::string(label) + std::to_string(GetIntStat(sStatPrefix + std::string(kind), 0));
    }
    return record;
}

void AnalyticsCollector::ClearStats() {
    if (*g_stats) {
        // The keys are copied out first, since deleting while iterating over the store could
        // invalidate the iterator. Nothing happens if the store has not been opened yet, and no
        // save is requested here.
        for (const std::string& key : [] {
                 std::vector<std::string> keys;
                 for (const auto& [key, value] : **g_stats) {
                     keys.push_back(key);
                 }
                 return keys;
             }()) {
            (*g_stats)->DeleteKey(key);
        }
    }
}

// Currencies with "Premium" in their name share one counter for each direction, while the others
// get their own: 50 "VanCoins" earned adds 50 to "SoftCurrencyEarntVanCoins". AddPrestigePayload
// relies on this key.
void AnalyticsCollector::OnCurrencyBalanceChanged(const std::string& currency, std::int32_t, std::int32_t change) {
    const bool hard = currency.find("Premium") != std::string::npos;
    if (change > 0) {
        IncrementIntStat(hard ? "HardCurrencyEarnt" : "SoftCurrencyEarnt" + currency, change, true);
    } else {
        // Spending arrives as a negative change and is stored as a positive total, so -30 adds 30.
        // A change of 0 also lands here and adds nothing.
        IncrementIntStat(hard ? "HardCurrencySpent" : "SoftCurrencySpent" + currency, -change, true);
    }
}

int AnalyticsCollector::NumSessions() {
    return GetIntStat("NumSessions", 0);
}
int AnalyticsCollector::NumPurchases() {
    return GetIntStat("NumPurchases", 0);
}
int AnalyticsCollector::NumInterstitialsSeen() {
    return GetIntStat("InterstitialsSeen", 0);
}
float AnalyticsCollector::TotalGameTime() {
    return GetFloatStat("GameTime", 0.0f);
}
int AnalyticsCollector::NumRunsComplete() {
    return GetIntStat("RunsComplete", 0);
}
float AnalyticsCollector::CashSpent() {
    return GetFloatStat("CashSpentTotal", 0.0f);
}

// Counts full days since k_epoch and cuts off the rest, so 36 hours after it is day 1. The day
// changes at the epoch's time of day, which need not be the player's midnight.
int AnalyticsCollector::DayNumber(std::chrono::system_clock::time_point time) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(time - k_epoch).count());
}

int AnalyticsCollector::Today() {
    return DayNumber(Time::WallClock());
}

} // namespace Axle
