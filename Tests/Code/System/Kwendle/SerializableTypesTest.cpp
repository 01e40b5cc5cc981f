/*
 * Covers types that are stored as text and resolved again through the type registry: enum values,
 * type references, and the inspector attributes that list registered types. A static initializer
 * registers small sample types before any test runs, and the later expectations depend on the
 * order and content of those entries. The translation table is tested here as well, with its lists
 * of keys and values beside its lookup.
 */
#include "Code/Game/GameEventCode.h"
#include "Code/System/Kwendle/Events/SerializableEnum.h"
#include "Code/System/Kwendle/Sys/TranslationTable.h"
#include "Code/Wexel/Attributes/InspectorAttributes.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

enum class TestFlags { None = 0, Left = 1, Right = 2 };
struct Marker {};
struct SheetRoot {};
struct UpgradeSheet : SheetRoot {};
struct Unrelated {};

// The variable exists only so that its initializer runs the registrations at start-up.
[[maybe_unused]] const bool s_registered = [] {
    TypeRegistry::AddEnum<TestFlags>();
    TypeRegistry::Add({"SheetRoot", typeid(SheetRoot), {}, {typeid(Marker)}, {}});
    // The marker is listed twice on purpose: the attribute test expects this type once for each
    // mark.
    TypeRegistry::Add(
        {"UpgradeSheet", typeid(UpgradeSheet), {typeid(SheetRoot)}, {typeid(Marker), typeid(Marker)}, {}});
    TypeRegistry::Add({"Unrelated", typeid(Unrelated), {}, {}, {}});
    return true;
}();

TEST(SerializableEnumTest, AValueStoresItsNamesAndReadsBackFromThemAlone) {
    const SerializableEnum stored(GameEventCode::Level_Quit);
    EXPECT_EQ(stored.m_enumStringName, "Level_Quit");
    EXPECT_EQ(stored.m_enumType.m_typeName, "GameEventCode");
    // Only the two names are copied, so the value read below must have been resolved from text.
    SerializableEnum restored;
    restored.m_enumStringName = stored.m_enumStringName;
    restored.m_enumType.m_typeName = stored.m_enumType.m_typeName;
    EXPECT_TRUE(restored.Enum().Is(GameEventCode::Level_Quit));
}

TEST(SerializableEnumTest, NamesNumbersAndFlagCombinationsParseCaseSensitively) {
    SerializableEnum value;
    value.m_enumType.m_typeName = TypeName<TestFlags>();
    // "Left, Right" combines 1 and 2 into 3, and "7" is taken as a number although no flags add up
    // to it. "right" fails on its case alone.
    const struct {
        const char* text;
        std::optional<int> parsed;
    } cases[] = {{"Right", 2}, {"Left, Right", 3}, {"7", 7}, {"right", std::nullopt}, {"Up", std::nullopt}};
    for (const auto& each : cases) {
        // A fresh copy for each case keeps a value read earlier from answering for the new text.
        SerializableEnum fresh = value;
        fresh.m_enumStringName = each.text;
        if (each.parsed) {
            EXPECT_EQ(fresh.Enum().value, *each.parsed) << each.text;
        } else {
            EXPECT_THROW(fresh.Enum(), std::invalid_argument) << each.text;
        }
    }
}

TEST(SerializableEnumTest, AnEmptyValueHasNoneAndAnUnsetTypeRefusesToRead) {
    SerializableEnum empty;
    EXPECT_FALSE(empty.HasValue());
    // The value now has a name but still no enum type, so there is nothing to look the name up in.
    empty.m_enumStringName = "Level_Reset";
    EXPECT_THROW(empty.Enum(), SerializableType::TypeUnsetException);
    try {
        SerializableType().Type();
    } catch (const SerializableType::TypeUnsetException& error) {
        EXPECT_STREQ(error.what(), "Cannot get the type of a SerializableType if the type is unset.");
    }
}

TEST(SerializableTypeTest, ANameThatNoLongerNamesATypeGivesNone) {
    SerializableType type(typeid(UpgradeSheet));
    EXPECT_TRUE(type.IsSet());
    EXPECT_EQ(type.Type(), std::type_index(typeid(UpgradeSheet)));
    // An unknown name gives no type, while an unset one throws; callers have to tell the two
    // apart.
    type.m_typeName = "RemovedSheet";
    EXPECT_EQ(type.Type(), std::nullopt);
}

TEST(InspectorAttributesTest, TypeListsComeFromTheRegisteredTypes) {
    const LimitToTypeList derived(LimitToTypeListOptions::SpecifiedAndDerived, {typeid(SheetRoot)});
    // The base comes first and the derived type second, as they were registered; Unrelated is left
    // out.
    EXPECT_EQ(derived.ValidTypes(), (std::vector<std::type_index>{typeid(SheetRoot), typeid(UpgradeSheet)}));
    const LimitToTypeList only(LimitToTypeListOptions::SpecifiedOnly, {typeid(Unrelated)});
    EXPECT_EQ(only.ValidTypes(), (std::vector<std::type_index>{typeid(Unrelated)}));
    const LimitToAttribute marked(typeid(Marker));
    EXPECT_EQ(marked.ValidTypes(),
              (std::vector<std::type_index>{typeid(SheetRoot), typeid(UpgradeSheet), typeid(UpgradeSheet)}));

    EXPECT_EQ(VisibleDependingOnAttribute("m_enabled").values, std::vector<std::string>{"true"});
    // The bounds lose their fractions toward zero: 1.9 becomes 1 and -2.7 becomes -2, where
    // rounding down would give -3.
    const MinMaxAttribute range(1.9f, -2.7f, 2);
    EXPECT_EQ(range.Min(), 1);
    EXPECT_EQ(range.Max(), -2);
    EXPECT_EQ(MinMaxRange::Create(0.5f, 2.0f).MaxValue(), 2.0f);
}

TEST(TranslationTableTest, ALaterDuplicateWinsAndAMissingKeyIsUntranslated) {
    TranslationTable table;
    table.m_translations = {{"Hello", "Ola"}, {"Bye", "Tchau"}, {"Hello", "Oi"}};
    // Builds the lookup from the list; "Oi" comes after "Ola" and replaces it.
    table.Initialise();
    EXPECT_EQ(table.Get("Hello"), "Oi");
    EXPECT_EQ(table.Get("Missing"), "UNTRANSLATED");
    table.Set("Hello", "Ola!");
    table.Set("New", "Novo");
    // Setting an existing key changes its first entry in the list and leaves the later duplicate
    // "Oi" alone, while a new key goes to the end. The lookup still answers with the newly set
    // text.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"Hello", "Bye", "Hello", "New"}));
    EXPECT_EQ(table.Translations(), (std::vector<std::string>{"Ola!", "Tchau", "Oi", "Novo"}));
    EXPECT_TRUE(table.HasKey("New"));
    EXPECT_EQ(table.Get("Hello"), "Ola!");
}

} // namespace
} // namespace Axle
