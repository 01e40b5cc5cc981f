/*
 * Checks how the core picks a language from the device locale and how texts, formats, fonts and
 * assets are then looked up. Where a test depends on a certain locale, the setting is written
 * before WexelCore::Get, which starts the core and makes the choice. The other tests call the
 * matching and comparing helpers directly, or supply their own sheet or asset through Resources.
 * Lookups that find nothing mostly answer with the key they were given, so a gap shows up as
 * readable text.
 */
#include "Platform/Localisation/Localisation.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class WexelCoreLocaliseTest : public WorldTest {};

TEST_F(WexelCoreLocaliseTest, BrazilianPortugueseIsPickedAndTextsFollowIt) {
    Settings::Set("device.locale", "pt-BR");
    WexelCore::Get();
    EXPECT_EQ(WexelCore::GetSystemLanguageCode(), LanguageCode::PT_BR);
    EXPECT_EQ(WexelCore::GetSystemLanguageString(), "PT-BR");
    EXPECT_EQ(WexelCore::Localise("Cancel"), "Cancelar");
    // At least one line is asked for instead of exactly one, so the test allows the choice to be
    // logged more than once.
    EXPECT_GE(Logged("Best available language code: PT_BR"), 1);
}

TEST_F(WexelCoreLocaliseTest, AnUnknownLocaleFallsBackToEnglish) {
    Settings::Set("device.locale", "xx-YY");
    WexelCore::Get();
    EXPECT_EQ(WexelCore::GetSystemLanguageCode(), LanguageCode::EN);
    EXPECT_EQ(WexelCore::Localise("Cancel"), "Cancel");
}

// Each row is a locale and the code it must end in, going from the closest match to the loosest.
// For pt-PT there is no exact entry, so the Portuguese grouping gives PT_BR; de-AT matches nothing
// and gets EN. An empty language is different from an unknown one: it yields N and not the
// default, even with a country present.
TEST_F(WexelCoreLocaliseTest, TheBestCodeGoesThroughExactMatchesGroupingsAndTheDefault) {
    WexelCore::Get();
    const struct {
        const char* language;
        const char* country;
        const char* script;
        LanguageCode expected;
    } cases[] = {
        {"pt", "BR", "", LanguageCode::PT_BR}, // exact
        {"pt", "PT", "", LanguageCode::PT_BR}, // the Portuguese grouping
        {"pt", "", "", LanguageCode::PT_BR},   // the grouping by the language alone
        {"en", "GB", "", LanguageCode::EN},    // the language without its country
        {"es", "AR", "", LanguageCode::ES},    // Spanish, offered without a country
        {"de", "AT", "", LanguageCode::EN},    // nothing offered: the default
        {"", "BR", "", LanguageCode::N},
    };
    for (const auto& sample : cases) {
        EXPECT_EQ(WexelCore::GetBestAvailableLanguageCode(sample.language, sample.country, sample.script),
                  sample.expected)
            << sample.language << "-" << sample.country;
    }
}

// Hyphen and underscore count as the same separator, but the whole code must agree: "PT" does not
// match "PT-BR" as a prefix. Scripts map to a country regardless of letter case, and an empty
// script gives no country at all.
TEST_F(WexelCoreLocaliseTest, LooseCodesAndScriptsCompareAsTheStoresWriteThem) {
    EXPECT_TRUE(WexelCore::LanguageStringCompare("ZH-CN", "ZH_CN"));
    EXPECT_FALSE(WexelCore::LanguageStringCompare("ZH-CN", "ZH_TW"));
    EXPECT_FALSE(WexelCore::LanguageStringCompare("PT", "PT-BR"));
    EXPECT_EQ(WexelCore::LanguageScriptToCountry("zh", "Hans"), "CN");
    EXPECT_EQ(WexelCore::LanguageScriptToCountry("ZH", "HANT"), "TW");
    EXPECT_EQ(WexelCore::LanguageScriptToCountry("ZH", ""), std::nullopt);
}

TEST_F(WexelCoreLocaliseTest, AMissingKeyAnswersItselfAndABadFormatItsRawText) {
    // The sheet is tab-separated, with a header row naming the key column and one column per
    // language.
    Resources::Provide("Languages/Sheets/Formats.tsv", "Key\tEN\nScore\tScore {0} of {1}\nTwo\tNeeds {1}\n");
    EXPECT_EQ(WexelCore::Localise("No such key"), "No such key");
    EXPECT_FALSE(WexelCore::LocaliseKeyExists("No such key"));
    EXPECT_EQ(WexelCore::LocaliseFormatFromSheet("Score", "Formats", 3, "five"), "Score 3 of five");
    // "Needs {1}" asks for a second argument and only one is passed, so the format fails and the
    // unformatted text comes back.
    EXPECT_EQ(WexelCore::LocaliseFormatFromSheet("Two", "Formats", 1), "Needs {1}");
    // The count covers the whole test: the failed format is recorded as one exception, while the
    // missing key above records none.
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

TEST_F(WexelCoreLocaliseTest, FontsAndAssetsComeFromTheLanguageOrEnglish) {
    WexelCore::Get();
    EXPECT_EQ(WexelCore::LocaliseFontName("Display"), "League Spartan");
    EXPECT_EQ(WexelCore::LocaliseFontName("Nothing"), "Nothing");
    // A font key that is not in the map is returned unchanged, and the miss is logged, so a wrong
    // key can be found in the log.
    EXPECT_EQ(Logged("FontKey: Nothing is missing from the FontMap"), 1);
    Resources::Provide("Languages/Assets/EN/Only.txt", "english");
    // The asset is asked for by its bare name; the language folder and the extension are supplied
    // by the lookup. The assertion stops the test before the next line would dereference a missing
    // asset.
    ASSERT_TRUE(WexelCore::LocaliseAsset("Only"));
    EXPECT_EQ(WexelCore::LocaliseAsset("Only")->Text(), "english");
}

} // namespace
} // namespace Axle
