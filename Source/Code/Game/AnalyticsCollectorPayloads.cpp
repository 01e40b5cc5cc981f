/*
 * Builds the larger analytics blocks from live game state and the stored stats. The blocks look up
 * the level, truck, wallet or library they need and replace what is absent with an empty text, a
 * zero or a left-out key. They write through Add, where the first value for a key stays, and
 * return the payload they were given so that calls can be chained. The race-finished block also
 * raises run counters and the track-started block stores the track name; later blocks read these
 * back, so the order of events shapes what is sent.
 */
#include "Code/Diagnostics/Diagnostics.h"
#include "Code/Game/AnalyticsCollector.h"
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/ReplayDescription.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/Prefs.h"

#include <cmath>

namespace Axle {

namespace {

/// Adds the key unless the payload has it: an event's blocks never share a key.
void Add(AnalyticsCollector::Payload& payload, std::string_view key, std::string value) {
    if (!payload.Contains(key)) {
        payload[key] = std::move(value);
    }
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

/// Rounded to the nearest whole second, halves to the even neighbour.
std::string RoundedSeconds(float seconds) {
    return Number(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(seconds))));
}

// The separator goes in only once the text has content, so none stands at the front and an empty
// list gives an empty string. An empty first item leaves no trace: "" and "a" join to "a".
std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : std::string(separator)) + item;
    }
    return text;
}

// Gives a raw pointer that the caller does not own, null without a player. It is meant for use
// within the calling block and must not be stored.
Truck* CurrentTruck() {
    const Ref<Player> player = Game::Player();
    return player ? player->GetTruck() : nullptr;
}

std::vector<Ref<StageInfo>> Stages() {
    const Ref<StageLibrary> library = Game::StageLibrary();
    return library ? library->Stages() : std::vector<Ref<StageInfo>>{};
}

} // namespace

// Writes one hexadecimal number per part, in the fixed order engine, tyres, suspension, tilt and
// without separators. Levels 11, 3, 1 and 5 read "B315", or "A204" with lessOne. A part stays one
// character wide only up to the value 15; above that, the later positions shift.
std::string AnalyticsCollector::CarUpgradesText(const Truck& truck, bool lessOne) {
    const std::array<const UpgradeComponent*, 4> parts{&truck.EngineUpgrade(), &truck.TyresUpgrade(),
                                                       &truck.SuspensionUpgrade(), &truck.TiltUpgrade()};
    std::string text;
    for (const UpgradeComponent* part : parts) {
        text += Format("{0:X}", part->Level() - (lessOne ? 1 : 0));
    }
    return text;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddBasicPayload(Payload& payload) {
    Add(payload, "NumSessions", Number(GetIntStat("NumSessions", 0)));
    // The format uses only the days, hours and minutes of MakeTimeString: 93784 seconds give
    // "1:02:03", and the remaining 4 seconds are dropped.
    Add(payload, "GameTime", MakeTimeString(GetFloatStat("GameTime", 0.0f), "{0}:{1:00}:{2:00}"));
    return payload;
}

// Without a truck, or with an empty type, the key is left out altogether, so a later block can
// still fill CarType.
AnalyticsCollector::Payload& AnalyticsCollector::AddTruckTypePayload(Payload& payload) {
    if (const Truck* truck = CurrentTruck(); truck && !truck->TruckType().empty()) {
        Add(payload, "CarType", truck->TruckType());
    }
    return payload;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddPurchaseStartPayload(Payload& payload,
                                                                         const WexelStoreProduct& product) {
    Add(payload, "IAPType", product.m_sGameItem);
    Add(payload, "IAPItem", Number(product.m_nQuantity));
    Add(payload, "NumPurchases", Number(GetIntStat("NumPurchases", 0)));
    return AddVehiclesOwnedPayload(payload);
}

AnalyticsCollector::Payload& AnalyticsCollector::AddPurchaseCompletePayload(Payload& payload,
                                                                            const WexelStoreProduct& product) {
    // An exception while the product is described is logged and goes no further, so the caller can
    // still send the event for a finished purchase. Keys added before the failure stay, which
    // means the payload may be partial.
    try {
        AddPurchaseStartPayload(payload, product);
    } catch (const std::exception& failure) {
        Console::Exception(failure);
    }
    return payload;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddVehiclesOwnedPayload(Payload& payload) {
    int owned = 0;
    if (const Ref<Dealer> dealer = Game::Dealer()) {
        for (const DealerItem& item : dealer->Items()) {
            owned += item.IsPurchased() ? 1 : 0;
        }
    }
    Add(payload, "NumberVehiclesOwned", Number(owned));
    return payload;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddStatusPayload(Payload& payload) {
    const Ref<Dealer> dealer = Game::Dealer();
    Add(payload, "TotalDaysActive", Number(GetIntStat("DaysBooted", 0)));
    Add(payload, "TotalRuns", Number(GetIntStat("RunsComplete", 0)));
    // LastPlayDate is subtracted as a day number on the same scale as Today: last play on day 400
    // and today 403 give 3. With nothing stored, the default 0 makes this today's full day number.
    Add(payload, "DaysSinceLastRun", Number(Today() - GetIntStat("LastPlayDate", 0)));
    Add(payload, "CumulativeRunsToday", Number(GetIntStat("RunsToday", 0)));
    Add(payload, "NumberOfCarsOwned", Number(dealer ? dealer->NumItemsOwned() : 0));
    return payload;
}

// Takes a snapshot of wallet, dealer, stages, cohorts and stats. Each list is flattened into one
// text of name and number pairs, so a new car or track lengthens a value and does not add a key.
AnalyticsCollector::Payload& AnalyticsCollector::AddUserUpdatePayload(Payload& payload) {
    const Ref<Currency> wallet = Game::Currency();
    const Ref<Dealer> dealer = Game::Dealer();
    const Ref<Player> player = Game::Player();
    Add(payload, "PremiumCurrencyCollected", Number(wallet ? wallet->GetBalance("Premium") : 0));
    std::vector<std::string> balances;
    if (wallet) {
        for (const WexelCurrency::Currency& currency : wallet->Currencies()) {
            balances.push_back(currency.m_sName + " " + Number(currency.Balance()));
        }
    }
    Add(payload, "CurrencyCollected", Joined(balances, ","));
    Add(payload, "NumberOfPurchases", Number(GetIntStat("NumPurchases", 0)));
    Add(payload, "TotalSpend", FloatText(GetFloatStat("CashSpentTotal", 0.0f)));
    Add(payload, "DaysSinceFirstRun", Number(Today() - GetIntStat("InstallDate", 0)));
    Add(payload, "DaysActiveToDate", Number(GetIntStat("DaysBooted", 0)));
    Add(payload, "DaysPlayingToDate", Number(GetIntStat("DaysPlaying", 0)));
    Add(payload, "RunsCompleteToDate", Number(GetIntStat("RunsComplete", 0)));
    Add(payload, "DaysSinceLastRun", Number(Today() - GetIntStat("LastPlayDate", 0)));
    Add(payload, "CumulativeRunsToday", Number(GetIntStat("RunsToday", 0)));
    Add(payload, "NumberOfCarsOwned", Number(dealer ? dealer->NumItemsOwned() : 0));
    Add(payload, "NumberOfFriends", Number(player ? player->NumFriends() : 0));
    std::vector<std::string> cars;
    if (dealer) {
        for (const DealerItem& item : dealer->Items()) {
            // A locked truck is 0 and an unlocked one is its prestige level plus 1, so prestige 2
            // is sent as 3. The shift by one keeps an unlocked truck without prestige apart from a
            // locked one.
            const int owned = item.IsUnlocked() ? UpgradeLibrary::GetPrestigeLevel(item.Name()) + 1 : 0;
            cars.push_back(item.Name() + " " + Number(owned));
        }
    }
    Add(payload, "CarOwned", Joined(cars, ", "));
    std::vector<std::string> unlocked;
    std::vector<std::string> ranks;
    for (const Ref<StageInfo>& stage : Stages()) {
        unlocked.push_back(stage->m_name + (stage->IsLocked() ? " 0" : " 1"));
        const std::int32_t rank = stage->PlayerLBRank();
        // Rank 0 means no rank and is sent as "NA", so it cannot be read as a place ahead of 1.
        ranks.push_back(stage->m_name + " " + (rank == 0 ? std::string("NA") : Number(rank)));
    }
    Add(payload, "TrackUnlocked", Joined(unlocked, ", "));
    Add(payload, "TrackRankings", Joined(ranks, ", "));
    if (player) {
        for (const auto& [key, cohort] : {std::pair{"SplitTestCohort", player->PlayerCohort()},
                                          std::pair{"SplitTestCohort2", player->PlayerCohort2()},
                                          std::pair{"SplitTestCohort3", player->PlayerCohort3()}}) {
            if (!cohort.empty()) {
                Add(payload, key, cohort);
            }
        }
    }
    Add(payload, "UserID", Game::GetUserID());
    const Ref<StageLibrary> library = Game::StageLibrary();
    Add(payload, "StampCount", Number(library ? library->TotalStageVehiclesComplete() : 0));
    return payload;
}

// Updates the run counters first and then builds the block from them, so it must be called once
// per run: a second call would count the run twice. RunsComplete rises whatever the cause of
// death, restarts included. Level, stage, truck and opponent may each be missing.
AnalyticsCollector::Payload& AnalyticsCollector::AddRaceFinishedPayload(Payload& payload, CauseOfDeath causeOfDeath,
                                                                        bool gotLeaderboard, int numFriends,
                                                                        bool isTopFriend) {
    const Ref<Level> level = Game::Level();
    const StageInfo* stage = level ? level->GetStageInfo() : nullptr;
    const Truck* truck = CurrentTruck();
    const ReplayDescription* opponent = level ? level->OpponentReplayDesc() : nullptr;
    const bool finished = level && level->PlayerHasFinished();
    if (finished && stage) {
        // The key is the stage name plus "Complete", the counter that AddTrackCompletePayload
        // reads as CompletedRuns. Runs that did not reach the finish leave it alone.
        IncrementIntStat(stage->m_name + "Complete", 1, true);
    }
    IncrementIntStat("RunsComplete", 1, true);
    // A beaten opponent resets the count; otherwise it rises, also when there was no opponent.
    // This has to come before RunsSinceLastGhost is read below, so that a run that beats its ghost
    // reports 0.
    if (opponent && opponent->wasBeaten()) {
        SetIntStat("RunsSinceBeatGhost", 0, true);
    } else {
        IncrementIntStat("RunsSinceBeatGhost", 1, true);
    }

    const double seconds = SecondsSinceLevelStart();
    // Average over the whole run: 1800 frames in 30 seconds give 60. The check avoids a division
    // by zero, and also a negative rate if the wall clock was set back past the start.
    const double wholeRun =
        seconds > 0.0 ? static_cast<double>(Time::FrameCount() - m_trackStartFrameCount) / seconds : 0.0;
    Add(payload, "TrackName", stage ? stage->m_name : std::string());
    Add(payload, "CarUpgrades", truck ? CarUpgradesText(*truck, true) : std::string());
    Add(payload, "CurrencyCollected", Number(level ? level->NormalCurrencyCollected() : 0));
    Add(payload, "PremiumCollected", Number(level ? level->PremiumCurrencyCollected() : 0));
    Add(payload, "RunNumber", Number(stage ? stage->Runs() : 0));
    Add(payload, "FurthestDistance", Number(truck ? static_cast<std::int64_t>(truck->CourseDistance()) : 0));
    Add(payload, "Time", RoundedSeconds(level ? level->RaceTime() : 0.0f));
    Add(payload, "Completed", BoolText(finished));
    Add(payload, "CauseOfDeath", EnumName(causeOfDeath));
    // A rate of exactly 0 for the first five seconds counts as not measured; the average of the
    // whole run then takes its place.
    Add(payload, "FrameRate",
        ToText(m_frameRateFirst5Seconds != 0.0f ? static_cast<double>(m_frameRateFirst5Seconds) : wholeRun, "F0"));
    Add(payload, "FrameRateAverage", ToText(wholeRun, "F0"));
    const auto* controller = truck ? dynamic_cast<const TruckController*>(truck->TruckController()) : nullptr;
    Add(payload, "UsedBrake", BoolText(controller && controller->UsedBrake()));
    const Ref<GameSettings> settings = Game::Settings();
    Add(payload, "InverseControls", BoolText(settings && settings->InvertedControls()));
    // While no Diagnostics instance exists both keys are left out, which keeps "not measured"
    // apart from a rate of 0.
    if (WexelSingleton<Diagnostics>::Exists()) {
        const Ref<Diagnostics> diagnostics = WexelSingleton<Diagnostics>::Get();
        Add(payload, "FrameRateMin", Number(diagnostics->MinFps()));
        Add(payload, "FrameRateMax", Number(diagnostics->MaxFps()));
    }
    const bool restart = causeOfDeath == CauseOfDeath::Restart;
    const std::string noBoard = restart ? "Restart" : "FAIL";
    // A restart takes precedence over a leaderboard that did arrive, so both fields then read
    // "Restart"; "FAIL" is for other runs without a board. With a board but zero friends the
    // winner is "None", as there was nobody to compare with.
    if (!restart && gotLeaderboard) {
        Add(payload, "LeaderboardFriends", Number(numFriends));
        Add(payload, "LeaderboardWinner", numFriends == 0 ? "None" : BoolText(isTopFriend));
    } else {
        Add(payload, "LeaderboardFriends", noBoard);
        Add(payload, "LeaderboardWinner", noBoard);
    }
    Add(payload, "BeatGhost",
        !opponent || opponent->ghostData().empty() ? std::string("NA") : BoolText(opponent->wasBeaten()));
    Add(payload, "RunsSinceLastGhost", Number(GetIntStat("RunsSinceBeatGhost", 0)));
    return payload;
}

// Has to follow the race-finished block of the same run if CompletedRuns is to include that run.
// The trackName must equal the stage's m_name, since the counter is keyed by it.
AnalyticsCollector::Payload& AnalyticsCollector::AddTrackCompletePayload(Payload& payload,
                                                                         const std::string& trackName) {
    const Ref<Level> level = Game::Level();
    const Truck* truck = CurrentTruck();
    const StageInfo* stage = level ? level->GetStageInfo() : nullptr;
    Add(payload, "Time", RoundedSeconds(level ? level->RaceTime() : 0.0f));
    // Full levels are sent here, while the other blocks send them less one: "2111" here is "1000"
    // there.
    Add(payload, "CarUpgrades", truck ? CarUpgradesText(*truck, false) : std::string());
    Add(payload, "CompletedRuns", Number(GetIntStat(trackName + "Complete", 0)));
    Add(payload, "BestTime", ToText(stage ? stage->BestTime() : 0.0f, "n2"));
    Add(payload, "PrestigeLevel", Number(truck ? UpgradeLibrary::GetPrestigeLevel(truck->TruckType()) : 0));
    return payload;
}

// Levels come from the selected truck and the prestige from carType, so they describe one vehicle
// only if the caller passes the selected truck's type.
AnalyticsCollector::Payload& AnalyticsCollector::AddUpgradePurchasedPayLoad(Payload& payload,
                                                                            const std::string& upgradePurchased,
                                                                            const std::string& carType) {
    const Ref<Player> player = Game::Player();
    const Truck* truck = player ? player->SelectedTruck() : nullptr;
    Add(payload, "UpgradePurchased", upgradePurchased);
    Add(payload, "CarType", carType);
    Add(payload, "CarUpgrades", truck ? CarUpgradesText(*truck, true) : std::string());
    int total = 0;
    int maxLevels = 0;
    const Ref<UpgradeLibrary> library = Game::UpgradeLibrary();
    if (truck) {
        for (const auto& part : truck->UpgradeComponents()) {
            Add(payload, "CarUpgrade." + EnumName(part->GetUpgradePart()), Format("{0:X}", part->Level() - 1));
            total += part->Level() - 1;
            maxLevels += library ? library->GetMaxLevel(truck->TruckType(), part->GetUpgradePart(), -1) : 0;
        }
    }
    const int prestige = UpgradeLibrary::GetPrestigeLevel(carType);
    // Adds the levels gained in earlier prestiges to the current ones. With four parts, the 4
    // takes one level off each maximum, matching the level less one above: maxima of 11 give 40
    // per prestige, so prestige 2 with a current total of 7 is sent as 87.
    Add(payload, "TotalUpgradeLevel", Number(total + prestige * (maxLevels - 4)));
    Add(payload, "PrestigeLevel", Number(prestige));
    Add(payload, "TrackLastPlayed", GetStringStat("LastTrackStarted", "NA"));
    return payload;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddTrackStartedPayload(Payload& payload) {
    const Ref<Level> level = Game::Level();
    const StageInfo* stage = level ? level->GetStageInfo() : nullptr;
    const Truck* truck = CurrentTruck();
    const std::string name = stage ? stage->m_name : std::string();
    // Kept for AddUpgradePurchasedPayLoad, which sends it as TrackLastPlayed. It goes straight to
    // the store and no save is requested here.
    Stats().SetString("LastTrackStarted", name);
    Add(payload, "TrackName", name);
    Add(payload, "CarUpgrades", truck ? CarUpgradesText(*truck, true) : std::string());
    if (truck) {
        for (const auto& part : truck->UpgradeComponents()) {
            Add(payload, "CarUpgrade." + EnumName(part->GetUpgradePart()), Format("{0:X}", part->Level() - 1));
        }
    }
    Add(payload, "RunNumber", Number(stage ? stage->Runs() : 0));
    return payload;
}

AnalyticsCollector::Payload& AnalyticsCollector::AddStringPayload(Payload& payload, const std::string& name,
                                                                  const std::string& data) {
    Add(payload, name, data);
    return payload;
}

// Searches the premium list from the front and codes the match by its position counted from 1, so
// the third product is "H3". MakePurchaseRecord numbers products the same way, and reordering the
// list changes what both report.
std::string AnalyticsCollector::GetProductSoftHardCode(const std::string& productId) {
    const Ref<Currency> wallet = Game::Currency();
    if (const std::vector<WexelStoreProduct>* products = wallet ? wallet->GetProducts("Premium") : nullptr) {
        for (std::size_t i = 0; i < products->size(); ++i) {
            if ((*products)[i].m_sProductIdentifier == productId) {
                return "H" + Number(static_cast<std::int64_t>(i + 1));
            }
        }
    }
    return productId;
}

// Measured on the wall clock, so it need not agree with the level's RaceTime and shifts if the
// system clock is changed.
double AnalyticsCollector::SecondsSinceLevelStart() const {
    return std::chrono::duration<double>(Time::WallClock() - m_trackStartTime).count();
}

} // namespace Axle
