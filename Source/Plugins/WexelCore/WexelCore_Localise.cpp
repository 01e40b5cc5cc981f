/*
 * Picks the language the app runs in and looks up texts, assets and font names for it. Texts and
 * sheets go straight to the Localisation service, while formatting, assets and fonts add
 * fallbacks, so that a missing entry still yields something to show where it can. The system
 * language comes from the current choice, else from the settings and the device's locale, which
 * GetBestAvailableLanguageCode matches step by step to what the app offers. The disabled languages
 * and groupings are read from the core only if it already exists.
 */
#include "Engine/Base/Json.h"
#include "Engine/Base/Utf8.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/Android/AndroidJava.h"
#include "Platform/DeviceProfile.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Localisation/LocalizationSettings.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {
namespace {

// The length of a code such as "PT_BR"; shorter ones have no region to compare.
constexpr std::size_t k_shortestRegionalCode = 5;
constexpr std::string_view k_fontMapAsset = "FontMap";
constexpr std::string_view k_englishAssets = "Languages/Assets/EN/";

bool IsAvailable(const std::string& code) {
    const std::vector<std::string> available = Localisation::AvailableLanguages();
    return std::ranges::find(available, code) != available.end();
}

/// The code of language and country when the app offers exactly that.
std::optional<LanguageCode> AvailableExactly(std::string_view language, std::string_view country) {
    // N is the service's mark for no match and becomes an empty optional here. The false asks for
    // the strict match; the last attempt in GetBestAvailableLanguageCode passes true.
    const LanguageCode code = LocalizationSettings::GetLanguageEnumIfAvailable(language, country, false);
    return code == LanguageCode::N ? std::nullopt : std::optional(code);
}

LanguageCode DefaultLanguage() {
    return LocalizationSettings::GetLanguageEnum(LocalizationSettings::Active().defaultLangCode);
}

} // namespace

std::string WexelCore::Localise(std::string_view sKey, std::string_view sSheetTitle) {
    return Localisation::Get(sKey, sSheetTitle);
}

std::string WexelCore::LocaliseFormatList(std::string_view key, std::string_view sheet,
                                          std::span<const FormatArgument> parameters) {
    std::string text = Localise(key, sheet);
    // The text is fetched outside the try and kept, so a bad placeholder costs only the
    // formatting. A missing key arrives here as its own pattern and normally comes back unchanged.
    try {
        return FormatList(text, parameters);
    } catch (const FormatError& error) {
        LogException(error);
        return text;
    }
}

bool WexelCore::LocaliseKeyExists(std::string_view sKey, std::string_view sSheetTitle) {
    return Localisation::HasKey(sKey, sSheetTitle);
}

std::shared_ptr<RawAsset> WexelCore::LocaliseAsset(std::string_view sName) {
    if (std::shared_ptr<RawAsset> asset = Localisation::LanguageAsset(sName)) {
        return asset;
    }
    return Resources::Load<RawAsset>(std::string(k_englishAssets) + std::string(sName));
}

// Falls back to the key itself, so a key that is already a font name works without an entry. The
// map is kept from the first successful load; a missing asset or one that is not a JSON object is
// not remembered, so the next call tries again.
std::string WexelCore::LocaliseFontName(std::string_view sFontKey) {
    if (!g_fontMap->has_value()) {
        const std::shared_ptr<RawAsset> asset = Localisation::LanguageAsset(k_fontMapAsset);
        if (!asset) {
            LogError("Cannot load FontMap for current language: " + EnumName(Localisation::CurrentLanguage()));
            return std::string(sFontKey);
        }
        if (const std::optional<Value> decoded = Json::TryParse(asset->Text()); decoded && decoded->IsMap()) {
            std::map<std::string, std::string> map;
            for (const auto& [key, value] : decoded->AsMap()) {
                // Null becomes an empty name, for which LocaliseFont returns its default without
                // an error. Other values that are not text are written as JSON, so 12 becomes
                // "12".
                map.emplace(key, value.IsNull() ? std::string() : value.IsText() ? value.AsText() : Json::Write(value));
            }
            *g_fontMap = std::move(map);
        }
    }
    // An empty key is returned as it is, without the error logged for an unknown one.
    if (sFontKey.empty() || !g_fontMap->has_value()) {
        return std::string(sFontKey);
    }
    const auto found = (*g_fontMap)->find(std::string(sFontKey));
    if (found == (*g_fontMap)->end()) {
        LogError("FontKey: " + std::string(sFontKey) + " is missing from the FontMap");
        return std::string(sFontKey);
    }
    return found->second;
}

std::vector<std::string> WexelCore::LocaliseSheetNames() {
    return Localisation::SheetNames();
}

std::map<std::string, std::string> WexelCore::LocaliseSheetEntries(std::string_view sheetTitle) {
    return Localisation::SheetEntries(sheetTitle);
}

LanguageCode WexelCore::GetSystemLanguageCode() {
    // A language already chosen wins over the settings and the device, and skips the disabled
    // check below.
    if (const LanguageCode current = Localisation::CurrentLanguage(); current != LanguageCode::N) {
        return current;
    }
    const LocalizationSettings& settings = LocalizationSettings::Active();
    if (!settings.useSystemLanguagePerDefault) {
        return DefaultLanguage();
    }
    LanguageCode candidate = GetBestAvailableLanguageCode(EnumName(Localisation::SystemLanguage()), {}, {});
    Log("Android System Language: " + Localisation::SystemLanguageName());
    if (DeviceProfile::IsAndroid()) {
        const AndroidJava::Object locale = AndroidJava::CallStaticObject("java.util.Locale", "getDefault");
        Log("Android Current Language = " + locale.Call("getDisplayLanguage").AsText());
        const std::string country = locale.Call("getCountry").AsText();
        Log("Android Current Country Code = " + country);
        const std::string language = Utf8::ToLowerAscii(locale.Call("getLanguage").AsText());
        Log("Android Current Language Code = " + language);
        // Replaces the candidate from the engine's system language, because the Java locale also
        // gives the country. No script is passed, so the script step of the search has no effect
        // on this route.
        candidate = GetBestAvailableLanguageCode(language, country, {});
    }
    Log("Best available language code: " + EnumName(candidate));
    // Exists() is asked first so that finding the language does not create the core. Without a
    // core, no language counts as disabled.
    const WexelCore* core = Exists() ? Get().Get() : nullptr;
    const bool disabled =
        core && std::ranges::find(core->m_disabledLanguages, candidate) != core->m_disabledLanguages.end();
    // A disabled or unavailable candidate leads straight to the default language; no second-best
    // match is sought, and the default is not checked against the disabled list.
    if (IsAvailable(Localisation::CodeText(candidate)) && !disabled) {
        return candidate;
    }
    return DefaultLanguage();
}

std::string WexelCore::GetSystemLanguageString() {
    return Localisation::CodeText(GetSystemLanguageCode());
}

// Tries language with country, then the groupings, the script's country, the language alone, its
// first two letters and at last the default. The first hit returns, so the order is the order of
// preference.
LanguageCode WexelCore::GetBestAvailableLanguageCode(std::string_view sLanguage, std::string_view sCountry,
                                                     std::string_view sScript) {
    if (sLanguage.empty()) {
        return LanguageCode::N;
    }
    const std::string language = Utf8::ToUpperAscii(sLanguage);
    const std::string country = Utf8::ToUpperAscii(sCountry);
    const std::string script = Utf8::ToUpperAscii(sScript);
    if (const std::optional<LanguageCode> exact = AvailableExactly(language, country)) {
        return *exact;
    }
    const std::string attempt = country.empty() ? language : language + "_" + country;
    const WexelCore* core = Exists() ? Get().Get() : nullptr;
    const std::vector<LanguageGrouping> none;
    // With a group ES_MX, ES_AR, ES_ES, an attempt ES_AR and only ES_ES offered, the group is
    // found by its second entry, then walked from the start, and ES_ES is returned. The attempt is
    // in capitals and the comparison heeds case, so group codes must be in capitals to match.
    for (const LanguageGrouping& grouping : core ? core->m_languageGroupings : none) {
        if (std::ranges::none_of(grouping.m_sLanguages,
                                 [&](const std::string& code) { return LanguageStringCompare(code, attempt); })) {
            continue;
        }
        const std::vector<std::string> available = Localisation::AvailableLanguages();
        for (const std::string& code : grouping.m_sLanguages) {
            if (std::ranges::any_of(available,
                                    [&](const std::string& offered) { return LanguageStringCompare(code, offered); })) {
                if (const LanguageCode grouped = LocalizationSettings::GetLanguageEnum(code);
                    grouped != LanguageCode::N) {
                    return grouped;
                }
                // Only the first offered code of the group is considered, even when the settings
                // have no language for it.
                break;
            }
        }
        // The first group that contains the attempt is the only one used; later groups are not
        // searched.
        break;
    }
    if (const std::optional<std::string> scriptCountry = LanguageScriptToCountry(language, script)) {
        if (const std::optional<LanguageCode> byScript = AvailableExactly(language, *scriptCountry)) {
            return *byScript;
        }
    }
    // Without a country, the first step has already tried the language alone.
    if (!country.empty()) {
        if (const std::optional<LanguageCode> alone = AvailableExactly(language, {})) {
            return *alone;
        }
    }
    if (const LanguageCode any = LocalizationSettings::GetLanguageEnumIfAvailable(language.substr(0, 2), {}, true);
        any != LanguageCode::N) {
        return any;
    }
    return DefaultLanguage();
}

std::optional<std::string> WexelCore::LanguageScriptToCountry(std::string_view sLanguage, std::string_view sScript) {
    if (sLanguage.empty() || sScript.empty()) {
        return std::nullopt;
    }
    // Capitals on both sides let "zh" with "Hant" match and give "TW".
    const std::string language = Utf8::ToUpperAscii(sLanguage);
    const std::string script = Utf8::ToUpperAscii(sScript);
    if (language == "ZH" && script == "HANS") {
        return "CN";
    }
    if (language == "ZH" && script == "HANT") {
        return "TW";
    }
    return std::nullopt;
}

bool WexelCore::LanguageStringCompare(std::string_view firstLang, std::string_view secondLang) {
    if (firstLang.size() < k_shortestRegionalCode || secondLang.size() < k_shortestRegionalCode) {
        return firstLang == secondLang;
    }
    // The third character is skipped, so "PT-BR" equals "PT_BR". Nothing past the fifth is looked
    // at, and case counts.
    return firstLang[0] == secondLang[0] && firstLang[1] == secondLang[1] && firstLang[3] == secondLang[3] &&
           firstLang[4] == secondLang[4];
}

// Nothing means that the platform is not Android; a locale without a country gives an empty text
// instead.
std::optional<std::string> WexelCore::GetSystemCountry() {
    if (!DeviceProfile::IsAndroid()) {
        return std::nullopt;
    }
    return AndroidJava::CallStaticObject("java.util.Locale", "getDefault").Call("getCountry").AsText();
}

} // namespace Axle
