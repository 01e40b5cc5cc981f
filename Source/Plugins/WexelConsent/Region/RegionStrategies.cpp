#include "Plugins/WexelConsent/Region/RegionStrategies.h"

#include "Engine/Base/Names.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

constexpr std::string_view k_olderKeys[] = {"RegionRestrictedStrategyModel", "RegionRestrictedStrategyModelv2"};

void Complete(const std::function<void(const CMPRestrictionsModel&)>& complete, const CMPRestrictionsModel& model) {
    if (complete) {
        complete(model);
    }
}

/// The stored rules; older forms of the key are dropped on the first read.
std::optional<CMPRestrictionsModel> StoredModel() {
    for (const std::string_view key : k_olderKeys) {
        if (Preferences::HasKey(key)) {
            Preferences::DeleteKey(key);
        }
    }
    const std::string text = Preferences::GetString(RegionRestrictedStrategy::k_serialisedCMPRestrictionModelKey, "");
    return text.empty() ? std::nullopt : CMPRestrictionsModel::FromJson(text);
}

/// What a finished request came to: the rules, or the response code and the message that say why not. The request
/// logs its own error line; the taker logs the summary.
struct RequestResult {
    std::optional<CMPRestrictionsModel> model;
    int code = 0;
    std::string message;
};

RequestResult ReadReply(const Net::Reply& reply, std::chrono::milliseconds timeout) {
    if (reply.outcome == Net::Outcome::TimedOut) {
        std::string message =
            fmt::format("Request to Wexel CMP timed out after {0}s.", std::chrono::duration<double>(timeout).count());
        WexelCore::LogError(message);
        return {std::nullopt, 0, std::move(message)};
    }
    if (reply.outcome != Net::Outcome::Answered || !reply.IsSuccess()) {
        std::string error = reply.error.empty() ? std::string(reply.Text()) : reply.error;
        WexelCore::LogError(fmt::format("Request to Wexel CMP failed: {0}. Result type was {1}. Response code: {2}.",
                                        error, EnumName(reply.outcome), reply.status));
        return {std::nullopt, reply.status, std::move(error)};
    }
    if (std::optional<CMPRestrictionsModel> model = CMPRestrictionsModel::FromJson(reply.Text())) {
        return {std::move(model), 0, {}};
    }
    WexelCore::LogError("Wexel CMP info Deserialization failed. Raw string: " + std::string(reply.Text()) + ".");
    return {std::nullopt, 0, "Wexel CMP info deserialization failed."};
}

} // namespace

Routine DefaultRestrictionsStrategy::FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) {
    CMPRestrictionsModel model;
    model.IsCMPRequired = true;
    model.AgeGateType = Axle::AgeGateType::SelfDeclared;
    model.AdultVerificationRequiredGroup = AgeGroup::None;
    Complete(complete, model);
    co_return;
}

RegionRestrictedStrategy::RegionRestrictedStrategy(std::string endpointUrl, std::chrono::milliseconds timeout)
    : m_endpointUrl(std::move(endpointUrl)), m_timeout(timeout) {}

const std::optional<CMPRestrictionsModel>& RegionRestrictedStrategy::RestrictionsModel() const {
    if (!m_model && !m_loaded) {
        m_loaded = true;
        m_model = StoredModel();
    }
    return m_model;
}

bool RegionRestrictedStrategy::IsCMPCachedModelValid() const {
    const std::optional<CMPRestrictionsModel>& model = RestrictionsModel();
    // Both sides are instants, so a server in another zone is judged by the same clock as this device.
    return model && model->ServerTime != CMPRestrictionsModel::Instant::min() &&
           Time::WallClock() < model->ServerTime + k_cacheValiditySpan;
}

const CMPRestrictionsModel* RegionRestrictedStrategy::FreshModel() const {
    return IsCMPCachedModelValid() ? &*m_model : nullptr;
}

void RegionRestrictedStrategy::SetModel(const CMPRestrictionsModel& model) {
    m_model = model;
    m_loaded = true;
    Preferences::SetString(k_serialisedCMPRestrictionModelKey, model.ToJson());
}

Routine RegionRestrictedStrategy::FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) {
    if (const CMPRestrictionsModel* fresh = FreshModel()) {
        Complete(complete, *fresh);
        co_return;
    }
    co_await FetchCMPRestrictions();
    if (const std::optional<CMPRestrictionsModel>& known = RestrictionsModel()) {
        Complete(complete, *known);
    } else {
        WexelCore::LogError("Failed to fetch CMP restrictions, using the default model.");
        Complete(complete, CMPRestrictionsModel());
    }
}

Routine RegionRestrictedStrategy::FetchCMPRestrictions() {
    // The reply is shared with the handler, which may still arrive after this routine has stopped waiting.
    const auto reply = std::make_shared<std::optional<Net::Reply>>();
    const double startedAt = Time::RealNow();
    WexelCore::Log(fmt::format("{:.2f}: Starting Wexel CMP request...", startedAt));
    const Net::Transfer transfer = Net::Send({.method = Net::Method::Get, .url = m_endpointUrl, .timeout = m_timeout},
                                             [reply](const Net::Reply& answer) { *reply = answer; });
    const double timeoutSeconds = std::chrono::duration<double>(m_timeout).count();
    while (!*reply && Time::RealNow() - startedAt < timeoutSeconds) {
        co_await NextFrame();
    }
    if (!*reply) {
        transfer.Abort();
        *reply = Net::Reply{.outcome = Net::Outcome::TimedOut};
    }
    WexelCore::Log(
        fmt::format("{:.2f}: Finished Wexel CMP request. It took {}s.", Time::RealNow(), Time::RealNow() - startedAt));
    const RequestResult result = ReadReply(**reply, m_timeout);
    if (result.model) {
        SetModel(*result.model);
    } else if (result.code == 0 && result.message.empty()) {
        WexelCore::LogError("Failed to fetch CMP restrictions. No DTO returned.");
    } else {
        WexelCore::LogError(fmt::format("Failed to fetch CMP restrictions. {0} - {1}", result.code, result.message));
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

AgeGroup RegionRestrictedStrategy::GetMinimumAgeToPlay() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model ? model->MinAgeToPlayGroup : AgeGroup::None;
}

AgeGroup RegionRestrictedStrategy::GetAdultVerificationRequiredAge() const {
    const CMPRestrictionsModel* model = FreshModel();
    return model ? model->AdultVerificationRequiredGroup : AgeGroup::None;
}

void RegionRestrictedStrategy::Reset() {
    m_model.reset();
    m_loaded = true;
    Preferences::DeleteKey(k_serialisedCMPRestrictionModelKey);
}

} // namespace Axle
