/*
 * Plays the consent platform inside the process: it loads the services from a document, keeps the
 * player's answers in one shared State and reports through callbacks. Two sets of answers exist
 * side by side, the saved ones and those on the open dialog. ShowFirstLayer copies the saved set
 * into the dialog's set, SetConsent edits the latter, and SaveAs copies it back and writes it out.
 * Consents and the framework data read the saved set only. Initialize has to run first for answers
 * from an earlier launch to count, as it alone loads them.
 */
#include "Platform/ConsentPlatform/ConsentPlatform.h"

#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/World.h"
#include "Platform/ServiceLog.h"

#include <algorithm>
#include <map>

namespace Axle::ConsentPlatform {

namespace {

// Ready and Fail both answer through a posted call. Never and Absent make Initialize return
// without calling either callback, and Absent also makes HasInstance false.
enum class Answer { Ready, Fail, Never, Absent };

const Setting k_answer{"consent.platform", Answer::Ready,
                       "How the consent platform answers its initialisation: Ready, Fail, Never or Absent"};

constexpr std::string_view k_service = "consent";

/// One service of the platform's configuration, and the framework's purposes it asks for.
struct Service {
    std::string templateId;
    std::string name;
    /// The name that the dialog's row shows; the configured name when the configuration gives none.
    std::string title;
    std::string what;
    std::vector<int> purposes;
    std::optional<int> vendor;
};

struct State {
    std::vector<Service> services;
    bool configured = false;
    // The saved answers by template id; a service without an entry counts as refused.
    std::map<std::string, bool> stored;
    // The answers on the dialog, refilled by each ShowFirstLayer and not written out until SaveAs
    // copies them.
    std::map<std::string, bool> choices;
    // True once a dialog has been saved, even with everything refused. It tells "refused" from
    // "never asked", since both read as false in the saved answers.
    bool decided = false;
    bool initialized = false;
    bool showing = false;
    bool backDisabled = false;
    Ref<SceneObject> dialog;
    std::function<void(Interaction, std::vector<ServiceConsent>)> onDismiss;
};
WorldLocal<State> g_state;

const std::vector<Service>& Services() {
    State& state = *g_state;
    if (state.configured) {
        return state.services;
    }
    // Set before the document is read, so a missing or malformed one is tried once and leaves the
    // list empty from then on.
    state.configured = true;
    const Value& document = Resources::LoadDocument("ConsentPlatformServices");
    const Value* list = document.IsMap() ? document.AsMap().Find("services") : nullptr;
    if (!list || !list->IsList()) {
        return state.services;
    }
    // An entry is expected to be a map with "templateId" and "name"; "title", "what", "purposes"
    // and "vendor" may be left out.
    for (const Value& entry : list->AsList()) {
        const ValueMap& map = entry.AsMap();
        const Value* what = map.Find("what");
        const Value* title = map.Find("title");
        Service service{map.Find("templateId")->AsText(),
                        map.Find("name")->AsText(),
                        title && title->IsText() ? title->AsText() : map.Find("name")->AsText(),
                        what && what->IsText() ? what->AsText() : std::string(),
                        {},
                        {}};
        if (const Value* purposes = map.Find("purposes"); purposes && purposes->IsList()) {
            for (const Value& purpose : purposes->AsList()) {
                service.purposes.push_back(purpose.AsInt());
            }
        }
        if (const Value* vendor = map.Find("vendor"); vendor && vendor->IsInteger()) {
            service.vendor = vendor->AsInt();
        }
        state.services.push_back(std::move(service));
    }
    return state.services;
}

void Load() {
    State& state = *g_state;
    // Both fields are reset before reading, so with no usable state file the player counts as not
    // yet asked. Entries that are not booleans are skipped and therefore read as refused.
    state.stored.clear();
    state.decided = false;
    const std::optional<Value> stored = ServiceLog::ReadState(k_service);
    if (!stored || !stored->IsMap()) {
        return;
    }
    const ValueMap& map = stored->AsMap();
    if (const Value* decided = map.Find("decided"); decided && decided->GetKind() == Value::Kind::Bool) {
        state.decided = decided->AsBool();
    }
    if (const Value* choices = map.Find("choices"); choices && choices->IsMap()) {
        for (const auto& [templateId, choice] : choices->AsMap()) {
            if (choice.GetKind() == Value::Kind::Bool) {
                state.stored[templateId] = choice.AsBool();
            }
        }
    }
}

void Store() {
    const State& state = *g_state;
    ValueMap choices;
    for (const auto& [templateId, choice] : state.stored) {
        choices.Append(templateId, Value(choice));
    }
    ServiceLog::WriteState(k_service, Value(ValueMap{{"decided", Value(state.decided)}, {"choices", Value(choices)}}));
}

bool StoredConsent(const std::string& templateId) {
    const auto found = g_state->stored.find(templateId);
    return found != g_state->stored.end() && found->second;
}

void CloseDialog(Interaction interaction) {
    State& state = *g_state;
    // Cleared before the callback runs, so that IsDialogShowing is already false there.
    state.showing = false;
    if (SceneObject* dialog = state.dialog.Get()) {
        dialog->Destroy();
    }
    state.dialog = nullptr;
    // The callback is taken out of the state before it is called. It may open the dialog again,
    // and clearing the field afterwards would then wipe the callback that ShowFirstLayer had just
    // set.
    auto onDismiss = std::move(state.onDismiss);
    state.onDismiss = nullptr;
    ServiceLog::Append(k_service, "dismissed", {{"interaction", Value(static_cast<std::int32_t>(interaction))}});
    if (onDismiss) {
        onDismiss(interaction, Consents());
    }
}

/// Keeps the dialog's choices and closes it.
void SaveAs(Interaction interaction) {
    State& state = *g_state;
    // Once the dialog is closed, a further press neither saves again nor reports a second
    // dismissal.
    if (!state.showing) {
        return;
    }
    // Only configured services are copied; saved answers under other ids stay as they were.
    for (const Service& service : Services()) {
        state.stored[service.templateId] = state.choices[service.templateId];
    }
    state.decided = true;
    // The answers are saved before the dialog closes, because CloseDialog hands the callback the
    // saved consents, which would otherwise be the old ones.
    Store();
    CloseDialog(interaction);
}

/// A purpose counts as consented when a service that asks for it was accepted; the vendor follows its service.
TcfData DeriveTcfData() {
    TcfData data;
    // Before any decision both lists stay empty, which a caller can tell apart from entries that
    // say refused.
    if (!g_state->decided) {
        return data;
    }
    std::map<int, bool> purposes;
    for (const Service& service : Services()) {
        const bool granted = StoredConsent(service.templateId);
        for (const int purpose : service.purposes) {
            // One accepted service is enough, in whatever order they come: if two services ask for
            // purpose 3 and only the first was accepted, it goes true, then true || false, and
            // stays true. The map also gives one entry per purpose, in ascending id.
            purposes[purpose] = purposes[purpose] || granted;
        }
        if (service.vendor) {
            data.vendors.push_back({*service.vendor, granted, granted});
        }
    }
    for (const auto& [id, granted] : purposes) {
        // Measuring and improving the service rest on legitimate interest until the player objects.
        const bool legitimate = id == 7 || id == 8 || id == 9 || id == 10;
        // Purposes 7 to 10 report legitimate interest as true even when consent was refused, so a
        // refused 8 becomes {8, false, true}. For other ids that answer is left unknown, so a
        // refused 3 becomes {3, false, nullopt}.
        data.purposes.push_back({id, granted, legitimate ? std::optional<bool>(true) : std::nullopt});
    }
    return data;
}

} // namespace

bool HasInstance() {
    return k_answer() != Answer::Absent;
}

void Initialize(std::function<void(bool, std::vector<ServiceConsent>)> onReady,
                std::function<void(const std::string&)> onError) {
    ServiceLog::Append(k_service, "initialize", {{"services", Value(static_cast<std::int32_t>(Services().size()))}});
    // The saved answers are loaded at once, whichever way the platform is set to answer; only the
    // reply waits for the posted call.
    Load();
    const Answer answer = k_answer();
    if (answer == Answer::Never || answer == Answer::Absent) {
        return;
    }
    // The callbacks are moved into the posted work, which runs after this call has returned.
    World::Post([answer, onReady = std::move(onReady), onError = std::move(onError)] {
        if (answer == Answer::Fail) {
            ServiceLog::Append(k_service, "initializeFailed");
            if (onError) {
                onError("The consent platform could not start");
            }
            return;
        }
        g_state->initialized = true;
        if (onReady) {
            // The first argument is the opposite of decided: true means that the player still has
            // to be asked.
            onReady(!g_state->decided, Consents());
        }
    });
}

bool IsInitialized() {
    return g_state->initialized;
}

void SetAndroidBackButtonDisabled(bool disabled) {
    g_state->backDisabled = disabled;
}

void ShowFirstLayer(std::function<void(Interaction, std::vector<ServiceConsent>)> onDismiss) {
    ServiceLog::Append(k_service, "showFirstLayer");
    State& state = *g_state;
    state.showing = true;
    state.onDismiss = std::move(onDismiss);
    // The dialog starts from the saved answers, so switches that were flipped and then left with
    // Back do not come back. This has to precede the instantiation below, since the sheet reads
    // DialogChoice as it builds its rows.
    state.choices.clear();
    for (const Service& service : Services()) {
        state.choices[service.templateId] = StoredConsent(service.templateId);
    }
    if (const Ref<SceneObject> dialog = Resources::LoadTemplate("Consent/ConsentDialog")) {
        state.dialog = dialog->Instantiate();
        state.dialog->MarkPersistent();
    }
}

bool IsDialogShowing() {
    return g_state->showing;
}

void GetTCFData(std::function<void(const TcfData&)> onData) {
    ServiceLog::Append(k_service, "getTCFData");
    // The data is derived when the posted work runs, so answers saved after the request but before
    // then are included.
    World::Post([onData = std::move(onData)] {
        if (onData) {
            onData(DeriveTcfData());
        }
    });
}

void ClearUserSession() {
    State& state = *g_state;
    // Only the saved answers and the decision are reset, and the file is rewritten to match. The
    // choices on a dialog that is open stay as they are.
    state.stored.clear();
    state.decided = false;
    Store();
    ServiceLog::Append(k_service, "clearUserSession");
}

std::vector<ServiceConsent> Consents() {
    std::vector<ServiceConsent> consents;
    // Follows the configuration's order; a saved answer whose service is not configured is left
    // out.
    for (const Service& service : Services()) {
        consents.push_back({service.templateId, StoredConsent(service.templateId), service.name});
    }
    return consents;
}

// An id that is not configured gives an empty text.
std::string ServiceTitle(const std::string& templateId) {
    for (const Service& service : Services()) {
        if (service.templateId == templateId) {
            return service.title;
        }
    }
    return {};
}

std::string ServiceDescription(const std::string& templateId) {
    for (const Service& service : Services()) {
        if (service.templateId == templateId) {
            return service.what;
        }
    }
    return {};
}

bool DialogChoice(const std::string& templateId) {
    const auto found = g_state->choices.find(templateId);
    return found != g_state->choices.end() && found->second;
}

void SetConsent(const std::string& templateId, bool consent) {
    // Changes the dialog's set only; the saved answer stays the same until SaveAs.
    g_state->choices[templateId] = consent;
}

void AcceptAll() {
    // Overwrites every switch's choice and then takes the same path as Save. With no dialog
    // showing, SaveAs drops the call and the next ShowFirstLayer replaces these choices.
    for (const Service& service : Services()) {
        SetConsent(service.templateId, true);
    }
    SaveAs(Interaction::AcceptAll);
}

void DenyAll() {
    for (const Service& service : Services()) {
        SetConsent(service.templateId, false);
    }
    SaveAs(Interaction::DenyAll);
}

void Save() {
    SaveAs(Interaction::Granular);
}

void Back() {
    // Nothing is saved on this path and decided stays as it was, so a player who backs out of the
    // first dialog is reported as still to be asked at the next Initialize.
    if (g_state->showing && !g_state->backDisabled) {
        CloseDialog(Interaction::NoInteraction);
    }
}

} // namespace Axle::ConsentPlatform
