/*
 * Works out which country the storefront belongs to when only a price currency, a device country
 * and a system language are at hand. The currency is the strongest clue: it either settles the
 * country alone or narrows it to a list that the device's country must be in. The language is
 * consulted only for euro and dollar prices that are still undecided, and "US" is the last resort.
 * CountryCode gathers the three inputs and caches the answer; CountryFor is static and depends on
 * its arguments alone.
 */
#include "Platform/Localisation/Localisation.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelStore/WexelStore.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace Axle {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

/// The countries that price in each store currency: one country, or a list that the device's country picks from.
constexpr auto CurrencyCountryMap = std::to_array<Pair>({
    {"AED", "AE"},
    {"ALL", "AL"},
    {"AMD", "AM"},
    {"ANG", "NL"},
    {"AOA", "AO"},
    {"ARS", "AR"},
    {"AUD", "AU"},
    {"AWG", "AW"},
    {"AZN", "AZ"},
    {"BDT", "BD"},
    {"BGN", "BG"},
    {"BOB", "BO"},
    {"BRL", "BR"},
    {"BSD", "BS"},
    {"BYN", "BY"},
    {"BZD", "BZ"},
    {"BAM", "BA"},
    {"BWP", "BW"},
    {"CAD", "CA"},
    {"CHF", "CH,LI"},
    {"CLP", "CL"},
    {"CNY", "CN"},
    {"COP", "CO"},
    {"CRC", "CR"},
    {"CVE", "CV"},
    {"CZK", "CZ"},
    {"DKK", "DK"},
    {"DOP", "DO"},
    {"DZD", "DZ"},
    {"EGP", "EG"},
    {"EUR", "AT,BE,CY,EE,FI,FR,DE,GR,IE,IT,LV,LT,LU,MT,NL,PT,SK,SI,ES"},
    {"FJD", "FJ"},
    {"GBP", "GB"},
    {"GHS", "GH"},
    {"GTQ", "GT"},
    {"HKD", "HK"},
    {"HNL", "HN"},
    {"HRK", "HR"},
    {"HTG", "HT"},
    {"HUF", "HU"},
    {"IDR", "ID"},
    {"ILS", "IL"},
    {"INR", "IN"},
    {"ISK", "IS"},
    {"JMD", "JM"},
    {"JOD", "JO"},
    {"JPY", "JP"},
    {"KES", "KE"},
    {"KGS", "KG"},
    {"KRW", "KR"},
    {"KZT", "KZ"},
    {"LAK", "LA"},
    {"LBP", "LB"},
    {"LKR", "LK"},
    {"MAD", "MA"},
    {"MDL", "MD"},
    {"MKD", "MK"},
    {"MOP", "MO"},
    {"MXN", "MX"},
    {"MUR", "MU"},
    {"MYR", "MY"},
    {"MZN", "MZ"},
    {"NAD", "NA"},
    {"NGN", "NG"},
    {"NIO", "NI"},
    {"NOK", "NO"},
    {"NPR", "NP"},
    {"NZD", "NZ"},
    {"PAB", "PA"},
    {"PEN", "PE"},
    {"PGK", "PG"},
    {"PHP", "PH"},
    {"PKR", "PK"},
    {"PLN", "PL"},
    {"PYG", "PY"},
    {"QAR", "QA"},
    {"RON", "RO"},
    {"RSD", "RS"},
    {"RUB", "RU"},
    {"RWF", "RW"},
    {"SAR", "SA"},
    {"SEK", "SE"},
    {"SGD", "SG"},
    {"SVC", "SV"},
    {"THB", "TH"},
    {"TJS", "TJ"},
    {"TND", "TN"},
    {"TMT", "TM"},
    {"TRY", "TR"},
    {"TTD", "TT"},
    {"TWD", "TW"},
    {"TZS", "TZ"},
    {"UAH", "UA"},
    {"UGX", "UG"},
    {"USD", "AL,AR,BA,BR,BS,BY,BZ,CM,CV,DO,EC,FJ,GT,HN,IS,JO,KR,KW,MK,NA,OM,PR,PY,RS,SV,TT,TW,US,UY,ZW"},
    {"UYI", "UY"},
    {"UYU", "UY"},
    {"UYW", "UY"},
    {"UZS", "UZ"},
    {"VES", "VE"},
    {"VND", "VN"},
    {"XAF", "CM,CF,CG,TD,GO,GA"},
    {"XCD", "AG"},
    {"XOF", "BJ,BF,CI,GW,ML,NE,SN,TG"},
    {"YER", "YE"},
    {"ZAR", "ZA"},
    {"ZMW", "ZM"},
    {"ZWL", "ZW"},
});

/// Where a euro or dollar price is most likely shown, by the system language's English name.
constexpr auto EuroLanguageCountryMap = std::to_array<Pair>({
    {"Hungarian", "AT"},
    {"Turkish", "CY"},
    {"Estonian", "EE"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "GR"},
    {"English", "IE"},
    {"Italian", "IT"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Dutch", "NL"},
    {"Portuguese", "PT"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Spanish", "ES"},
});
// Consulted only when the device's country is not in the dollar list, so a device in JO gets "JO"
// whatever its language.
constexpr auto USDLanguageCountryMap = std::to_array<Pair>({
    {"Arabic", "BH"},
    {"Belarusian", "BY"},
    {"English", "US"},
    {"Icelandic", "IS"},
    {"Ukrainian", "UA"},
});

// Returns an empty view when the key is absent. The views point into string literals, so they stay
// valid after the call.
std::string_view Lookup(std::span<const Pair> table, std::string_view key) {
    const auto found = std::ranges::find(table, key, &Pair::first);
    return found == table.end() ? std::string_view() : found->second;
}

// Guesses from the language for the two currencies that span many countries. A euro price gives
// "CY" for Turkish and "DE" for a language not in the table, such as Polish; any other currency
// gives an empty string.
std::string Fallback(std::string_view currency, const std::string& language) {
    if (currency == "EUR") {
        const std::string_view country = Lookup(EuroLanguageCountryMap, language);
        return country.empty() ? "DE" : std::string(country);
    }
    if (currency == "USD") {
        const std::string_view country = Lookup(USDLanguageCountryMap, language);
        return country.empty() ? "US" : std::string(country);
    }
    return {};
}

} // namespace

std::string WexelStore::CountryCode() {
    // Empty means not worked out yet. CountryFor never returns an empty string, so the first call
    // fixes the answer for this store, using the currency known at that moment.
    if (m_countryCode.empty()) {
        m_countryCode =
            CountryFor(CurrencyCode(), WexelCore::GetSystemCountry().value_or(""), Localisation::SystemLanguageName());
        WexelCore::Log("WexelStore: store country code determined to be: " + m_countryCode);
    }
    return m_countryCode;
}

std::string WexelStore::CountryFor(const std::string& currency, const std::string& device,
                                   const std::string& language) {
    const std::string_view countries = currency.empty() ? std::string_view() : Lookup(CurrencyCountryMap, currency);
    std::string code;
    // A currency that is empty or not in the table says nothing about the country, so the device's
    // own is taken.
    if (countries.empty()) {
        code = device;
    } else if (countries.size() == 2) {
        code = std::string(countries);
    } else if (!device.empty() && countries.find(device) != std::string_view::npos) {
        code = device;
    }
    if (code.empty()) {
        code = Fallback(currency, language);
    }
    // Reached empty when neither the device nor the language helps: XOF on a device in FR matches
    // no entry, has no language table and ends as "US".
    return code.empty() ? "US" : code;
}

} // namespace Axle
