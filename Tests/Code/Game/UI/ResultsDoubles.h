#pragma once

#include "Code/Game/UI/UIServices.h"
#include "Tests/Support/LoggedInBackend.h"

#include <map>
#include <string>
#include <vector>

namespace Axle {

/// The outside services as the results use them, writing down what they were told.
class RecordingServices final : public UIServices::IServices {
public:
    RecordingServices() { UIServices::SetServices(this); }
    ~RecordingServices() override { UIServices::SetServices(nullptr); }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void ReportScore(const std::string& board, std::int64_t score) override {
        told.push_back("score " + board + " " + std::to_string(score));
    }
    void RaceFinished(int cause, bool got, int friends, bool top) override {
        told.push_back("finished " + std::to_string(cause) + (got ? " board " : " local ") + std::to_string(friends) +
                       (top ? " top" : ""));
    }
    void NewTimeRecord(float) override { told.push_back("time record"); }
    void NewDistanceRecord(float) override { told.push_back("distance record"); }
    void ShowSupportConversation() override { told.push_back("support conversation"); }
    bool ShouldShowInterstitials() const override { return interstitials; }
    bool ShowAfterRaceAd() override { return interstitials; }
    bool IsInterstitialAvailable() const override { return interstitials; }
    std::vector<std::string> told;
    /// Whether an after-race interstitial is due, shown and available.
    bool interstitials = false;
};

/// A logged-in backend that answers each remote function from a table and writes down the calls with their payloads.
class TableBackend final : public LoggedInBackend {
public:
    struct Call {
        std::string name;
        ValueMap data;
    };
    void Execute(const std::string& name, const ValueMap& data, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback failure, float) override {
        calls.push_back({name, data});
        const auto answer = answers.find(name);
        if (answer == answers.end()) {
            failure(500, "refused");
        } else {
            success(answer->second);
        }
    }
    std::map<std::string, ValueMap> answers;
    std::vector<Call> calls;
};

} // namespace Axle
