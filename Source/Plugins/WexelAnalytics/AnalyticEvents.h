/*
 * Holds compile-time strings as inline constants, so including the header in several source files
 * still gives one definition of each.
 */
#pragma once

#include <string_view>

/// Event names and keys offered to callers of the analytics hub.
namespace Axle::AnalyticEvents {

inline constexpr std::string_view UserUpdate = "UserUpdate";
inline constexpr std::string_view PurchaseItem = "PurchaseItem";
inline constexpr std::string_view BuyIn = "BuyIn";
inline constexpr std::string_view CurrencyGiven = "CurrencyGiven";
inline constexpr std::string_view CurrencySpent = "CurrencySpent";
inline constexpr std::string_view CurrencyBalance = "CurrencyBalance";
inline constexpr std::string_view LevelComplete = "LevelComplete";
inline constexpr std::string_view UserGender = "UserGender";
inline constexpr std::string_view StartSession = "StartSession";
inline constexpr std::string_view ResumeSession = "ResumeSession";
inline constexpr std::string_view IAP = "IAP";
// This is a currency code to use as a value, whereas the constant after it is the key's text.
inline constexpr std::string_view DefaultRefCurrencyCode = "USD";
inline constexpr std::string_view RefCurrencyCodeKey = "RefCurrencyCode";
inline constexpr std::string_view ProductRefPriceKey = "_RefPrice";
// The text differs from the constant's name, so search data and settings for the string itself.
inline constexpr std::string_view FBRevenueReporting = "EnableFBRevenueReporting";

} // namespace Axle::AnalyticEvents
