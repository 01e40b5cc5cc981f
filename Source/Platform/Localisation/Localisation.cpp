/*
 * Finds the text of a key by going from sheet to row to language column. Sheets are parsed on
 * first use and kept in g_state, and the language is settled just as late: LookupLanguage takes
 * the one that is set, else asks the chooser, else uses the default. Texts and language assets
 * both go through it, so either may run the chooser, while CurrentLanguage only reads the state.
 * CodeText ties the parts together, since its spelling of a language must match the column
 * headings and the asset folders.
 */
#include "Platform/Localisation/Localisation.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Split.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Host/DevCommands.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/Localisation/LocalizationSettings.h"

#include <set>

namespace Axle::Localisation {
namespace {

/// One sheet: its language columns, and for each key the texts in column order.
struct Sheet {
    // The key column is cut off here as well as in the rows, so one index serves both.
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>, std::less<>> rows;
};

struct State {
    LanguageCode current = LanguageCode::N;
    std::function<LanguageCode()> chooser;
    // An empty optional marks a sheet whose file could not be loaded.
    std::map<std::string, std::optional<Sheet>, std::less<>> sheets;
    std::set<std::string, std::less<>> reportedMisses;
};

WorldLocal<State> g_state;

// Working from left to right lets a doubled backslash win: two backslashes and an n give one
// backslash and an n, not a line break. A backslash before another character, or at the very end,
// stays as it is.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            plain += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The first line with content is the header, whatever its first cell says. A key that comes twice
// keeps its last row.
Sheet ParseSheet(std::string_view text) {
    Sheet sheet;
    bool header = true;
    for (std::string line : SplitAt(text, '\n')) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> cells = SplitAt(line, '\t');
        std::string key = std::move(cells.front());
        cells.erase(cells.begin());
        if (header) {
            sheet.languages = std::move(cells);
            header = false;
            continue;
        }
        // Unescaped only after the split, so that a line break inside a text cannot cut its row in
        // two.
        for (std::string& cell : cells) {
            cell = Unescape(cell);
        }
        sheet.rows.insert_or_assign(std::move(key), std::move(cells));
    }
    return sheet;
}

const std::string& DefaultSheet() {
    return LocalizationSettings::Active().sheetTitles.front();
}

// Failed loads are remembered too, so a missing sheet is not looked for again on each lookup. The
// returned pointer survives later loads, because a map does not move its entries when it grows.
const Sheet* FindSheet(std::string_view name) {
    State& state = *g_state;
    auto found = state.sheets.find(name);
    if (found == state.sheets.end()) {
        std::optional<Sheet> sheet;
        if (const auto file = Resources::Load<RawAsset>("Languages/Sheets/" + std::string(name))) {
            sheet = ParseSheet(file->Text());
        }
        found = state.sheets.emplace(std::string(name), std::move(sheet)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// A chooser runs at most once: if it answers N, lookups use the default language until a language
// or a new chooser is set.
LanguageCode LookupLanguage() {
    State& state = *g_state;
    if (state.current == LanguageCode::N && state.chooser) {
        // The chooser may ask what the current language is, so it must see none while it runs.
        const std::function<LanguageCode()> chooser = std::exchange(state.chooser, nullptr);
        state.current = chooser();
    }
    return state.current != LanguageCode::N
               ? state.current
               : LocalizationSettings::GetLanguageEnum(LocalizationSettings::Active().defaultLangCode);
}

/// The key's text in the lookup language, else in the default language; nothing when the key has neither.
std::optional<std::string> TextOf(const Sheet& sheet, const std::vector<std::string>& row) {
    for (const std::string& language :
         {CodeText(LookupLanguage()),
          CodeText(LocalizationSettings::GetLanguageEnum(LocalizationSettings::Active().defaultLangCode))}) {
        const auto column = std::ranges::find(sheet.languages, language);
        const auto index = static_cast<std::size_t>(column - sheet.languages.begin());
        // Short rows and empty cells count as untranslated: with columns EN and DE, a row of
        // "Start" and an empty cell gives "Start" for DE when EN is the default.
        if (column != sheet.languages.end() && index < row.size() && !row[index].empty()) {
            return row[index];
        }
    }
    return std::nullopt;
}

void ReportMiss(std::string_view key, std::string_view sheet) {
    std::string miss = std::string(sheet) + "/" + std::string(key);
    // The insert tells whether the entry is new, so a text that is looked up each frame warns just
    // once.
    if (g_state->reportedMisses.insert(miss).second) {
        Console::Warning("Localisation: no text for " + miss);
    }
}

} // namespace

std::string Get(std::string_view key, std::string_view sheet) {
    const std::string_view sheetName = sheet.empty() ? std::string_view(DefaultSheet()) : sheet;
    if (const Sheet* found = FindSheet(sheetName)) {
        if (const auto row = found->rows.find(key); row != found->rows.end()) {
            if (std::optional<std::string> text = TextOf(*found, row->second)) {
                return *text;
            }
        }
    }
    ReportMiss(key, sheetName);
    return std::string(key);
}

// Tells only that the row exists: Get may still give the key back when its cells are empty. A miss
// is not reported here.
bool HasKey(std::string_view key, std::string_view sheet) {
    const Sheet* found = FindSheet(sheet.empty() ? std::string_view(DefaultSheet()) : sheet);
    return found && found->rows.contains(key);
}

std::vector<std::string> AvailableLanguages() {
    return LocalizationSettings::Active().m_availableLanguages;
}

LanguageCode CurrentLanguage() {
    return g_state->current;
}

// Setting N makes the next lookup ask the chooser, if one is still waiting.
void SetCurrentLanguage(LanguageCode language) {
    g_state->current = language;
}

void SetLanguageChooser(std::function<LanguageCode()> chooser) {
    g_state->chooser = std::move(chooser);
}

LanguageCode SystemLanguage() {
    return ParseEnum<LanguageCode>(Utf8::ToUpperAscii(AndroidDevice::LocaleLanguage())).value_or(LanguageCode::N);
}

std::string SystemLanguageName() {
    return AndroidDevice::LocaleDisplayLanguage();
}

std::string CodeText(LanguageCode language) {
    std::string text = EnumName(language);
    std::ranges::replace(text, '_', LocalizationSettings::Active().Separator());
    return text;
}

// Unlike texts, assets do not fall back to the default language's folder.
std::shared_ptr<RawAsset> LanguageAsset(std::string_view name) {
    return Resources::Load<RawAsset>("Languages/Assets/" + CodeText(LookupLanguage()) + "/" + std::string(name));
}

std::vector<std::string> SheetNames() {
    return LocalizationSettings::Active().sheetTitles;
}

std::map<std::string, std::string> SheetEntries(std::string_view sheet) {
    std::map<std::string, std::string> entries;
    if (const Sheet* found = FindSheet(sheet)) {
        for (const auto& [key, row] : found->rows) {
            // A key without a text stands for itself, as in Get, but is not reported.
            entries.emplace(key, TextOf(*found, row).value_or(key));
        }
    }
    return entries;
}

namespace {

const Host::ContentListRegistration k_languages{"languages", &AvailableLanguages};

} // namespace

} // namespace Axle::Localisation
