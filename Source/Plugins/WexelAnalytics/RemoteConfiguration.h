#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelAnalytics/FirebaseCommon.h"
#include "Plugins/WexelAnalytics/TextDictionary.h"

#include <functional>
#include <optional>
#include <string>

namespace Axle {

class Component;

/// The client of the remote-configuration service: fetches and activates the app's remote values, keeps a text copy
/// of them, answers single keys and can push values into scene components named by the key. The analytics hub owns
/// one and is told through the completion action whenever fresh values are active. Main thread only.
class RemoteConfiguration {
public:
    /// The three parts of an attribute key "Object.Script.Variable".
    struct AttributeName {
        std::optional<std::string> objectName;
        std::optional<std::string> scriptName;
        std::optional<std::string> variableName;
    };

    /// Raised after each fetch with the values of the activation before it (none before the first).
    inline static WorldLocal<Event<const std::optional<TextDictionary>&>> OnFirebaseRemoteConfigReceived{};

    RemoteConfiguration() = default;
    RemoteConfiguration(const RemoteConfiguration&) = delete;
    RemoteConfiguration& operator=(const RemoteConfiguration&) = delete;

    /// Keeps the action (the last one given wins) and starts once the shared service start-up answers.
    void Initialize(std::function<void()> processComplete);
    void OnFirebaseStarted(bool success, const std::optional<FirebaseAppHandle>& app);
    /// Does nothing while a fetch is in flight.
    void Fetch();
    void Refresh() { Fetch(); }
    void FirebaseProcessLatestData();
    void FirebaseConvertToStringDict();

    /// Nothing until the service holds any key; else the key's text, empty for a key it does not know.
    static std::optional<std::string> GetGameConfigValue(const std::string& sAttribute);
    std::string GetABTestAttributeString(const std::string& sAttribute, const std::string& sDefault) const;
    std::string GetABTestItemAttributeString(const std::string& sItem, const std::string& sAttribute,
                                             const std::string& sDefault) const;
    bool HasReceivedABTestData() const { return m_firebaseLatestABTestDataStringDict.has_value(); }
    const std::optional<TextDictionary>& ABTestData() const { return m_firebaseLatestABTestDataStringDict; }

    void ApplyABTestAttributes() { ApplyAll({}, &ApplyAttributeUsingMessage); }
    void ApplyABTestAttributes(const std::string& sItemName) { ApplyAll(sItemName, &ApplyAttributeUsingMessage); }
    void AutoApplyABTestAttributes() { ApplyAll({}, &ApplyAttributeUsingReflection); }
    void AutoApplyABTestAttributes(const std::string& sItemName) {
        ApplyAll(sItemName, &ApplyAttributeUsingReflection);
    }
    /// Sends "SetAttribute" with "variable.value" to the components of the object the key names.
    static void ApplyAttributeUsingMessage(const std::string& key, const std::string& value);
    /// Parses the value as the type of the declared field that the key names, and stores it when that succeeds.
    static void ApplyAttributeUsingReflection(const std::string& key, const std::string& value);
    static AttributeName SplitAttributeName(const std::string& sAttributeName);

    /// The app analytics service's limits on names and values: names keep letters, digits and "_".
    static std::string FirebaseFormatEvent(std::string_view name);
    static std::string FirebaseFormatParam(std::string_view name);
    static std::string FirebaseFormatValue(std::string_view value);
    static std::string FirebaseFormatUserProp(std::string_view name);
    static std::string FirebaseFormatUserValue(std::string_view value);
    /// Writes "WexelAnalytics[Firebase Remote Config]: " and the text through the core.
    static void FirebaseLog(std::string_view text);

    const std::optional<FirebaseAppHandle>& FirebaseApp() const { return m_firebaseApp; }

private:
    void ApplyAll(const std::string& prefix, void (*apply)(const std::string&, const std::string&));
    static Component* FindNamedComponent(const AttributeName& name);

    inline static WorldLocal<std::function<void()>> OnProcessDataComplete{};
    inline static WorldLocal<bool> m_calledRemoteConfig{false};

    std::optional<FirebaseAppHandle> m_firebaseApp;
    std::optional<TextDictionary> m_firebaseLatestABTestDataStringDict;
    int m_firebaseCacheExpirationHours = 0;
    bool m_bFirebaseLogging = false;
    /// Continuations check it, so that a client replaced meanwhile is not touched.
    std::shared_ptr<RemoteConfiguration*> m_alive = std::make_shared<RemoteConfiguration*>(this);
};

} // namespace Axle
