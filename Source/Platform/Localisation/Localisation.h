#pragma once

#include "Engine/Scene/Resources.h"
#include "Platform/Localisation/LanguageCode.h"

#include <functional>
#include <map>

/// The localisation package: texts by key in named sheets, one column per language, and assets per language.
/// A sheet is a tab-separated text file "Languages/Sheets/<Sheet>.tsv" whose first row reads "Key", then the
/// language codes ("EN", "PT-BR"); "\n" in a text is a line break. Per-language assets live in
/// "Languages/Assets/<code>/". A key that a sheet lacks answers itself. Main thread only.
namespace Axle::Localisation {

/// The text of the key in the sheet, or by the default lookup (the settings' first sheet) when the sheet is empty,
/// in the current language, falling back to the default language's column. A missing key or sheet gives the key
/// back, and is reported once in the log.
std::string Get(std::string_view key, std::string_view sheet = {});
bool HasKey(std::string_view key, std::string_view sheet = {});

/// The language code texts that the app offers, in the settings' order.
std::vector<std::string> AvailableLanguages();

/// N until a language is set or chosen.
LanguageCode CurrentLanguage();
void SetCurrentLanguage(LanguageCode language);
/// Chooses the language on the first lookup while none is set. Without one, the default language is used.
void SetLanguageChooser(std::function<LanguageCode()> chooser);

/// The code of the engine's system language: the device locale's language alone ("pt" gives PT).
LanguageCode SystemLanguage();
/// The system language's English name, such as "Portuguese".
std::string SystemLanguageName();
/// PT_BR as "PT-BR" with the default separator.
std::string CodeText(LanguageCode language);

/// The asset of that name for the current language; empty when it has none.
std::shared_ptr<RawAsset> LanguageAsset(std::string_view name);

std::vector<std::string> SheetNames();
/// The sheet's keys and their texts in the current language; empty for a sheet that does not exist.
std::map<std::string, std::string> SheetEntries(std::string_view sheet);

} // namespace Axle::Localisation
