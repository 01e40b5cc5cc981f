/*
 * Supplies region rules from three sources behind one interface: two answer with fixed values, the
 * third with what the backend sent. Each can be asked through a coroutine that hands its answer to
 * a callback, or through a plain query that returns at once. For the backend's rules the
 * coroutines first try to refresh a stale record and then use whatever is held, while the plain
 * queries start no request and treat stale rules as absent. The two routes can therefore differ
 * for the same record.
 */
#include "Plugins/WexelConsent/Region/RegionStrategies.h"

#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

// An empty callback is allowed: the fetch still does its work, including any refresh, and just
// reports to nobody.
template <class T>
void Complete(const std::function<void(T)>& complete, T answer) {
    if (complete) {
        complete(answer);
    }
}

void Complete(const std::function<void(const CMPRestrictionsModel&)>& complete, const CMPRestrictionsModel& model) {
    if (complete) {
        complete(model);
    }
}

// Has to stay in step with the fixed answers of DefaultRestrictionsStrategy's plain queries, since
// callers can use either route. Fields not set here keep the model's defaults: no CCPA, and
// AgeGroup0 as the minimum band.
CMPRestrictionsModel DefaultRules() {
    CMPRestrictionsModel model;
    model.IsCMPRequired = true;
    model.AgeGateType = Axle::AgeGateType::SelfDeclared;
    model.AdultVerificationRequiredGroup = AgeGroup::None;
    return model;
}

} // namespace

Routine DefaultRestrictionsStrategy::FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) {
    Complete(complete, DefaultRules());
    co_return;
}

Routine DefaultRestrictionsStrategy::FetchMustHaveAgeGate(std::function<void(bool)> complete) {
    Complete(complete, true);
    co_return;
}

Routine DefaultRestrictionsStrategy::FetchMustHaveCmp(std::function<void(bool)> complete) {
    Complete(complete, true);
    co_return;
}

Routine DefaultRestrictionsStrategy::FetchMustHaveCcpa(std::function<void(bool)> complete) {
    Complete(complete, false);
    co_return;
}

// The model handed over has AgeGroup0 in both bands, whereas this class's plain band queries
// return AgeGroup::None.
Routine EditorRestrictionsStrategy::FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) {
    Complete(complete, CMPRestrictionsModel());
    co_return;
}

Routine EditorRestrictionsStrategy::FetchMustHaveAgeGate(std::function<void(bool)> complete) {
    Complete(complete, false);
    co_return;
}

Routine EditorRestrictionsStrategy::FetchMustHaveCmp(std::function<void(bool)> complete) {
    Complete(complete, false);
    co_return;
}

Routine EditorRestrictionsStrategy::FetchMustHaveCcpa(std::function<void(bool)> complete) {
    Complete(complete, false);
    co_return;
}

RegionRestrictedStrategy::RegionRestrictedStrategy(
    std::shared_ptr<IRegionRestrictedStrategyNetworkHandler> networkHandler)
    : m_networkHandler(std::move(networkHandler)) {}

// A passed validity check implies that a model is held, so the dereference is sound. The pointer
// leads into m_model and must not be kept past the next change of the rules.
const CMPRestrictionsModel* RegionRestrictedStrategy::FreshModel() const {
    return m_model.IsCMPCachedModelValid() ? &*m_model.RestrictionsModel() : nullptr;
}

// The reference points at a local of the awaiting coroutine, whose frame stays alive while it is
// suspended. The rules are copied after the wait whether or not the request succeeded, so a failed
// refresh leaves the earlier ones in use and the result is empty only when there were none.
Routine RegionRestrictedStrategy::FetchKnownModel(std::optional<CMPRestrictionsModel>& known) {
    if (!m_model.IsCMPCachedModelValid()) {
        co_await FetchCMPRestrictions();
    }
    known = m_model.RestrictionsModel();
}

Routine RegionRestrictedStrategy::FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) {
    std::optional<CMPRestrictionsModel> known;
    co_await FetchKnownModel(known);
    if (known) {
        Complete(complete, *known);
    } else {
        WexelCore::LogError("Failed to fetch CMP restrictions, using the default model.");
        // Asks for no dialog and no gate, in line with the false that the yes-or-no fetches give
        // when no rules are known.
        Complete(complete, CMPRestrictionsModel());
    }
}

// Stale rules still count here. If a record is 30 days old, names a gate, and the refresh fails,
// this completes with true while MustHaveAgeGate returns false.
Routine RegionRestrictedStrategy::FetchMustHaveAgeGate(std::function<void(bool)> complete) {
    std::optional<CMPRestrictionsModel> known;
    co_await FetchKnownModel(known);
    Complete(complete, known && known->AgeGateType != Axle::AgeGateType::None);
}

Routine RegionRestrictedStrategy::FetchMustHaveCmp(std::function<void(bool)> complete) {
    std::optional<CMPRestrictionsModel> known;
    co_await FetchKnownModel(known);
    Complete(complete, known && known->IsCMPRequired);
}

Routine RegionRestrictedStrategy::FetchMustHaveCcpa(std::function<void(bool)> complete) {
    std::optional<CMPRestrictionsModel> known;
    co_await FetchKnownModel(known);
    Complete(complete, known && known->IsInCCPARegion);
}

// Returns no verdict: callers look at m_model afterwards. Only a success that carries a record
// changes the held rules; the other outcomes are logged and leave them as they were.
Routine RegionRestrictedStrategy::FetchCMPRestrictions() {
    co_await m_networkHandler->FetchCMPRestrictions();
    const std::optional<RegionRestrictedRequestResult>& result = m_networkHandler->RequestResult();
    if (!result) {
        WexelCore::LogError("Failed to fetch CMP restrictions. ");
    } else if (result->IsSuccess()) {
        if (result->DTO) {
            // Also writes the record to the preferences. One without a readable server time is
            // stored too but does not count as fresh, so the next fetch asks the backend again.
            m_model.SetRestrictionsModel(CMPRestrictionsModel(*result->DTO));
        } else {
            WexelCore::LogError("Failed to fetch CMP restrictions. No DTO returned.");
        }
    } else {
        WexelCore::LogError(fmt::format("Failed to fetch CMP restrictions. {0} - {1}", result->ErrorInfo.code,
                                        result->ErrorInfo.message));
    }
}

bool RegionRestrictedStrategy::MustHaveAgeGate() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model && model->AgeGateType != Axle::AgeGateType::None;
}

bool RegionRestrictedStrategy::MustHaveCmp() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model && model->IsCMPRequired;
}

bool RegionRestrictedStrategy::MustHaveCcpa() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model && model->IsInCCPARegion;
}

Axle::AgeGateType RegionRestrictedStrategy::GetAgeGateType() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model ? model->AgeGateType : Axle::AgeGateType::None;
}

// Without fresh rules the answer is AgeGroup::None, not the AgeGroup0 that a default model holds.
AgeGroup RegionRestrictedStrategy::GetMinimumAgeToPlay() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model ? model->MinAgeToPlayGroup : AgeGroup::None;
}

AgeGroup RegionRestrictedStrategy::GetAdultVerificationRequiredAge() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model ? model->AdultVerificationRequiredGroup : AgeGroup::None;
}

// Storage is emptied as well, so the next fetch must ask the backend and has no older rules to
// fall back on if that fails.
void RegionRestrictedStrategy::Reset() {
    m_model.Clear();
}

} // namespace Axle
