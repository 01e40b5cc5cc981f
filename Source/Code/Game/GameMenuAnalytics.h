#pragma once

#include "Code/Game/UI/UIServices.h"

namespace Axle {

/// The menus' services with their analytics answered: runs, records, completions, the terms and the purchase count
/// go to the analytics collector; everything else keeps the neutral answer. The game's own menu services derive from
/// it, so that the menus' moments are measured whoever answers the rest.
class MenuAnalyticsServices : public UIServices::IServices {
public:
    void AcceptTermsOfService(bool termsClicked, bool privacyClicked, bool fromAgeGate) override;
    void RaceFinished(int cause, bool gotLeaderboard, int friends, bool top) override;
    void NewTimeRecord(float seconds) override;
    void NewDistanceRecord(float metres) override;
    void TrackComplete(const std::string& stage) override;
    void TrackFirstCompletion(const std::string& stage) override;
    int NumPurchases() const override;
};

} // namespace Axle
