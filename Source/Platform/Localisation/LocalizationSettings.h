#pragma once

#include "Engine/Scene/Resources.h"
#include "Platform/Localisation/LanguageCode.h"

namespace Axle {

/// The localisation package's settings record, "LocalizationSettings.asset.json": the sheets, the languages that
/// the app offers and how the language is chosen.
class LocalizationSettings : public Asset {
public:
    AXLE_FIELDS(sheetTitles, m_availableLanguages, useSystemLanguagePerDefault, defaultLangCode,
                languageCountrySeparator, m_japaneseFontName, m_koreanFontName, m_chineseCNFontName,
                m_chineseTWFontName)

    /// The first one is the default sheet.
    std::vector<std::string> sheetTitles{"Main"};
    /// Language code texts, such as "EN" and "PT-BR", in the order of preference.
    std::vector<std::string> m_availableLanguages{"EN"};
    bool useSystemLanguagePerDefault = true;
    std::string defaultLangCode = "EN";
    /// One character between language and country.
    std::string languageCountrySeparator = "-";
    std::string m_japaneseFontName;
    std::string m_koreanFontName;
    std::string m_chineseCNFontName;
    std::string m_chineseTWFontName;

    char Separator() const { return languageCountrySeparator.empty() ? '-' : languageCountrySeparator.front(); }
    void OnLoaded() override;

    /// The package's active record: the shipped one, else the defaults above.
    static const LocalizationSettings& Active();

    /// The member whose name is the code upper-cased with the separator turned into "_"; N, with an error logged,
    /// when there is none.
    static LanguageCode GetLanguageEnum(std::string_view langCode);
    /// The code of language and country when the app offers exactly that; with no country and `bAnyCountryWillDo`,
    /// the first offered code of the language. N otherwise. Case matters.
    static LanguageCode GetLanguageEnumIfAvailable(std::string_view sLanguage, std::string_view sCountry,
                                                   bool bAnyCountryWillDo);
};

} // namespace Axle
