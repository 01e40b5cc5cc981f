/*
 * Fetches remote values, keeps them as a text dictionary and applies them to live scene objects;
 * the formatters for analytics names and values are here too. Control runs from Initialize through
 * OnFirebaseStarted and Fetch to FirebaseProcessLatestData, which activates the values, rebuilds
 * the dictionary and calls the completion function. Each callback locks m_alive before it touches
 * the object. The getters read RemoteValues directly instead of the dictionary. Attribute keys are
 * split into object, script and variable names to find the component they address.
 */
#include "Plugins/WexelAnalytics/RemoteConfiguration.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Platform/RemoteValues/RemoteValues.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>
#include <cctype>

namespace Axle {

namespace {

// Turns "Game.Shop.Button" into "Button"; a name without a dot comes back whole.
std::string LastPart(const std::string& typeName) {
    const std::size_t dot = typeName.rfind('.');
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

/// The text as a field's value: the words True and False, numbers and JSON as such, anything else as text.
Value ParsedValue(const std::string& text) {
    // Tested before JSON, which knows only the lower-case true and false. After that "12" becomes
    // a number, while hello is not valid JSON and stays text.
    if (text == "True" || text == "False") {
        return Value(text == "True");
    }
    if (std::optional<Value> parsed = Json::TryParse(text)) {
        return *parsed;
    }
    return Value(text);
}

constexpr std::size_t k_eventNameLength = 40;
constexpr std::size_t k_paramNameLength = 40;
constexpr std::size_t k_paramValueLength = 100;
constexpr std::size_t k_userPropNameLength = 24;
constexpr std::size_t k_userPropValueLength = 36;

// Filters first and cuts afterwards, so dropped characters do not use up the limit: "level-up 2"
// becomes "levelup2". A name with no permitted character comes back empty.
std::string NameWithin(std::string_view name, std::size_t longest) {
    std::string kept;
    for (const char c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            kept += c;
        }
    }
    return kept.substr(0, std::min(kept.size(), longest));
}

// Only the length is limited and no character is filtered: 120 characters are cut to the first 100
// when longest is 100, and a shorter value is unchanged.
std::string ValueWithin(std::string_view value, std::size_t longest) {
    return std::string(value.substr(0, std::min(value.size(), longest)));
}

} // namespace

std::string RemoteConfiguration::FirebaseFormatEvent(std::string_view name) {
    return NameWithin(name, k_eventNameLength);
}

std::string RemoteConfiguration::FirebaseFormatParam(std::string_view name) {
    return NameWithin(name, k_paramNameLength);
}

std::string RemoteConfiguration::FirebaseFormatValue(std::string_view value) {
    return ValueWithin(value, k_paramValueLength);
}

std::string RemoteConfiguration::FirebaseFormatUserProp(std::string_view name) {
    return NameWithin(name, k_userPropNameLength);
}

std::string RemoteConfiguration::FirebaseFormatUserValue(std::string_view value) {
    return ValueWithin(value, k_userPropValueLength);
}

void RemoteConfiguration::FirebaseLog(std::string_view text) {
    WexelCore::Log("WexelAnalytics[Firebase Remote Config]: " + std::string(text));
}

void RemoteConfiguration::Initialize(std::function<void()> processComplete) {
    *OnProcessDataComplete = std::move(processComplete);
    // m_alive holds a pointer to this object, so a successful lock gives both proof that it still
    // exists and the way to reach it.
    std::weak_ptr<RemoteConfiguration*> alive = m_alive;
    FirebaseCommon::Initialize([alive](bool success, const std::optional<FirebaseAppHandle>& app) {
        if (const auto self = alive.lock()) {
            (*self)->OnFirebaseStarted(success, app);
        }
    });
}

void RemoteConfiguration::OnFirebaseStarted(bool /*success*/, const std::optional<FirebaseAppHandle>& app) {
    m_firebaseApp = app;
    // The fetch is tried even when the service's dependencies failed: the service itself then decides.
    Console::Guarded([this] { Fetch(); });
}

void RemoteConfiguration::Fetch() {
    // Allows one fetch at a time. The flag is static, so a fetch started by one instance also
    // holds back the others.
    if (*m_calledRemoteConfig) {
        return;
    }
    *m_calledRemoteConfig = true;
    std::weak_ptr<RemoteConfiguration*> alive = m_alive;
    // The outcome is ignored because FirebaseProcessLatestData reads the fetch status itself.
    // Listeners are called after a failed fetch too, with the dictionary unchanged. The flag is
    // cleared outside the lifetime check, so destroying the object during a fetch does not block
    // later ones.
    RemoteValues::Fetch(m_firebaseCacheExpirationHours, [alive](RemoteValues::FetchOutcome) {
        if (const auto self = alive.lock()) {
            (*self)->FirebaseProcessLatestData();
            (*OnFirebaseRemoteConfigReceived)((*self)->m_firebaseLatestABTestDataStringDict);
        }
        *m_calledRemoteConfig = false;
    });
}

void RemoteConfiguration::FirebaseProcessLatestData() {
    // After a failed fetch the previous dictionary stays and the completion function is not
    // called.
    if (RemoteValues::LastFetchStatus() != RemoteValues::FetchStatus::Success) {
        return;
    }
    std::weak_ptr<RemoteConfiguration*> alive = m_alive;
    // Fetched values become readable only once activated, so the dictionary is rebuilt in this
    // callback, before the completion function runs. The changed flag is ignored, so completion is
    // reported even when the values are the same as before.
    RemoteValues::Activate([alive](bool /*changed*/) {
        if (const auto self = alive.lock()) {
            (*self)->FirebaseConvertToStringDict();
            if (*OnProcessDataComplete) {
                (*OnProcessDataComplete)();
            }
        }
    });
}

void RemoteConfiguration::FirebaseConvertToStringDict() {
    // Built apart and then moved in, so keys that the service no longer has disappear from the
    // dictionary.
    TextDictionary values;
    for (const std::string& key : RemoteValues::Keys().value_or(std::vector<std::string>{})) {
        values[key] = RemoteValues::Value(key).value_or("");
    }
    m_firebaseLatestABTestDataStringDict = std::move(values);
}

std::optional<std::string> RemoteConfiguration::GetGameConfigValue(const std::string& sAttribute) {
    const std::optional<std::vector<std::string>> keys = RemoteValues::Keys();
    // With no keys at all there is no configuration to ask, so the result is empty rather than a
    // lookup.
    if (!keys || keys->empty()) {
        return std::nullopt;
    }
    return RemoteValues::Value(sAttribute);
}

std::string RemoteConfiguration::GetABTestAttributeString(const std::string& sAttribute,
                                                          const std::string& sDefault) const {
    const std::optional<std::string> value = GetGameConfigValue(sAttribute);
    // An empty value counts as missing and gives the default.
    return value && !value->empty() ? *value : sDefault;
}

std::string RemoteConfiguration::GetABTestItemAttributeString(const std::string& sItem, const std::string& sAttribute,
                                                              const std::string& sDefault) const {
    // Item attributes are stored under a joined key: "Shop" and "Price" read "Shop.Price".
    return GetABTestAttributeString(sItem + "." + sAttribute, sDefault);
}

void RemoteConfiguration::ApplyAll(const std::string& prefix, void (*apply)(const std::string&, const std::string&)) {
    for (const std::string& key : RemoteValues::Keys().value_or(std::vector<std::string>{})) {
        if (key.starts_with(prefix)) {
            apply(key, RemoteValues::Value(key).value_or(""));
        }
    }
}

RemoteConfiguration::AttributeName RemoteConfiguration::SplitAttributeName(const std::string& sAttributeName) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Collects the text before each dot; the rest is added after the loop, so parts is never
    // empty.
    for (std::size_t dot; (dot = sAttributeName.find('.', start)) != std::string::npos; start = dot + 1) {
        parts.push_back(sAttributeName.substr(start, dot - start));
    }
    parts.push_back(sAttributeName.substr(start));
    // "Player.Mover.speed" gives object Player, script Mover and variable speed, and any fourth
    // part is ignored. "Shop.price" uses Shop as both object and script, and a key without dots
    // fills all three names.
    if (parts.size() >= 3) {
        return {parts[0], parts[1], parts[2]};
    }
    if (parts.size() == 2) {
        return {parts[0], parts[0], parts[1]};
    }
    return {sAttributeName, sAttributeName, sAttributeName};
}

Component* RemoteConfiguration::FindNamedComponent(const AttributeName& name) {
    if (!name.objectName || !name.scriptName || !name.variableName) {
        return nullptr;
    }
    const Ref<SceneObject> object = SceneObject::FindActive(*name.objectName);
    if (!object) {
        return nullptr;
    }
    for (Component* component : object->Components()) {
        // Compares only the last part of the type name, so a key names the class without its
        // namespace. The first match wins.
        if (LastPart(TypeName(typeid(*component))) == *name.scriptName) {
            return component;
        }
    }
    return nullptr;
}

void RemoteConfiguration::ApplyAttributeUsingMessage(const std::string& key, const std::string& value) {
    const AttributeName name = SplitAttributeName(key);
    if (Component* component = FindNamedComponent(name)) {
        // The message goes through the component's owner as one text: speed and 2.5 arrive as
        // "speed.2.5". A receiver has to split at the first dot, since the value may contain dots
        // itself.
        component->Owner().Send("SetAttribute", Value(*name.variableName + "." + value));
    }
}

void RemoteConfiguration::ApplyAttributeUsingReflection(const std::string& key, const std::string& value) {
    const AttributeName name = SplitAttributeName(key);
    Component* component = FindNamedComponent(name);
    // A component whose class has no registered information offers no fields to search, so the key
    // is ignored.
    if (!component || !ClassInfo<Component>::Find(typeid(*component))) {
        return;
    }
    for (const Field& field : ClassInfo<Component>::FieldsOf(*component)) {
        // Declared fields are named without their "m_"; a key may use either spelling.
        if (field.name != *name.variableName && "m_" + std::string(field.name) != *name.variableName) {
            continue;
        }
        try {
            field.read(field.address, ParsedValue(value), ReadContext{&component->Owner(), {}});
        } catch (const std::exception&) {
            // A value that does not parse as the field's type leaves the field as it was.
        }
        // The search ends at the first matching field, even when its value could not be read.
        return;
    }
}

} // namespace Axle
