#include "Platform/Android/AndroidJava.h"

#include "Platform/AgeSignals/StoreAgeSignals.h"
#include "Platform/Android/AndroidDevice.h"

#include <unistd.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <variant>

namespace Axle::AndroidJava {

namespace {

using Answer = std::variant<Value, Object>;
using Member = std::function<Answer(const Object& self, const ValueList& arguments)>;
using Filler = std::function<void(const Object& self, const Object& record)>;
using ProxyMember = std::function<void(const Object& self, const ValueList& arguments, Proxy proxy)>;

/// The class whose static "currentActivity" is the running activity.
constexpr std::string_view k_activityClass = "com.axlebreak.GameActivity";
constexpr std::string_view k_context = "android.content.Context";
/// The store's age-signals plug-in.
constexpr std::string_view k_ageSignalsClass = "com.example.agesignals.AndroidAgeSignals";
constexpr std::int64_t k_blockSize = 4096;
constexpr int k_uiModeTypeNormal = 1;
constexpr int k_uiModeTypeTelevision = 4;
constexpr int k_permissionGranted = 0;
constexpr int k_permissionDenied = -1;
constexpr int k_playServicesSuccess = 0;
constexpr int k_playServicesMissing = 1;

std::string Key(std::string_view className, std::string_view member) {
    return std::string(className) + "#" + std::string(member);
}

const Value& Argument(const ValueList& arguments, std::size_t index) {
    static const Value k_null;
    return index < arguments.size() ? arguments[index] : k_null;
}

/// The service objects that "getSystemService" hands out, by service name.
Object SystemService(const ValueList& arguments) {
    static const std::map<std::string, std::string, std::less<>> k_services{
        {"activity", "android.app.ActivityManager"},
        {"connectivity", "android.net.ConnectivityManager"},
        {"uimode", "android.app.UiModeManager"},
    };
    const auto found = k_services.find(Argument(arguments, 0).AsText());
    return found == k_services.end() ? Object() : Object(found->second);
}

Answer ActiveNetworkInfo() {
    const std::optional<AndroidDevice::NetworkInfo> network = AndroidDevice::ActiveNetwork();
    if (!network) {
        return Object();
    }
    return Object("android.net.NetworkInfo", {{"type", Value(network->type)},
                                              {"subtype", Value(network->subtype)},
                                              {"connected", Value(network->connected)}});
}

Answer ProcessMemoryInfo() {
    const std::optional<std::uint64_t> pss = AndroidDevice::ProcessPssKilobytes();
    if (!pss) {
        return Object();
    }
    return Object("android.os.Debug$MemoryInfo", {{"totalPss", Value(static_cast<std::int64_t>(*pss))}});
}

/// Members of the objects that the activity and the system services hand out.
void AddActivityMembers(std::map<std::string, Member, std::less<>>& members) {
    for (const std::string_view owner : {std::string_view("android.app.Activity"), k_context}) {
        members[Key(owner, "getApplicationContext")] = [](const Object&, const ValueList&) {
            return Answer(Object(std::string(k_context)));
        };
        members[Key(owner, "getSystemService")] = [](const Object&, const ValueList& arguments) {
            return Answer(SystemService(arguments));
        };
        members[Key(owner, "checkSelfPermission")] = [](const Object&, const ValueList& arguments) {
            const bool granted =
                Argument(arguments, 0).AsText() == "android.permission.CAMERA" && AndroidDevice::HasCameraPermission();
            return Answer(Value(granted ? k_permissionGranted : k_permissionDenied));
        };
        members[Key(owner, "getPackageManager")] = [](const Object&, const ValueList&) {
            return Answer(Object("android.content.pm.PackageManager"));
        };
        members[Key(owner, "getContentResolver")] = [](const Object&, const ValueList&) {
            return Answer(Object("android.content.ContentResolver"));
        };
    }
    members[Key("android.content.pm.PackageManager", "getLaunchIntentForPackage")] = [](const Object&,
                                                                                        const ValueList& arguments) {
        return Answer(AndroidDevice::HasLaunchIntentForPackage(Argument(arguments, 0).AsText())
                          ? Object("android.content.Intent")
                          : Object());
    };
    members[Key("android.app.UiModeManager", "getCurrentModeType")] = [](const Object&, const ValueList&) {
        return Answer(Value(AndroidDevice::IsTelevision() ? k_uiModeTypeTelevision : k_uiModeTypeNormal));
    };
    members[Key("android.net.ConnectivityManager", "getActiveNetworkInfo")] = [](const Object&, const ValueList&) {
        return ActiveNetworkInfo();
    };
    members[Key("android.app.ActivityManager", "getProcessMemoryInfo")] = [](const Object&, const ValueList&) {
        return ProcessMemoryInfo();
    };
}

/// Getters that read a field of their own record.
void AddRecordGetters(std::map<std::string, Member, std::less<>>& members) {
    static const std::array<std::array<std::string_view, 3>, 12> k_getters{{
        {"android.net.NetworkInfo", "getType", "type"},
        {"android.net.NetworkInfo", "getSubtype", "subtype"},
        {"android.net.NetworkInfo", "isConnected", "connected"},
        {"android.os.Debug$MemoryInfo", "getTotalPss", "totalPss"},
        {"android.os.StatFs", "getAvailableBlocksLong", "availableBlocks"},
        {"android.os.StatFs", "getBlockCountLong", "blockCount"},
        {"android.os.StatFs", "getBlockSizeLong", "blockSize"},
        {"java.io.File", "getAbsolutePath", "path"},
        {"java.util.Locale", "getLanguage", "language"},
        {"java.util.Locale", "getCountry", "country"},
        {"java.util.Locale", "getDisplayLanguage", "displayLanguage"},
        {"com.google.android.gms.ads.identifier.AdvertisingIdClient$Info", "getId", "id"},
    }};
    for (const auto& [owner, method, field] : k_getters) {
        members[Key(owner, method)] = [field](const Object& self, const ValueList&) { return Answer(self.Get(field)); };
    }
    members[Key("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info", "isLimitAdTrackingEnabled")] =
        [](const Object& self, const ValueList&) { return Answer(self.Get("limitAdTracking")); };
    members[Key("com.google.android.gms.common.GoogleApiAvailability", "isGooglePlayServicesAvailable")] =
        [](const Object&, const ValueList&) {
            return Answer(
                Value(AndroidDevice::IsGooglePlayServicesAvailable() ? k_playServicesSuccess : k_playServicesMissing));
        };
}

/// Static fields and methods, by class.
void AddStatics(std::map<std::string, Member, std::less<>>& members) {
    const auto constant = [&](std::string_view owner, std::string_view name, Value value) {
        members[Key(owner, name)] = [value](const Object&, const ValueList&) { return Answer(value); };
    };
    members[Key(k_activityClass, "currentActivity")] = [](const Object&, const ValueList&) {
        return Answer(Object("android.app.Activity"));
    };
    constant(k_context, "CONNECTIVITY_SERVICE", Value("connectivity"));
    constant(k_context, "UI_MODE_SERVICE", Value("uimode"));
    constant("android.content.res.Configuration", "UI_MODE_TYPE_TELEVISION", Value(k_uiModeTypeTelevision));
    members[Key("android.os.Build", "MANUFACTURER")] = [](const Object&, const ValueList&) {
        return Answer(Value(AndroidDevice::Manufacturer()));
    };
    members[Key("android.os.Build", "MODEL")] = [](const Object&, const ValueList&) {
        return Answer(Value(AndroidDevice::Model()));
    };
    members[Key("android.os.Environment", "getDataDirectory")] = [](const Object&, const ValueList&) {
        return Answer(Object("java.io.File", {{"path", Value("/data")}}));
    };
    members[Key("android.provider.Settings$Secure", "getString")] = [](const Object&, const ValueList& arguments) {
        return Answer(arguments.empty() || arguments.back().AsText() != "android_id"
                          ? Value()
                          : Value(AndroidDevice::SecureId()));
    };
    members[Key("java.util.Locale", "getDefault")] = [](const Object&, const ValueList&) {
        return Answer(Object("java.util.Locale", {{"language", Value(AndroidDevice::LocaleLanguage())},
                                                  {"country", Value(AndroidDevice::LocaleCountry())},
                                                  {"displayLanguage", Value(AndroidDevice::LocaleDisplayLanguage())}}));
    };
    members[Key("com.google.android.gms.common.GoogleApiAvailability", "getInstance")] = [](const Object&,
                                                                                            const ValueList&) {
        return Answer(Object("com.google.android.gms.common.GoogleApiAvailability"));
    };
    members[Key("com.google.android.gms.ads.identifier.AdvertisingIdClient", "getAdvertisingIdInfo")] =
        [](const Object&, const ValueList&) {
            const AndroidDevice::AdvertisingIdInfo info = AndroidDevice::AdvertisingId();
            return Answer(Object("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info",
                                 {{"id", Value(info.id)}, {"limitAdTracking", Value(info.limitAdTracking)}}));
        };
    constexpr std::string_view k_appSetIdFetcher = "com.wexel.appsetidfetcher.AppSetIdFetcher";
    members[Key(k_appSetIdFetcher, "FetchAppSetId")] = [](const Object&, const ValueList&) {
        AndroidDevice::FetchAppSetId();
        return Answer(Value());
    };
    members[Key(k_appSetIdFetcher, "AppSetIdFetchStatus")] = [](const Object&, const ValueList&) {
        return Answer(Value(AndroidDevice::AppSetIdFetchStatus()));
    };
    members[Key(k_appSetIdFetcher, "GetAppSetId")] = [](const Object&, const ValueList&) {
        return Answer(Value(AndroidDevice::GetAppSetId()));
    };
}

const std::map<std::string, Member, std::less<>>& Members() {
    static const std::map<std::string, Member, std::less<>> k_members = [] {
        std::map<std::string, Member, std::less<>> members;
        AddActivityMembers(members);
        AddRecordGetters(members);
        AddStatics(members);
        members[Key(k_ageSignalsClass, "getDeviceSdkVersion")] = [](const Object&, const ValueList&) {
            return Answer(Value(StoreAgeSignals::DeviceSdkVersion()));
        };
        return members;
    }();
    return k_members;
}

Value Boxed(const std::optional<int>& value) {
    return value ? Value(*value) : Value();
}

void HandResult(const Proxy& proxy, const std::optional<StoreAgeSignals::Result>& result) {
    if (!result) {
        proxy(Object());
        return;
    }
    proxy(Object("com.example.agesignals.AgeSignalsResult", {{"success", Value(result->success)},
                                                             {"userStatus", Boxed(result->userStatus)},
                                                             {"ageLower", Boxed(result->ageLower)},
                                                             {"ageUpper", Boxed(result->ageUpper)},
                                                             {"errorCode", Boxed(result->errorCode)},
                                                             {"accessStatus", Boxed(result->accessStatus)},
                                                             {"installID", Value(result->installID)}}));
}

const std::map<std::string, ProxyMember, std::less<>>& ProxyMembers() {
    static const std::map<std::string, ProxyMember, std::less<>> k_members{
        {Key(k_ageSignalsClass, "playAgeSignals"),
         [](const Object&, const ValueList&, Proxy proxy) {
             StoreAgeSignals::PlayAgeSignals(
                 [proxy = std::move(proxy)](const std::optional<StoreAgeSignals::Result>& r) { HandResult(proxy, r); });
         }},
        {Key(k_ageSignalsClass, "testAgeRange"),
         [](const Object&, const ValueList& arguments, Proxy proxy) {
             // The arguments after the context are the boxed lower age, upper age and status.
             StoreAgeSignals::TestAgeRange(
                 Argument(arguments, 1).AsInt(), Argument(arguments, 2).AsInt(), Argument(arguments, 3).AsInt(),
                 [proxy = std::move(proxy)](const std::optional<StoreAgeSignals::Result>& r) { HandResult(proxy, r); });
         }},
    };
    return k_members;
}

const std::map<std::string, Filler, std::less<>>& Fillers() {
    static const std::map<std::string, Filler, std::less<>> k_fillers{
        {Key("android.app.ActivityManager", "getMemoryInfo"),
         [](const Object&, const Object& record) {
             record.Set("totalMem", Value(static_cast<std::int64_t>(AndroidDevice::TotalMemoryBytes())));
             record.Set("availMem", Value(static_cast<std::int64_t>(AndroidDevice::AvailableMemoryBytes())));
         }},
        {Key("android.app.ActivityManager", "getMyMemoryState"),
         [](const Object&, const Object& record) { record.Set("pid", Value(static_cast<std::int32_t>(::getpid()))); }},
    };
    return k_fillers;
}

Answer Invoke(std::string_view className, std::string_view member, const Object& self, const ValueList& arguments) {
    const auto found = Members().find(Key(className, member));
    if (found == Members().end()) {
        throw std::logic_error("The Java bridge knows no " + Key(className, member));
    }
    return found->second(self, arguments);
}

Value AsValue(Answer answer, std::string_view member) {
    if (Value* value = std::get_if<Value>(&answer)) {
        return std::move(*value);
    }
    throw std::logic_error("The Java member " + std::string(member) + " answers an object");
}

Object AsObject(Answer answer, std::string_view member) {
    if (Object* object = std::get_if<Object>(&answer)) {
        return std::move(*object);
    }
    throw std::logic_error("The Java member " + std::string(member) + " answers a value");
}

void Fill(std::string_view className, std::string_view method, const Object& self, const Object& record) {
    const auto found = Fillers().find(Key(className, method));
    if (found == Fillers().end()) {
        throw std::logic_error("The Java bridge knows no " + Key(className, method));
    }
    found->second(self, record);
}

} // namespace

Object::Object(std::string className, ValueMap fields)
    : m_state(std::make_shared<State>(State{std::move(className), std::move(fields)})) {}

const std::string& Object::ClassName() const {
    static const std::string k_none;
    return m_state ? m_state->className : k_none;
}

Value Object::Call(std::string_view method, const ValueList& arguments) const {
    return AsValue(Invoke(ClassName(), method, *this, arguments), method);
}

Object Object::CallObject(std::string_view method, const ValueList& arguments) const {
    return AsObject(Invoke(ClassName(), method, *this, arguments), method);
}

void Object::CallWithProxy(std::string_view method, const ValueList& arguments, Proxy proxy) const {
    const auto found = ProxyMembers().find(Key(ClassName(), method));
    if (found == ProxyMembers().end()) {
        throw std::logic_error("The Java bridge knows no " + Key(ClassName(), method));
    }
    found->second(*this, arguments, std::move(proxy));
}

void Object::CallFilling(std::string_view method, const Object& record) const {
    Fill(ClassName(), method, *this, record);
}

Value Object::Get(std::string_view field) const {
    const Value* value = m_state ? m_state->fields.Find(field) : nullptr;
    return value ? *value : Value();
}

void Object::Set(std::string_view field, Value value) const {
    if (m_state) {
        m_state->fields[field] = std::move(value);
    }
}

Object CurrentActivity() {
    return AsObject(Invoke(k_activityClass, "currentActivity", Object(), {}), "currentActivity");
}

Value GetStatic(std::string_view className, std::string_view field) {
    return AsValue(Invoke(className, field, Object(), {}), field);
}

Value CallStatic(std::string_view className, std::string_view method, const ValueList& arguments) {
    return AsValue(Invoke(className, method, Object(), arguments), method);
}

Object CallStaticObject(std::string_view className, std::string_view method, const ValueList& arguments) {
    return AsObject(Invoke(className, method, Object(), arguments), method);
}

void CallStaticFilling(std::string_view className, std::string_view method, const Object& record) {
    Fill(className, method, Object(), record);
}

Object New(std::string_view className, const ValueList& arguments) {
    if (className == "android.os.StatFs") {
        const std::int64_t free = static_cast<std::int64_t>(AndroidDevice::FreeStorageBytes());
        const std::int64_t total = static_cast<std::int64_t>(AndroidDevice::TotalStorageBytes());
        return Object(std::string(className), {{"path", Argument(arguments, 0)},
                                               {"availableBlocks", Value(free / k_blockSize)},
                                               {"blockCount", Value(total / k_blockSize)},
                                               {"blockSize", Value(k_blockSize)}});
    }
    // Records that a call fills start empty.
    return Object(std::string(className));
}

} // namespace Axle::AndroidJava
