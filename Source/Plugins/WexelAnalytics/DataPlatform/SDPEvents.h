/*
 * Defines the records the data platform accepts, each able to turn itself into a Value tree for
 * the request body. A maker builds a concrete event from its own figures and an SDPBaseValues;
 * SelvrumDataPlatformStrategy::LogObject then fills the shared members through PopulateBaseParams,
 * and SendEvent calls ToValue. That order matters, since ToValue writes what the members hold at
 * that moment. A new event type also needs a name in SelvrumEventType and a row in LogObject's
 * table, or it is dropped without a message.
 */
#pragma once

#include "Plugins/WexelAnalytics/IAnalyticsProvider.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Axle {

/// The data platform's event names.
namespace SelvrumEventType {
// LogObject compares these texts exactly, case included, so callers should pass the constants
// rather than spell the names again.
inline constexpr std::string_view registration = "REGISTRATION";
inline constexpr std::string_view login = "LOGIN";
inline constexpr std::string_view disconnect = "DISCONNECT";
/// No record carries it yet.
inline constexpr std::string_view transactionResult = "TRANSACTION_RESULT";
inline constexpr std::string_view progressFinish = "PROGRESS_FINISH";
} // namespace SelvrumEventType

/// The consent attribute of every event: all five members are always written.
struct SDPComplexAttributeInfo {
    // The strategy chooses among DMA, CCPA, TCF and GLOBAL, and never sends PIPA.
    enum class SDPComplexAttrRegulationValues { PIPA = 1, DMA = 2, CCPA = 3, TCF = 4, GLOBAL = 5 };
    enum class SDPComplexAttrAdUserDataValues { AcceptAll = 1, DenyAll = 2, NoInteraction = 3 };
    enum class SDPComplexAttrAdPersonalisationValues { AcceptAll = 1, DenyAll = 2, NoInteraction = 3 };
    /// Unknown counts as restricted.
    enum class SDPComplexAttributeAgeRestriction { NotRestricted = 0, Restricted = 1, Unknown = 1 };

    SDPComplexAttributeInfo(SDPComplexAttrRegulationValues regulation, SDPComplexAttrAdUserDataValues adUserData,
                            SDPComplexAttrAdPersonalisationValues adPersonalisation,
                            SDPComplexAttributeAgeRestriction ageRestriction, std::string firebaseAppID);

    // Zero is none of the regulation or consent values, which start at 1; for is_age_restricted,
    // zero does have a meaning, NotRestricted.
    std::int32_t regulation = 0;
    std::int32_t ad_user_data = 0;
    std::int32_t ad_personalization = 0;
    std::string app_Instance_id;
    std::int32_t is_age_restricted = 0;

    Value ToValue() const;
};

/// The figures that every record's maker gives.
struct SDPBaseValues {
    std::int32_t mainLevel = 0;
    std::int32_t secondaryLevel = 0;
    std::int64_t currency1Amount = 0;
    std::int64_t currency2Amount = 0;
    std::string ipAddress;
};

/// What every event record carries. The maker sets the levels, resources, address and name; the data platform's
/// service fills the rest when it sends the record. Members that are null are left out of the JSON.
class SDPBaseEvent : public AnalyticsRecord {
public:
    static constexpr std::int32_t kAndroidNetworkID = 8;
    static constexpr std::int32_t kIOSNetworkID = 7;

    virtual ~SDPBaseEvent() = default;

    // Must run before ToValue. A player or session that was never set arrives as an empty
    // optional, which is distinct from an empty string.
    void PopulateBaseParams(const std::string& clusterID, const std::optional<std::string>& playerID,
                            const std::optional<std::string>& sessionID, const std::string& attIndication,
                            const SDPComplexAttributeInfo& consentInfo, std::int32_t eventID);
    /// The record as one JSON object's members, in declaration order, nulls included.
    Value ToValue() const override;

    std::optional<std::string> game_version;
    std::optional<std::string> event_name;
    std::optional<std::string> cluster_id;
    std::optional<std::string> player_id;
    std::optional<std::string> session_id;
    std::int32_t main_level = 0;
    std::int32_t secondary_level = 0;
    std::int64_t event_ts = 0;
    std::optional<std::string> event_attribute19_name;
    std::optional<std::string> device_advertising_id;
    std::int64_t resource_amount_1 = 0;
    std::int64_t resource_amount_2 = 0;
    std::optional<std::string> idfa;
    std::optional<std::string> idfv;
    std::optional<std::string> ipaddr;
    // SDPComplexAttributeInfo has no default constructor, so the optional is what lets a record
    // exist before its consent is known.
    std::optional<SDPComplexAttributeInfo> complex_attribute_12;
    // Zero until filled, which is neither kAndroidNetworkID nor kIOSNetworkID.
    std::int32_t network_id = 0;
    std::int32_t event_order = 0;

protected:
    SDPBaseEvent(std::string_view eventName, const SDPBaseValues& base);
};

class SDPRegistrationEvent : public SDPBaseEvent {
public:
    SDPRegistrationEvent(std::string userId, std::int64_t registrationDateUnixMs, const SDPBaseValues& base);
    // SendEvent holds the record as an SDPBaseEvent and relies on virtual dispatch, so a member
    // added here is sent only if this override writes it.
    Value ToValue() const override;

    std::optional<std::string> user_game_id;
    // Milliseconds need the 64 bits: a 32-bit count would overflow after less than 25 days.
    std::int64_t registration_date = 0;
    std::int16_t is_test_player = 0;
};

class SDPLoginEvent : public SDPBaseEvent {
public:
    // The four strings from deviceID to ageRange stand side by side, so swapping two of them still
    // compiles; check their order at every call.
    SDPLoginEvent(std::string gameLanguageID, std::int64_t registrationDate, std::string deviceID,
                  std::string deviceDesc, std::string osVersion, std::string ageRange, bool isNotificationOn,
                  const SDPBaseValues& base);
    Value ToValue() const override;

    std::optional<std::string> game_language_id;
    std::int64_t registration_date = 0;
    std::optional<std::string> device_id;
    std::optional<std::string> device_description;
    std::optional<std::string> os_version;
    bool is_notification_on = false;
    std::optional<std::string> age_range;
    std::int16_t is_test_player = 0;
};

// Adds no members and no ToValue of its own, so it is written with the base members alone.
class SDPDisconnectEvent : public SDPBaseEvent {
public:
    explicit SDPDisconnectEvent(const SDPBaseValues& base);
};

// LogObject accepts this type only under PROGRESS_FINISH, and it checks just the class, so a
// record whose progress type is Get or Start goes out under that name too.
class SDPProgressFinishedEvent : public SDPBaseEvent {
public:
    enum class SDPProgressType { Get = 1, Start = 2, AddedPoints = 3, Finish = 4, Claim = 5 };
    enum class SDPProgressCategoryID { Tutorial = 1, LevelUpdate = 2, Quests = 3 };
    enum class SDPProgressCategorySubtypeID {
        None = -1,
        SeriesUpdate = 21,
        LeagueUpdate = 22,
        DailyQuests = 31,
        WeeklyQuests = 32,
    };

    /// Throws std::out_of_range for a category or sub-category that has no name.
    SDPProgressFinishedEvent(SDPProgressType progressType, SDPProgressCategoryID categoryID,
                             SDPProgressCategorySubtypeID subCategoryID, const std::string& keyid,
                             const std::string& keyname, const SDPBaseValues& base);
    Value ToValue() const override;

    // The type and the ids are given as enums but kept as text.
    std::optional<std::string> progress_type;
    std::optional<std::string> category_id;
    std::optional<std::string> category_type;
    std::optional<std::string> sub_category_id;
    std::optional<std::string> sub_category_type;
    std::optional<std::string> keyid;
    std::optional<std::string> keyname;
    std::int32_t order_id = 0;
};

} // namespace Axle
