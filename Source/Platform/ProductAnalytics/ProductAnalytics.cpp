/*
 * Turns each analytics call into a log entry, but only while the service has an instance. Calls
 * that just log go straight to Journal(), which makes that check itself. Starting a session and
 * setting the user id also change the kept state through Keep(), which makes no check, so they
 * test for the instance before they write.
 */
#include "Platform/ProductAnalytics/ProductAnalytics.h"

#include "Engine/Base/Settings.h"
#include "Platform/ServiceLog.h"

namespace Axle::ProductAnalytics {

namespace {

const Setting k_instance{"productAnalytics.instance", true,
                         "Whether the product analytics service hands the app an instance"};

constexpr std::string_view k_service = "productanalytics";

/// The kept state, with one field changed.
void Keep(std::string_view key, Value value) {
    // Reads the whole state back before writing, because the session count and the user id share
    // one file and writing one field alone would drop the other. With no state to read it starts
    // from an empty map.
    Value state = ServiceLog::ReadState(k_service).value_or(Value(ValueMap{}));
    state.AsMap()[key] = std::move(value);
    ServiceLog::WriteState(k_service, state);
}

std::int64_t KeptSessions() {
    const std::optional<Value> state = ServiceLog::ReadState(k_service);
    const Value* sessions = state ? state->AsMap().Find("sessions") : nullptr;
    // No state, no such key or a value that is not an integer all count as zero, so the next
    // session is number 1.
    return sessions && sessions->IsInteger() ? sessions->AsLong() : 0;
}

void Journal(std::string_view call, ValueMap details = {}) {
    if (HasInstance()) {
        ServiceLog::Append(k_service, call, std::move(details));
    }
}

} // namespace

bool HasInstance() {
    return k_instance();
}

void SetLogging(bool verbose) {
    Journal("setLogging", {{"verbose", Value(verbose)}});
}

void Init(const std::string& apiKey) {
    // The key identifies the app, not the player; only whether one was given is worth keeping.
    Journal("init", {{"hasApiKey", Value(!apiKey.empty())}});
}

void StartSession() {
    if (!HasInstance()) {
        return;
    }
    const std::int64_t sessions = KeptSessions() + 1;
    Keep("sessions", Value(sessions));
    Journal("startSession", {{"session", Value(sessions)}});
}

void EndSession() {
    Journal("endSession");
}

void LogEvent(const std::string& name) {
    Journal("logEvent", {{"event", Value(name)}});
}

void LogEvent(const std::string& name, const ValueMap& properties) {
    Journal("logEvent", {{"event", Value(name)}, {"properties", Value(properties)}});
}

void LogRevenue(const std::string& productId, int quantity, double price, const std::string& receipt,
                const std::string& receiptSignature) {
    // Only whether a receipt and a signature were given goes into the log, not their text.
    Journal("logRevenue", {{"productId", Value(productId)},
                           {"quantity", Value(quantity)},
                           {"price", Value(price)},
                           {"hasReceipt", Value(!receipt.empty())},
                           {"hasSignature", Value(!receiptSignature.empty())}});
}

void SetUserProperties(const ValueMap& properties) {
    Journal("setUserProperties", {{"properties", Value(properties)}});
}

void SetUserId(const std::string& userId) {
    if (!HasInstance()) {
        return;
    }
    Keep("userId", Value(userId));
    Journal("setUserId", {{"userId", Value(userId)}});
}

} // namespace Axle::ProductAnalytics
