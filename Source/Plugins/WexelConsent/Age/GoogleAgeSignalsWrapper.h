#pragma once

#include "Platform/Android/AndroidJava.h"

#include <functional>
#include <optional>
#include <string>

namespace Axle {

/// The bridge to the store's age-signals plug-in on Android. Its answers arrive on the plug-in's thread and reach
/// their completions on the main thread. Elsewhere the service does not exist: each call warns and answers nothing.
/// Errors of the bridge itself (a missing class or method) reach the caller.
class GoogleAgeSignalsWrapper {
public:
    enum class AgeSignalsVerificationStatus {
        VERIFIED = 0,
        SUPERVISED = 1,
        SUPERVISED_APPROVAL_PENDING = 2,
        SUPERVISED_APPROVAL_DENIED = 3,
        UNKNOWN = 4,
        DECLARED = 5
    };
    enum class AgeSignalsErrorCode {
        NO_ERROR = 0,
        API_NOT_AVAILABLE = -1,
        PLAY_STORE_NOT_FOUND = -2,
        NETWORK_ERROR = -3,
        PLAY_SERVICES_NOT_FOUND = -4,
        CANNOT_BIND_TO_SERVICE = -5,
        PLAY_STORE_VERSION_OUTDATED = -6,
        PLAY_SERVICES_VERSION_OUTDATED = -7,
        CLIENT_TRANSIENT_ERROR = -8,
        APP_NOT_OWNED = -9,
        SDK_VERSION_OUTDATED = -10,
        INTERNAL_ERROR = -100
    };
    enum class AgeSignalsAccessStatus { UNSPECIFIED = 0, SHARED = 1, NOT_SHARED = 2, VERIFICATION_REQUIRED = 3 };

    /// One answer of the plug-in.
    struct AgeSignalsResultData {
        bool success = false;
        AgeSignalsVerificationStatus userStatus = AgeSignalsVerificationStatus::UNKNOWN;
        std::optional<int> ageLower;
        std::optional<int> ageUpper;
        std::string installID;
        std::optional<AgeSignalsErrorCode> errorCode;
        std::optional<AgeSignalsAccessStatus> accessStatus;

        /// Every field in brackets; an absent value prints as nothing.
        std::string ToString() const;
    };
    using OnResult = std::function<void(const std::optional<AgeSignalsResultData>& result)>;

    /// The plug-in's side of the callback: it reads the result object on the plug-in's thread and hands the record
    /// to the main thread, where the request's completion gets it.
    class GoogleAgeSignalsCallbackProxy {
    public:
        static constexpr std::string_view k_interface = "com.example.agesignals.AgeSignalsCallback";
        explicit GoogleAgeSignalsCallbackProxy(OnResult onResult) : m_onResult(std::move(onResult)) {}
        /// The interface's "onResult"; a null result is handed on as none.
        void onResult(const AndroidJava::Object& result) const;

    private:
        OnResult m_onResult;
    };

    static constexpr std::string_view k_pluginClass = "com.example.agesignals.AndroidAgeSignals";
    /// The first API level with the store's age service.
    static constexpr int k_minimumSdkVersion = 23;

    static bool IsAgeRangeServiceAvailable();
    /// The live signals; none when the store gave no result.
    static void RequestAgeRange(OnResult onAgeLowerReceived);
    /// A test answer built from the given values; passed on only when it succeeded.
    static void RequestTestAgeRange(int ageLower, int ageUpper, int userStatus, OnResult onResultReceived);
};

} // namespace Axle
