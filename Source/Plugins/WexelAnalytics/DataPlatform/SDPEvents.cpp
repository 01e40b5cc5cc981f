/*
 * Builds the data platform's events and turns them into key-value maps. A constructor stores what
 * its caller knows about the event; PopulateBaseParams then adds ids, consent, time and order
 * number; ToValue reads it all out, base members first and the event's own after them.
 * PopulateBaseParams therefore has to run before ToValue, or the map lacks those values. Keys are
 * written out by hand to match the member names, so a new member needs a line in ToValue as well
 * as its declaration.
 */
#include "Plugins/WexelAnalytics/DataPlatform/SDPEvents.h"

#include "Plugins/WexelAnalytics/AnalyticsUtils.h"
#include "Plugins/WexelAnalytics/DataPlatform/SelvrumDataPlatformStrategy.h"

#include <map>
#include <stdexcept>

namespace Axle {

namespace {

using Category = SDPProgressFinishedEvent::SDPProgressCategoryID;
using SubCategory = SDPProgressFinishedEvent::SDPProgressCategorySubtypeID;

// The texts go out as category_type, so changing one changes the data sent. A new category needs
// an entry here, because the constructor looks it up with at().
const std::map<Category, std::string>& SDPProgressCategoryTypeNames() {
    static const std::map<Category, std::string> names{
        {Category::Tutorial, "Tutorial"}, {Category::LevelUpdate, "LevelUpdate"}, {Category::Quests, "Quests"}};
    return names;
}

// Has no entry for None, which the constructor keeps out of the lookup. The texts contain spaces
// and are sent as they stand.
const std::map<SubCategory, std::string>& SDPProgressSubCategoryTypeNames() {
    static const std::map<SubCategory, std::string> names{{SubCategory::SeriesUpdate, "Series Update"},
                                                          {SubCategory::LeagueUpdate, "League Update"},
                                                          {SubCategory::DailyQuests, "Daily Quests"},
                                                          {SubCategory::WeeklyQuests, "Weekly Quests"}};
    return names;
}

// Turns empty text into "no value", so a caller passes an empty string for a key it doesn't have.
std::optional<std::string> UnlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

// The enums are stored as their numbers, so renumbering one changes what is sent.
SDPComplexAttributeInfo::SDPComplexAttributeInfo(SDPComplexAttrRegulationValues regulationValue,
                                                 SDPComplexAttrAdUserDataValues adUserData,
                                                 SDPComplexAttrAdPersonalisationValues adPersonalisation,
                                                 SDPComplexAttributeAgeRestriction ageRestriction,
                                                 std::string firebaseAppID)
    : regulation(static_cast<std::int32_t>(regulationValue)),
      ad_user_data(static_cast<std::int32_t>(adUserData)),
      ad_personalization(static_cast<std::int32_t>(adPersonalisation)),
      app_Instance_id(std::move(firebaseAppID)),
      is_age_restricted(static_cast<std::int32_t>(ageRestriction)) {}

Value SDPComplexAttributeInfo::ToValue() const {
    return Value(ValueMap{{"regulation", Value(regulation)},
                          {"ad_user_data", Value(ad_user_data)},
                          {"ad_personalization", Value(ad_personalization)},
                          {"app_Instance_id", Value(app_Instance_id)},
                          {"is_age_restricted", Value(is_age_restricted)}});
}

// Fills only what the caller knows when the event is made; ids, time and consent wait for
// PopulateBaseParams.
SDPBaseEvent::SDPBaseEvent(std::string_view eventName, const SDPBaseValues& base)
    : event_name(std::string(eventName)),
      main_level(base.mainLevel),
      secondary_level(base.secondaryLevel),
      resource_amount_1(base.currency1Amount),
      resource_amount_2(base.currency2Amount),
      ipaddr(base.ipAddress) {}

// Overwrites its fields on each call and leaves the constructor's alone, so name, levels, resource
// amounts and address survive. An empty optional for player or session is stored as such.
void SDPBaseEvent::PopulateBaseParams(const std::string& clusterID, const std::optional<std::string>& playerID,
                                      const std::optional<std::string>& sessionID, const std::string& attIndication,
                                      const SDPComplexAttributeInfo& consentInfo, std::int32_t eventID) {
    game_version = AnalyticsUtils::GameVersion();
    cluster_id = clusterID;
    player_id = playerID;
    session_id = sessionID;
    // The time is that of this call, not of the event's construction.
    event_ts = AnalyticsUtils::EventTs();
    device_advertising_id = AnalyticsUtils::AdvertisingId();
    // Holds the same identifier as device_advertising_id, since both getters read
    // WexelCore::AdvertisingIdentifier.
    idfa = AnalyticsUtils::IDFA();
    idfv = AnalyticsUtils::IDFV();
    event_attribute19_name = attIndication;
    complex_attribute_12 = consentInfo;
    network_id = kAndroidNetworkID;
    event_order = eventID;
}

// Lists the base keys in full each time, including those without a value: with no consent info,
// complex_attribute_12 still appears, holding a default Value.
Value SDPBaseEvent::ToValue() const {
    return Value(ValueMap{
        {"game_version", Value(game_version)},
        {"event_name", Value(event_name)},
        {"cluster_id", Value(cluster_id)},
        {"player_id", Value(player_id)},
        {"session_id", Value(session_id)},
        {"main_level", Value(main_level)},
        {"secondary_level", Value(secondary_level)},
        {"event_ts", Value(event_ts)},
        {"event_attribute19_name", Value(event_attribute19_name)},
        {"device_advertising_id", Value(device_advertising_id)},
        {"resource_amount_1", Value(resource_amount_1)},
        {"resource_amount_2", Value(resource_amount_2)},
        {"idfa", Value(idfa)},
        {"idfv", Value(idfv)},
        {"ipaddr", Value(ipaddr)},
        {"complex_attribute_12", complex_attribute_12 ? complex_attribute_12->ToValue() : Value()},
        {"network_id", Value(network_id)},
        {"event_order", Value(event_order)},
    });
}

// Captures the test-user flag at construction; a later change of IsSDPTestUser doesn't reach this
// event. The registration date is in milliseconds, the same unit as event_ts.
SDPRegistrationEvent::SDPRegistrationEvent(std::string userId, std::int64_t registrationDateUnixMs,
                                           const SDPBaseValues& base)
    : SDPBaseEvent(SelvrumEventType::registration, base),
      user_game_id(std::move(userId)),
      registration_date(registrationDateUnixMs),
      is_test_player(SelvrumDataPlatformStrategy::IsSDPTestUser) {}

Value SDPRegistrationEvent::ToValue() const {
    Value value = SDPBaseEvent::ToValue();
    // AsMap gives access to the map inside value, so the appended members are part of what is
    // returned.
    value.AsMap().Append("user_game_id", Value(user_game_id));
    value.AsMap().Append("registration_date", Value(registration_date));
    value.AsMap().Append("is_test_player", Value(static_cast<std::int32_t>(is_test_player)));
    return value;
}

// Reads the test-user flag now, as the registration event does. The device details come from the
// caller; none is queried here.
SDPLoginEvent::SDPLoginEvent(std::string gameLanguageID, std::int64_t registrationDate, std::string deviceID,
                             std::string deviceDesc, std::string osVersion, std::string ageRange, bool isNotificationOn,
                             const SDPBaseValues& base)
    : SDPBaseEvent(SelvrumEventType::login, base),
      game_language_id(std::move(gameLanguageID)),
      registration_date(registrationDate),
      device_id(std::move(deviceID)),
      device_description(std::move(deviceDesc)),
      os_version(std::move(osVersion)),
      is_notification_on(isNotificationOn),
      age_range(std::move(ageRange)),
      is_test_player(SelvrumDataPlatformStrategy::IsSDPTestUser) {}

// Adds the login details after the base members. is_notification_on goes out in its own type,
// while is_test_player is turned into a number.
Value SDPLoginEvent::ToValue() const {
    Value value = SDPBaseEvent::ToValue();
    ValueMap& members = value.AsMap();
    members.Append("game_language_id", Value(game_language_id));
    members.Append("registration_date", Value(registration_date));
    members.Append("device_id", Value(device_id));
    members.Append("device_description", Value(device_description));
    members.Append("os_version", Value(os_version));
    members.Append("is_notification_on", Value(is_notification_on));
    members.Append("age_range", Value(age_range));
    members.Append("is_test_player", Value(static_cast<std::int32_t>(is_test_player)));
    return value;
}

// Sets nothing beyond the event name and the base values.
SDPDisconnectEvent::SDPDisconnectEvent(const SDPBaseValues& base) : SDPBaseEvent(SelvrumEventType::disconnect, base) {}

// progress_type and category_id become the decimal text of the enum's number, while category_type
// is the readable name: Category::Quests gives "Quests". A category without a name makes at()
// throw std::out_of_range, so no event is made.
SDPProgressFinishedEvent::SDPProgressFinishedEvent(SDPProgressType progressType, SDPProgressCategoryID categoryID,
                                                   SDPProgressCategorySubtypeID subCategoryID,
                                                   const std::string& keyidText, const std::string& keynameText,
                                                   const SDPBaseValues& base)
    : SDPBaseEvent(SelvrumEventType::progressFinish, base),
      progress_type(std::to_string(static_cast<int>(progressType))),
      category_id(std::to_string(static_cast<int>(categoryID))),
      category_type(SDPProgressCategoryTypeNames().at(categoryID)),
      keyid(UnlessEmpty(keyidText)),
      keyname(UnlessEmpty(keynameText)) {
    // None leaves both sub-category members as they were initialised. Looking it up would throw,
    // as the name map has no entry for it.
    if (subCategoryID != SubCategory::None) {
        sub_category_id = std::to_string(static_cast<int>(subCategoryID));
        sub_category_type = SDPProgressSubCategoryTypeNames().at(subCategoryID);
    }
}

// The sub-category, key and order members are appended even when the constructor gave them no
// value, so each progress event has the same set of keys.
Value SDPProgressFinishedEvent::ToValue() const {
    Value value = SDPBaseEvent::ToValue();
    ValueMap& members = value.AsMap();
    members.Append("progress_type", Value(progress_type));
    members.Append("category_id", Value(category_id));
    members.Append("category_type", Value(category_type));
    members.Append("sub_category_id", Value(sub_category_id));
    members.Append("sub_category_type", Value(sub_category_type));
    members.Append("keyid", Value(keyid));
    members.Append("keyname", Value(keyname));
    members.Append("order_id", Value(order_id));
    return value;
}

} // namespace Axle
