#include "Platform/ConsentPlatform/ConsentPlatform.h"

#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

#include <algorithm>

namespace Axle::ConsentPlatform {

namespace {

enum class Answer { Ready, Fail, Never };

const Setting k_answer{"consent.platform", Answer::Ready,
                       "How the consent platform answers its initialisation: Ready, Fail or Never"};

constexpr std::string_view k_service = "consent";

struct State {
    std::vector<std::string> services;
    std::map<std::string, bool> choices;
    /// The choices as the dialog opened, to tell whether any changed.
    std::map<std::string, bool> opened;
    bool decided = false;
    bool showing = false;
    bool allowBack = false;
    Ref<SceneObject> dialog;
    std::function<void(bool)> onClosed;
};
WorldLocal<State> g_state;

void Load() {
    State& state = *g_state;
    state.choices.clear();
    state.decided = false;
    const std::optional<Value> stored = ServiceLog::ReadState(k_service);
    if (!stored) {
        return;
    }
    const ValueMap& map = stored->AsMap();
    if (const Value* decided = map.Find("decided"); decided && decided->GetKind() == Value::Kind::Bool) {
        state.decided = decided->AsBool();
    }
    if (const Value* choices = map.Find("choices"); choices && choices->IsMap()) {
        for (const auto& [name, choice] : choices->AsMap()) {
            if (choice.GetKind() == Value::Kind::Bool) {
                state.choices[name] = choice.AsBool();
            }
        }
    }
}

void Store() {
    const State& state = *g_state;
    ValueMap choices;
    for (const auto& [name, choice] : state.choices) {
        choices.Append(name, Value(choice));
    }
    ServiceLog::WriteState(k_service, Value(ValueMap{{"decided", Value(state.decided)}, {"choices", Value(choices)}}));
}

void CloseDialog(bool changed) {
    State& state = *g_state;
    state.showing = false;
    if (SceneObject* dialog = state.dialog.Get()) {
        dialog->Destroy();
    }
    state.dialog = nullptr;
    std::function<void(bool)> onClosed = std::move(state.onClosed);
    state.onClosed = nullptr;
    if (onClosed) {
        onClosed(changed);
    }
}

} // namespace

void Initialize(std::vector<std::string> services, std::function<void(bool)> onReady,
                std::function<void(const std::string&)> onFailed) {
    ServiceLog::Append(k_service, "initialize", {{"services", Value(static_cast<std::int32_t>(services.size()))}});
    g_state->services = std::move(services);
    Load();
    const Answer answer = k_answer();
    if (answer == Answer::Never) {
        return;
    }
    World::Post([answer, onReady = std::move(onReady), onFailed = std::move(onFailed)] {
        if (answer == Answer::Fail) {
            ServiceLog::Append(k_service, "initializeFailed");
            if (onFailed) {
                onFailed("The consent platform could not start");
            }
        } else if (onReady) {
            onReady(!g_state->decided);
        }
    });
}

void ShowDialog(bool allowBackButton, std::function<void(bool)> onClosed) {
    ServiceLog::Append(k_service, "showDialog");
    State& state = *g_state;
    state.showing = true;
    state.allowBack = allowBackButton;
    state.opened = state.choices;
    state.onClosed = std::move(onClosed);
    if (const Ref<SceneObject> dialog = Resources::LoadTemplate("Consent/ConsentDialog")) {
        state.dialog = dialog->Instantiate();
        state.dialog->MarkPersistent();
    }
}

bool IsDialogShowing() {
    return g_state->showing;
}

std::vector<std::string> Services() {
    return g_state->services;
}

bool HasConsent(const std::string& service) {
    const auto found = g_state->choices.find(service);
    return found != g_state->choices.end() && found->second;
}

bool HasDecided() {
    return g_state->decided;
}

void SetConsent(const std::string& service, bool consent) {
    g_state->choices[service] = consent;
}

void AcceptAll() {
    for (const std::string& service : g_state->services) {
        SetConsent(service, true);
    }
    Save();
}

void DenyAll() {
    for (const std::string& service : g_state->services) {
        SetConsent(service, false);
    }
    Save();
}

void Save() {
    State& state = *g_state;
    if (!state.showing) {
        return;
    }
    for (const std::string& service : state.services) {
        state.choices.try_emplace(service, false);
    }
    state.decided = true;
    Store();
    ServiceLog::Append(k_service, "saved");
    CloseDialog(state.choices != state.opened);
}

void Back() {
    if (g_state->showing && g_state->allowBack) {
        CloseDialog(false);
    }
}

void Reset() {
    State& state = *g_state;
    state.choices.clear();
    state.decided = false;
    Store();
    ServiceLog::Append(k_service, "reset");
}

} // namespace Axle::ConsentPlatform
