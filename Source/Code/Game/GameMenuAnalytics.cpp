/*
 * Passes the menus' analytics calls on to the game's AnalyticsCollector and reads the purchase
 * count back from it. Nothing is stored or filtered here, so any rule about repeated or odd values
 * has to live in the collector.
 */
#include "Code/Game/GameMenuAnalytics.h"

#include "Code/Game/AnalyticsCollector.h"

namespace Axle {

namespace {

// The singleton is looked up on each call, so no reference to it is kept between two menu events.
AnalyticsCollector& Collector() {
    return *WexelSingleton<AnalyticsCollector>::Get();
}

} // namespace

void MenuAnalyticsServices::AcceptTermsOfService(bool termsClicked, bool privacyClicked, bool fromAgeGate) {
    Collector().AcceptTermsOfService(termsClicked, privacyClicked, fromAgeGate);
}

// The menus' interface carries the cause as a plain int. It must hold the number of a
// Player::CauseOfDeath value, since the cast does not check it.
void MenuAnalyticsServices::RaceFinished(int cause, bool gotLeaderboard, int friends, bool top) {
    Collector().RaceFinished(static_cast<Player::CauseOfDeath>(cause), gotLeaderboard, friends, top);
}

void MenuAnalyticsServices::NewTimeRecord(float seconds) {
    Collector().NewTimeRecord(seconds);
}

void MenuAnalyticsServices::NewDistanceRecord(float metres) {
    Collector().NewDistanceRecord(metres);
}

void MenuAnalyticsServices::TrackComplete(const std::string& stage) {
    Collector().TrackComplete(stage);
}

void MenuAnalyticsServices::TrackFirstCompletion(const std::string& stage) {
    Collector().TrackFirstCompletion(stage);
}

// The count comes from a static function, so this answer does not go through Collector().
int MenuAnalyticsServices::NumPurchases() const {
    return AnalyticsCollector::NumPurchases();
}

} // namespace Axle
