/*
 * Checks two ways from a code to a language: by the name of the enum member, whether offered or
 * not, and among the codes that the shipped settings offer. Both answer N when nothing fits.
 */
#include "Platform/Localisation/LocalizationSettings.h"

#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// The shipped settings offer "EN", "PT-BR", "ES" and "JA" with "-" between language and country.
class LocalizationSettingsTest : public WorldTest {};

TEST_F(LocalizationSettingsTest, ACodeMatchesTheMemberOfItsUpperCasedName) {
    // pt-br becomes PT_BR: letters go to upper case and the hyphen to an underscore. es-419 is
    // found too, though the settings do not offer it.
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("pt-br"), LanguageCode::PT_BR);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("es-419"), LanguageCode::ES_419);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("en"), LanguageCode::EN);
    EXPECT_EQ(Logged("ERROR: There is no language"), 0);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum("en-gb"), LanguageCode::N) << "no member is named EN_GB";
    EXPECT_EQ(Logged("ERROR: There is no language: [EN_GB]"), 1);
}

TEST_F(LocalizationSettingsTest, OnlyOfferedCodesAreFoundAndCaseMatters) {
    EXPECT_EQ(LocalizationSettings::GetLanguageEnumIfAvailable("PT", "BR", false), LanguageCode::PT_BR);
    // Here the code is compared as given: pt and BR make pt-BR, which differs from the offered
    // PT-BR.
    EXPECT_EQ(LocalizationSettings::GetLanguageEnumIfAvailable("pt", "BR", false), LanguageCode::N);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnumIfAvailable("PT", "", true), LanguageCode::PT_BR)
        << "any country of the language";
    EXPECT_EQ(LocalizationSettings::GetLanguageEnumIfAvailable("PT", "", false), LanguageCode::N)
        << "PT alone is not offered";
    EXPECT_EQ(LocalizationSettings::GetLanguageEnumIfAvailable("EN", "", false), LanguageCode::EN);
    EXPECT_EQ(LocalizationSettings::GetLanguageEnumIfAvailable("ZH", "", true), LanguageCode::N);
}

} // namespace
} // namespace Axle
