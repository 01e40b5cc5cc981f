/*
 * Gathers faults in the game's content as lines of text and lists its stages and trucks by name.
 * GameContentProblems reads the language sheets first, because the later checks look up their text
 * keys in that result, and then goes through fonts, stages, shown texts and trucks. The checks
 * append to one shared list of problems and carry on after a fault where they can, so that a
 * single run names as many as possible. The registrations at the end hand the functions to the
 * host.
 */
#include "Code/Game/Core/Currency.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageTrackCheck.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/Prestiges/PrestigeItem.h"
#include "Code/Game/Truck/Upgrades/UpgradeData.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Game/Truck/Upgrades/UpgradeList.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Split.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/Fonts.h"
#include "Platform/Localisation/LocalizationSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

// What check-content knows of the game's own content: the stages and trucks it lists, and the faults that loading
// alone cannot see (a stage naming a level that does not exist, a truck without its upgrade table, a text missing in
// one language, a character that a language's font cannot draw).
namespace Axle {
namespace {

constexpr std::string_view k_stageLibrary = "Stages/StageLibrary";
constexpr std::string_view k_dealer = "Trucks/Dealer";
constexpr std::string_view k_upgradeLibrary = "Trucks/UpgradeLibrary";
constexpr std::string_view k_supportFaq = "SupportFaq";

// Turns a SetupError into an empty result, so that callers test for a missing asset with a plain
// null check. Other exceptions still pass through.
template <class T>
auto LoadQuietly(std::string_view name) -> decltype(Resources::Load<T>(name)) {
    try {
        return Resources::Load<T>(name);
    } catch (const SetupError&) {
        return {}; // the loader's own check names the fault
    }
}

// Empty library entries are skipped here, since CheckStages reports them; without a library the
// list is empty.
std::vector<std::string> StageNames() {
    std::vector<std::string> names;
    if (const Ref<StageLibrary> library = LoadQuietly<StageLibrary>(k_stageLibrary)) {
        for (const Ref<StageInfo>& stage : library->Stages()) {
            if (stage) {
                names.push_back(stage->m_name);
            }
        }
    }
    return names;
}

std::vector<std::string> TruckNames() {
    std::vector<std::string> names;
    if (const Ref<Dealer> dealer = LoadQuietly<Dealer>(k_dealer)) {
        for (const DealerItem& item : dealer->Items()) {
            names.push_back(item.Name());
        }
    }
    return names;
}

/// Every key of every sheet, for each language the texts by key.
struct Texts {
    // Holds a key as soon as a row names it, even when languages lack its text.
    std::set<std::string, std::less<>> keys;
    // Holds filled texts only, so a language without one has no entry at all and CheckGlyphs does
    // not visit it.
    std::map<std::string, std::map<std::string, std::string>> byLanguage;
};

/// Reads the sheets, reporting a language without a column, a key given twice and a text left empty.
Texts ReadTexts(std::vector<std::string>& problems) {
    Texts texts;
    const LocalizationSettings& settings = LocalizationSettings::Active();
    for (const std::string& title : settings.sheetTitles) {
        const std::string file = "Languages/Sheets/" + title;
        const auto sheet = Resources::Load<RawAsset>(file);
        if (!sheet) {
            problems.push_back(fmt::format("{}: the sheet is missing", file));
            continue;
        }
        std::vector<std::string> lines = SplitAt(sheet->Text(), '\n');
        const std::vector<std::string> header = SplitAt(lines.empty() ? "" : lines.front(), '\t');
        // Starts afresh with each sheet: a key is reported as given twice only when one sheet
        // repeats it. Across sheets the text read later replaces the earlier one.
        std::set<std::string> seen;
        for (std::size_t row = 1; row < lines.size(); ++row) {
            std::string& line = lines[row];
            // Splitting at the line feed leaves the carriage return of a Windows line ending on
            // the row, where it would become part of the last cell's text.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const std::vector<std::string> cells = SplitAt(line, '\t');
            if (line.empty() || cells.front().empty()) {
                continue;
            }
            const std::string& key = cells.front();
            if (!seen.insert(key).second) {
                problems.push_back(fmt::format("{}.tsv: line {}: {} is given twice", file, row + 1, key));
            }
            texts.keys.insert(key);
            for (const std::string& language : settings.m_availableLanguages) {
                const auto column = std::find(header.begin(), header.end(), language);
                const std::size_t at = static_cast<std::size_t>(column - header.begin());
                // A language without a column is passed over here and reported once per sheet
                // further down, instead of once for every row.
                if (column == header.end()) {
                    continue;
                }
                // A row may be shorter than the header. With a header of three cells and a row of
                // two, the third language has at = 2, which is not below the size 2, so its text
                // counts as missing; the size has to be tested before the cell is read.
                if (at >= cells.size() || cells[at].empty()) {
                    problems.push_back(fmt::format("{}.tsv: line {}: {} has no {} text", file, row + 1, key, language));
                } else {
                    texts.byLanguage[language][key] = cells[at];
                }
            }
        }
        for (const std::string& language : settings.m_availableLanguages) {
            if (std::find(header.begin(), header.end(), language) == header.end()) {
                problems.push_back(fmt::format("{}.tsv: no column for {}", file, language));
            }
        }
    }
    return texts;
}

/// The fonts a language's font map names for the display face and the body.
std::vector<std::string> MappedFonts(const std::string& language, std::vector<std::string>& problems) {
    const std::string file = "Languages/Assets/" + language + "/FontMap";
    const auto asset = Resources::Load<RawAsset>(file);
    // A missing file and text that does not parse both end as no value, so one message covers
    // them.
    const std::optional<Value> map = asset ? Json::TryParse(asset->Text()) : std::nullopt;
    if (!map || !map->IsMap()) {
        problems.push_back(fmt::format("{}.txt: missing, or not a map of font names", file));
        return {};
    }
    std::vector<std::string> fonts;
    // The keys are looked up separately: when one names no font, the other's font is still
    // returned and checked.
    for (const std::string_view key : {"Display", "Body"}) {
        const Value* found = map->AsMap().Find(key);
        if (!found || !found->IsText()) {
            problems.push_back(fmt::format("{}.txt: {}: no font named", file, key));
        } else {
            fonts.push_back(found->AsText());
        }
    }
    return fonts;
}

// Tries each text of a language against both of its mapped fonts, because nothing here knows which
// face a text is shown in. A character missing from both fonts therefore gives two problems.
void CheckGlyphs(const Texts& texts, std::vector<std::string>& problems) {
    for (const auto& [language, byKey] : texts.byLanguage) {
        for (const std::string& font : MappedFonts(language, problems)) {
            for (const auto& [key, text] : byKey) {
                std::u32string missing;
                // The check runs on what PlainText makes of the sheet's text, not on the raw cell.
                for (const char32_t point : Utf8::ToCodePoints(UI::Fonts::PlainText(text))) {
                    // Code points below the space, such as line breaks, need no glyph. The search
                    // in the collected string keeps a character that occurs five times in a text
                    // from being listed five times.
                    if (point >= U' ' && missing.find(point) == std::u32string::npos &&
                        !UI::Fonts::HasGlyph(point, font)) {
                        missing.push_back(point);
                    }
                }
                if (!missing.empty()) {
                    problems.push_back(fmt::format("Languages/Sheets: {} in {}: the font {} cannot draw {}", key,
                                                   language, font, Utf8::FromCodePoints(missing)));
                }
            }
        }
    }
}

void CheckKey(const Texts& texts, const std::string& where, const std::string& key,
              std::vector<std::string>& problems) {
    // Asks only whether some sheet has the key; a gap in a single language has been reported by
    // ReadTexts already.
    if (!texts.keys.contains(key)) {
        problems.push_back(fmt::format("{}: no text for {}", where, key));
    }
}

void CheckStages(const Texts& texts, const std::set<std::string>& trucks, std::vector<std::string>& problems) {
    const Ref<StageLibrary> library = LoadQuietly<StageLibrary>(k_stageLibrary);
    if (!library) {
        problems.push_back(fmt::format("{}: no stage library", k_stageLibrary));
        return;
    }
    // The tracks are collected during the loop and judged together after it, so that
    // StageTrackProblems sees all the stages whose level was found.
    std::vector<StageTrack> tracks;
    for (const Ref<StageInfo>& stage : library->Stages()) {
        if (!stage) {
            problems.push_back(fmt::format("{}: stages: names a stage that is not there", k_stageLibrary));
            continue;
        }
        const std::string where = fmt::format("{}: {}", k_stageLibrary, stage->m_name);
        const Ref<SceneObject> levelObject = LoadQuietly<SceneObject>(stage->m_levelName);
        const Ref<Level> level = levelObject ? levelObject->Find<Level>() : Ref<Level>();
        // A stage without its level is left out of the track comparison, but its picture, texts,
        // ghosts and vehicles are still checked.
        if (!level) {
            problems.push_back(fmt::format("{}: no level {}", where, stage->m_levelName));
        } else {
            tracks.push_back({.name = stage->m_name,
                              .recordDistance = static_cast<float>(stage->m_distance),
                              .trackLength = level->GetLevelDistance(),
                              .hasFinish = stage->m_endCheckpoint > 0,
                              .course = CourseOf(*level)});
        }
        // The picture must exist as an SVG source, and an empty name is caught before any file is
        // looked for.
        if (stage->m_image.empty() || !Resources::ReadText(stage->m_image, ".svg")) {
            problems.push_back(fmt::format("{}: no picture {}", where, stage->m_image));
        }
        CheckKey(texts, where, stage->m_displayName, problems);
        // The description has no field of its own: a stage with the display key "HILL" also needs
        // the key "HILL_DESC".
        CheckKey(texts, where, stage->m_displayName + "_DESC", problems);
        for (const StageInfo::Ghost& ghost : stage->m_ghosts) {
            // The replay and the truck of a ghost are separate conditions, so one ghost can give
            // two problems.
            if (!Resources::Load<RawAsset>(ghost.m_resourceName)) {
                problems.push_back(fmt::format("{}: ghosts: no replay {}", where, ghost.m_resourceName));
            }
            if (!trucks.contains(ghost.m_truckType)) {
                problems.push_back(fmt::format("{}: ghosts: no truck {}", where, ghost.m_truckType));
            }
        }
        for (const std::string& truck : stage->VehicleList()) {
            if (!trucks.contains(truck)) {
                problems.push_back(fmt::format("{}: requiredVehicles: no truck {}", where, truck));
            }
        }
    }
    for (std::string& problem : StageTrackProblems(tracks, k_stageLibrary)) {
        problems.push_back(std::move(problem));
    }
}

/// The pictures of a truck that the game shows by name: its button and card icons, its garage picture, its coin
/// and one for each of its four parts.
std::vector<std::string> TruckPictures(const DealerItem& item) {
    // The names are put together from the truck's own name. For a truck called "Foo" they include
    // "FooThumbnail_d" and "CoinFoo", so renaming a truck means renaming its pictures as well.
    std::vector<std::string> names{item.IconName(), item.LockedIconName(), item.Name() + "Thumbnail_d",
                                   "Coin" + item.Name()};
    // Part numbers in the picture names start at 1, unlike the indices of k_upgradeParts:
    // "Upgrade_Foo1" belongs to the first part.
    for (std::size_t part = 1; part <= k_upgradeParts.size(); ++part) {
        names.push_back(fmt::format("Upgrade_{}{}", item.Name(), part));
    }
    return names;
}

/// Whether the wallet holds a balance of that name: Premium, or one truck's coins. The wallet refuses a spend in
/// any other, so a truck priced in one could never be bought.
bool IsWalletCurrency(const std::string& name, const std::set<std::string>& trucks) {
    if (name == Currency::k_premium) {
        return true;
    }
    const std::size_t suffix = Currency::k_normal.size();
    // The name must be longer than the suffix, so the bare suffix with no truck before it is
    // refused; the test also keeps the subtraction from wrapping below zero. With the suffix
    // "Coins", "FooCoins" has 8 characters, the first 3 are kept, and "Foo" must be a known truck.
    return name.size() > suffix && name.ends_with(Currency::k_normal) &&
           trucks.contains(name.substr(0, name.size() - suffix));
}

/// A truck needs a price that the wallet can take, its template, its texts, its pictures, rows for every level that
/// its prestige rows allow, and a row of prestige 0.
void CheckTruck(const DealerItem& item, const std::set<std::string>& trucks, const Texts& texts,
                const UpgradeLibrary* upgrades, std::vector<std::string>& problems) {
    const std::string where = fmt::format("{}: {}", k_dealer, item.Name());
    // A free truck takes nothing from the wallet, so the name of its currency is not looked at.
    if (!item.Cost().IsFree() && !IsWalletCurrency(item.Cost().Name(), trucks)) {
        problems.push_back(fmt::format("{}: cost: {} is no currency of the wallet: Free, Premium or a truck's "
                                       "name with Coins after it",
                                       where, item.Cost().Name()));
    }
    if (!LoadQuietly<SceneObject>(item.Name() + "Truck")) {
        problems.push_back(fmt::format("{}: no template {}Truck", where, item.Name()));
    }
    for (const std::string& picture : TruckPictures(item)) {
        if (!LoadQuietly<Texture>(picture)) {
            problems.push_back(fmt::format("{}: no picture {}", where, picture));
        }
    }
    // The floating labels of the coins it picks up.
    if (!LoadQuietly<Sprite>("Currency" + item.Name())) {
        problems.push_back(fmt::format("{}: no sprite Currency{}", where, item.Name()));
    }
    CheckKey(texts, where, item.DisplayName(), problems);
    // Only ASCII letters are raised to capitals: a truck "Foo" needs the key "VEHICLES_FOO_DESC".
    CheckKey(texts, where, "VEHICLES_" + Utf8::ToUpperAscii(item.Name()) + "_DESC", problems);
    // Without an upgrade library the remaining checks have nothing to read and are left out for
    // every truck.
    if (!upgrades) {
        return;
    }
    const UpgradeData* table = upgrades->GetUpgradeData(item.Name());
    // The table has to carry this truck's own type; one that belongs to another truck counts as no
    // table.
    if (!table || table->TruckType() != item.Name()) {
        problems.push_back(fmt::format("{}: no upgrade table", where));
        return;
    }
    // The default is the lower bound, and prestige rows can only raise it. If the default were 10
    // and the rows allowed 5, 15 and 20, the levels 1 to 20 would be required of every part.
    int highestLimit = UpgradeLibrary::k_defaultMaximumUpgradeLevel;
    if (!upgrades->GetPrestige(item.Name(), 0)) {
        problems.push_back(fmt::format("{}: no prestige row of level 0", where));
    }
    for (int level = 0; level < upgrades->GetMaxPrestigeLevel(item.Name()); ++level) {
        // A level without a row is passed over here; only the row of level 0 is demanded, by the
        // check above.
        if (const PrestigeItem* row = upgrades->GetPrestige(item.Name(), level)) {
            highestLimit = std::max(highestLimit, static_cast<int>(row->UpgradeLimit()));
        }
    }
    for (const UpgradePart part : k_upgradeParts) {
        const auto list = std::find_if(table->Lists().begin(), table->Lists().end(),
                                       [&](const auto& candidate) { return candidate->GetUpgradePart() == part; });
        if (list == table->Lists().end()) {
            problems.push_back(fmt::format("{}: no {} upgrades", where, UpgradePartName(part)));
            // Without its list a part gives this one problem, not a further one for every level;
            // going on would also read through the end iterator.
            continue;
        }
        for (int level = 1; level <= highestLimit; ++level) {
            if (!(*list)->GetItemFromLevel(level)) {
                // The wait is asked for only once the row is known to exist, so a level gives one
                // problem at most.
                problems.push_back(fmt::format("{}: {} has no row for level {}", where, UpgradePartName(part), level));
            } else if ((*list)->GetWaitTime(level) != 0.0f) {
                problems.push_back(fmt::format("{}: {} level {} has a wait, which the garage cannot deliver", where,
                                               UpgradePartName(part), level));
            }
        }
    }
}

/// A truck that can be won names a stage the library has, unless a cross-promotion wins it, and its unlock text.
void CheckWinCondition(const DealerItem& item, const std::set<std::string, std::less<>>& stages, const Texts& texts,
                       std::vector<std::string>& problems) {
    if (!item.m_isWinnable) {
        return;
    }
    const std::string where = fmt::format("{}: {}: winCriterion", k_dealer, item.Name());
    const UnlockCriterion& criterion = item.m_winCriterion;
    // The two ways of winning exclude each other: a cross-promotion needs an event name and its
    // stage is ignored, while the other criteria need a stage of the library.
    if (criterion.Type() == UnlockCriterion::CriterionType::XPromo) {
        if (criterion.XPromoEvent().empty()) {
            problems.push_back(where + ": a cross-promotion without its event");
        }
    } else if (!stages.contains(item.m_winStage)) {
        problems.push_back(fmt::format("{}: winStage: no stage \"{}\"", where, item.m_winStage));
    }
    // The criterion's enum value is the index into kCriterionStrings, so the two must keep the
    // same order and length.
    CheckKey(texts, where, std::string(UnlockCriterion::kCriterionStrings[static_cast<std::size_t>(criterion.Type())]),
             problems);
}

/// The text keys and support questions that code says it shows: each key in the sheets, each question in the FAQ.
void CheckShownTexts(const Texts& texts, std::vector<std::string>& problems) {
    std::set<std::string, std::less<>> questions;
    const Value& faq = Resources::LoadDocument(std::string(k_supportFaq));
    // A document of another shape is read as an empty list. No question is known then, and each
    // support question that code shows is reported as missing.
    for (const Value& section : faq.IsMap() && faq["sections"].IsList() ? faq["sections"].AsList() : ValueList()) {
        for (const Value& question : section["questions"].IsList() ? section["questions"].AsList() : ValueList()) {
            questions.insert(question["id"].IsText() ? question["id"].AsText() : std::string());
        }
    }
    // The entries come from ShownTexts objects such as the one in GameConsent.cpp. A text that
    // code shows without declaring it there is not covered by this check.
    for (const ShownTexts::Entry& entry : ShownTexts::All()) {
        if (entry.kind == ShownTexts::Kind::TextKey) {
            CheckKey(texts, entry.where, entry.name, problems);
        } else if (!questions.contains(entry.name)) {
            problems.push_back(fmt::format("{}: no support question {} in {}", entry.where, entry.name, k_supportFaq));
        }
    }
}

std::vector<std::string> GameContentProblems() {
    std::vector<std::string> problems;
    const Texts texts = ReadTexts(problems);
    CheckGlyphs(texts, problems);
    const std::vector<std::string> truckNames = TruckNames();
    // Without a dealer this set is empty, so beside the missing dealer each truck that a stage
    // names is reported too.
    const std::set<std::string> trucks(truckNames.begin(), truckNames.end());
    CheckStages(texts, trucks, problems);
    CheckShownTexts(texts, problems);
    if (const Ref<Dealer> dealer = LoadQuietly<Dealer>(k_dealer)) {
        // Loaded once for all the trucks; the reference has to live through the loop, as
        // CheckTruck is given only the raw pointer.
        const Ref<UpgradeLibrary> upgrades = LoadQuietly<UpgradeLibrary>(k_upgradeLibrary);
        const std::vector<std::string> stageNames = StageNames();
        // A truck's winStage is compared with the stages' m_name, not with their display keys or
        // level names.
        const std::set<std::string, std::less<>> stages(stageNames.begin(), stageNames.end());
        for (const DealerItem& item : dealer->Items()) {
            CheckTruck(item, trucks, texts, upgrades.Get(), problems);
            CheckWinCondition(item, stages, texts, problems);
        }
    } else {
        problems.push_back(fmt::format("{}: no dealer", k_dealer));
    }
    return problems;
}

// These objects do their work by being constructed, when the program sets up its static objects.
// They look unused, but without them the host would not learn of the lists or of the check.
const Host::ContentListRegistration k_stages{"stages", &StageNames};
const Host::ContentListRegistration k_trucks{"trucks", &TruckNames};
const ContentCheck k_gameContent{&GameContentProblems};

} // namespace
} // namespace Axle
