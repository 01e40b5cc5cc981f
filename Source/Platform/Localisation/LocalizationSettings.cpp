/*
 * Decides which settings record is active and turns code texts into LanguageCode values by its
 * separator. OnLoaded refuses a record that the lookups could not work with.
 */
#include "Platform/Localisation/LocalizationSettings.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Scene/Register.h"
#include "Platform/Localisation/Localisation.h"

#include <stdexcept>

namespace Axle {

AXLE_REGISTER(LocalizationSettings, Asset);

void LocalizationSettings::OnLoaded() {
    if (languageCountrySeparator.size() != 1) {
        throw std::invalid_argument("languageCountrySeparator must be one character");
    }
    // The default sheet is read as the first title without a further check, so an empty list must
    // not get past loading.
    if (sheetTitles.empty()) {
        throw std::invalid_argument("sheetTitles must name the default sheet");
    }
}

const LocalizationSettings& LocalizationSettings::Active() {
    if (const auto shipped = Resources::Load<LocalizationSettings>("LocalizationSettings")) {
        return *shipped;
    }
    static const LocalizationSettings k_defaults;
    return k_defaults;
}

LanguageCode LocalizationSettings::GetLanguageEnum(std::string_view langCode) {
    std::string name = Utf8::ToUpperAscii(langCode);
    // "pt-br" is "PT-BR" by now and becomes "PT_BR", the form of the enum's names.
    if (const char separator = Active().Separator(); separator != '_') {
        std::ranges::replace(name, separator, '_');
    }
    if (const std::optional<LanguageCode> code = ParseEnum<LanguageCode>(name)) {
        return *code;
    }
    Console::Error("ERROR: There is no language: [" + name + "]");
    return LanguageCode::N;
}

LanguageCode LocalizationSettings::GetLanguageEnumIfAvailable(std::string_view sLanguage, std::string_view sCountry,
                                                              bool bAnyCountryWillDo) {
    const std::vector<std::string> available = Localisation::AvailableLanguages();
    if (sCountry.empty() && bAnyCountryWillDo) {
        for (const std::string& code : available) {
            // Only the first two characters are compared: with "EN" and "PT-BR" offered, "PT"
            // gives PT_BR.
            if (std::string_view(code).substr(0, 2) == sLanguage) {
                return GetLanguageEnum(code);
            }
        }
        return LanguageCode::N;
    }
    std::string wanted(sLanguage);
    if (!sCountry.empty()) {
        wanted += Active().Separator();
        wanted += sCountry;
    }
    // Without a country only a bare language code matches here: "PT" does not find "PT-BR".
    return std::ranges::find(available, wanted) != available.end() ? GetLanguageEnum(wanted) : LanguageCode::N;
}

} // namespace Axle
