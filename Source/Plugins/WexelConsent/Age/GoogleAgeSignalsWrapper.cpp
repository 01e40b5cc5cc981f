/*
 * Calls the Android age-signals plug-in and turns its Java result objects into plain C++ records.
 * A request wraps the caller's completion in a callback proxy; the plug-in invokes the proxy,
 * which reads the object and queues the completion for the main thread. When a request cannot be
 * started off Android, the completion gets an empty result directly, before the request function
 * returns. Live requests pass failed answers on with their codes, while test requests reduce them
 * to an empty result.
 */
#include "Plugins/WexelConsent/Age/GoogleAgeSignalsWrapper.h"

#include "Engine/Base/Names.h"
#include "Platform/Android/AndroidJava.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

using Wrapper = GoogleAgeSignalsWrapper;

template <class T>
std::string Optional(const std::optional<T>& value) {
    if (!value) {
        return {};
    }
    // The branch must be chosen at compile time, since std::to_string does not accept a scoped
    // enum.
    if constexpr (std::is_enum_v<T>) {
        return EnumName(*value);
    } else {
        return std::to_string(*value);
    }
}

/// A boxed integer field of the plug-in's result object; absent for null.
std::optional<int> IntField(const AndroidJava::Object& result, std::string_view field) {
    const Value value = result.Get(field);
    return value.IsInteger() ? std::optional<int>(value.AsInt()) : std::nullopt;
}

template <class E>
std::optional<E> EnumField(const AndroidJava::Object& result, std::string_view field) {
    const std::optional<int> value = IntField(result, field);
    // The cast does not check the range, so a number unknown to the enum survives into the record.
    // Code that switches on these values needs a path for it.
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

std::optional<Wrapper::AgeSignalsResultData> ReadResult(const AndroidJava::Object& result) {
    if (result.IsNull()) {
        return std::nullopt;
    }
    Wrapper::AgeSignalsResultData data;
    const Value success = result.Get("success");
    // The kind is tested before the value is read, so a missing or non-boolean field counts as
    // failure.
    data.success = success.GetKind() == Value::Kind::Bool && success.AsBool();
    // The status is not optional in the record: a null field becomes UNKNOWN, the same as when the
    // store itself reports 4.
    data.userStatus = EnumField<Wrapper::AgeSignalsVerificationStatus>(result, "userStatus")
                          .value_or(Wrapper::AgeSignalsVerificationStatus::UNKNOWN);
    data.ageLower = IntField(result, "ageLower");
    data.ageUpper = IntField(result, "ageUpper");
    data.errorCode = EnumField<Wrapper::AgeSignalsErrorCode>(result, "errorCode");
    data.accessStatus = EnumField<Wrapper::AgeSignalsAccessStatus>(result, "accessStatus");
    const Value install = result.Get("installID");
    data.installID = install.IsText() ? install.AsText() : std::string();
    return data;
}

void Deliver(const Wrapper::OnResult& onResult, std::optional<Wrapper::AgeSignalsResultData> result) {
    // Calling an empty std::function throws std::bad_function_call, so a request made without a
    // completion is simply dropped here.
    if (onResult) {
        onResult(result);
    }
}

} // namespace

std::string Wrapper::AgeSignalsResultData::ToString() const {
    return fmt::format("[success: {0}, installID: {1}, userStatus: {2}, ageLower: {3}, ageUpper: {4}, errorCode: {5}, "
                       "accessStatus: {6}]",
                       success ? "True" : "False", installID, EnumName(userStatus), Optional(ageLower),
                       Optional(ageUpper), Optional(errorCode), Optional(accessStatus));
}

void Wrapper::GoogleAgeSignalsCallbackProxy::onResult(const AndroidJava::Object& result) const {
    // Everything needed is copied out before the thread switch; the queued lambda holds only the
    // record and the completion, never the Java object.
    std::optional<AgeSignalsResultData> data = ReadResult(result);
    WexelCore::ExecuteOnMainThread([onResult = m_onResult, data = std::move(data)] { Deliver(onResult, data); });
}

bool Wrapper::IsAgeRangeServiceAvailable() {
    if (!DeviceProfile::IsAndroid()) {
        WexelCore::LogWarning("IsAgeRangeServiceAvailable only works on Android.");
        return false;
    }
    const AndroidJava::Object context = AndroidJava::CurrentActivity().CallObject("getApplicationContext");
    if (context.IsNull()) {
        return false;
    }
    const int level = AndroidJava::New(k_pluginClass).Call("getDeviceSdkVersion").AsInt();
    WexelCore::Log(fmt::format("Android SDK version: {0}", level));
    // Level 22 is refused and level 23 accepted.
    return level >= k_minimumSdkVersion;
}

void Wrapper::RequestAgeRange(OnResult onAgeLowerReceived) {
    if (!DeviceProfile::IsAndroid()) {
        WexelCore::LogWarning("RequestAgeRange only works on Android.");
        Deliver(onAgeLowerReceived, std::nullopt);
        return;
    }
    const AndroidJava::Object activity = AndroidJava::CurrentActivity();
    if (activity.IsNull()) {
        Deliver(onAgeLowerReceived, std::nullopt);
        return;
    }
    // This wrapper logs the outcome before passing it on. It captures the completion by value
    // because the answer can arrive after this function has returned, and it runs on the main
    // thread because the proxy queues it there.
    const GoogleAgeSignalsCallbackProxy proxy([onAgeLowerReceived](const std::optional<AgeSignalsResultData>& result) {
        if (!result) {
            WexelCore::LogError("[AgeSignals] No result returned from Play Age Signals.");
        } else if (result->success) {
            WexelCore::Log(fmt::format("[AgeSignals] Successfully received: {0}", result->ToString()));
        } else {
            WexelCore::LogWarning(fmt::format("[AgeSignals] Play Age Signals request failed: {0}", result->ToString()));
        }
        Deliver(onAgeLowerReceived, result);
    });
    // The lambda keeps its own copy of the proxy, which would otherwise be destroyed with this
    // stack frame.
    AndroidJava::New(k_pluginClass).CallWithProxy("playAgeSignals", {}, [proxy](const AndroidJava::Object& result) {
        proxy.onResult(result);
    });
}

void Wrapper::RequestTestAgeRange(int ageLower, int ageUpper, int userStatus, OnResult onResultReceived) {
    if (!DeviceProfile::IsAndroid()) {
        WexelCore::LogWarning("TestAgeRange only works on Android.");
        Deliver(onResultReceived, std::nullopt);
        return;
    }
    const AndroidJava::Object context = AndroidJava::CurrentActivity().CallObject("getApplicationContext");
    const GoogleAgeSignalsCallbackProxy proxy([onResultReceived](const std::optional<AgeSignalsResultData>& result) {
        // A failed test answer loses its error and access codes here, so the receiver cannot tell
        // it from no answer at all.
        Deliver(onResultReceived, result && result->success ? result : std::nullopt);
    });
    AndroidJava::New(k_pluginClass)
        .CallWithProxy("testAgeRange",
                       {Value(context.ClassName()), Value(ageLower), Value(ageUpper), Value(userStatus)},
                       [proxy](const AndroidJava::Object& result) { proxy.onResult(result); });
}

} // namespace Axle
