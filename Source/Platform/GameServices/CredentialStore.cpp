#include "Platform/GameServices/CredentialStore.h"

#include "Platform/ServiceLog.h"

namespace Axle::CredentialStore {

namespace {

// The state file of a service is written through a temporary file that only the owner may read, then renamed: the
// credentials are never readable by others, not even while they are written.
constexpr std::string_view k_service = "credentials";

ValueMap Load() {
    const std::optional<Value> state = ServiceLog::ReadState(k_service);
    return state ? state->AsMap() : ValueMap{};
}

} // namespace

void Set(std::string_view key, std::string_view value) {
    ValueMap state = Load();
    state[key] = Value(std::string(value));
    ServiceLog::WriteState(k_service, Value(std::move(state)));
    ServiceLog::Append(k_service, "set", {{"key", Value(std::string(key))}});
}

std::optional<std::string> Get(std::string_view key) {
    const ValueMap state = Load();
    const Value* value = state.Find(key);
    return value && value->IsText() ? std::optional<std::string>(value->AsText()) : std::nullopt;
}

void Delete(std::string_view key) {
    ValueMap state = Load();
    if (state.Remove(key)) {
        ServiceLog::WriteState(k_service, Value(std::move(state)));
    }
    ServiceLog::Append(k_service, "delete", {{"key", Value(std::string(key))}});
}

} // namespace Axle::CredentialStore
