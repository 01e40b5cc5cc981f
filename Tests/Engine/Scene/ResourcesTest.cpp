/*
 * Checks how content files are found, read and checked. Write() lays out small files, and the
 * tests then load them as templates, documents or assets by name. A name that matches nothing
 * gives an empty result, while an ambiguous name or faulty content throws a SetupError whose
 * message says where the trouble lies. Loaded assets are shared, so many tests compare pointers to
 * show that the same one came back.
 */
#include "Engine/Scene/Private/ContentFiles.h"
#include "Tests/Engine/Scene/TemplateTestParts.h"

namespace Axle::TemplateTesting {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using ResourcesTest = ContentTest;

TEST_F(ResourcesTest, NamesFindFilesByPathOrAUniqueTail) {
    Write({{"Sample/Rooms/Attic.object.json", "{}"},
           {"Sample/Doors/Attic.object.json", "{}"},
           {"Sample/Rooms/Porch.object.json", "{}"},
           {"Tables/Prices.tsv", "a\t1\n"},
           {"Tables/Prices.json", R"({ "a": 1 })"}});

    EXPECT_EQ(Resources::LoadTemplate("Porch")->Name(), "Porch");
    // A tail and the full path lead to the same template, not to two copies.
    EXPECT_EQ(Resources::LoadTemplate("Rooms/Attic"), Resources::LoadTemplate("Sample/Rooms/Attic"));
    // Two files end in this name, and the loader refuses to pick one.
    EXPECT_THROW(Resources::LoadTemplate("Attic"), SetupError);
    EXPECT_FALSE(Resources::LoadTemplate("ooms/Attic")) << "a tail starts at a folder";
    EXPECT_FALSE(Resources::LoadTemplate("Cellar"));

    // The names come back without the extension, and the folder too may be given by its tail.
    EXPECT_THAT(Resources::List(".object.json", "Rooms"), ElementsAre("Sample/Rooms/Attic", "Sample/Rooms/Porch"));
    EXPECT_THAT(Resources::List(".object.json", "Sample"), testing::SizeIs(3));
    // Two files share this name; the extension asked for decides between them.
    EXPECT_EQ(Resources::ReadText("Prices", ".tsv"), "a\t1\n");
    EXPECT_EQ(Resources::LoadDocument("Prices")["a"], Value(1));
    EXPECT_TRUE(Resources::LoadDocument("Costs").IsNull());
}

TEST_F(ResourcesTest, ShippedContentNamesTheLayers) {
    // Nothing is written first, so this reads the layer names that ship with the content.
    EXPECT_EQ(Layers::Name(0), "Default");
    EXPECT_EQ(Layers::Find("Default"), 0);
    const std::optional<int> player = Layers::Find("Player Only");
    const std::optional<int> opponent = Layers::Find("Opponent Only");
    ASSERT_TRUE(player && opponent);
    EXPECT_NE(*player, *opponent);
    EXPECT_TRUE(Layers::Find("PlayerTruck") && Layers::Find("OpponentTruck") && Layers::Find("Ground Mesh"));
    // Unnamed layers read as "", but searching for "" must not return one of them.
    EXPECT_FALSE(Layers::Find(""));
    EXPECT_EQ(Layers::Name(31), "");
    EXPECT_EQ(Layers::Name(32), "");
    // Default is layer 0 and gives the bit 1 << 0 = 1; the unknown name adds nothing.
    EXPECT_EQ(LayerMask::Of({"Default", "Attic"}), LayerMask{1});
}

TEST_F(ResourcesTest, AssetRecordsExtendAndTakeParameters) {
    Write({{"Palettes/_Warm.asset.json", R"({
               "type": "Palette", "params": { "gloss": 0.5 }, "main": "#ff0000", "gloss": "$gloss",
               "layers": ["Default"]
           })"},
           {"Palettes/Ember.asset.json", R"({
               "type": "GlossyPalette", "extends": "_Warm", "params": { "gloss": 0.25 }, "shine": 2
           })"},
           {"Broken.asset.json", R"({ "type": "Palette", "gloss": -1 })"}});

    // Ember takes the colour from _Warm and passes its own 0.25 for the gloss parameter, in place
    // of 0.5. Its type replaces the base record's, which makes room for shine.
    const auto ember = Resources::Load<GlossyPalette>("Ember");
    ASSERT_TRUE(ember);
    EXPECT_EQ(ember->Name(), "Ember");
    EXPECT_EQ(ember->m_main, (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ember->m_gloss, 0.25f);
    EXPECT_EQ(ember->m_shine, 2.0f);
    // Two records went into this asset, but its loading hook runs once, on the finished object.
    EXPECT_EQ(ember->m_loadedCalls, 1);
    EXPECT_EQ(Resources::Load<Palette>("Palettes/Ember"), ember) << "loaded once for the World";
    EXPECT_FALSE(Resources::Load<RawAsset>("Ember")) << "a record of another class";
    EXPECT_FALSE(Resources::Load<Palette>("Ash"));

    try {
        Resources::Load<Palette>("Broken");
        ADD_FAILURE() << "a refused record loads";
    } catch (const SetupError& error) {
        EXPECT_STREQ(error.what(), "Broken.asset.json: the gloss is below 0");
    }
    // The record with the leading underscore is loaded as well, and the order is part of the
    // check.
    EXPECT_THAT(Resources::LoadAll<Palette>("Palettes"), ElementsAre(ember, Resources::Load<Palette>("_Warm")));
}

TEST_F(ResourcesTest, FieldsNameAssetsOrHoldThemInPlace) {
    Write({{"Warm.asset.json", R"({ "type": "Palette", "gloss": 1 })"},
           {"Notes.txt", "hello"},
           {"Named.object.json", R"({ "Spinner": { "palette": "Warm" } })"},
           {"InPlace.object.json", R"({ "Spinner": { "palette": { "type": "GlossyPalette", "shine": 3 } } })"},
           {"Typed.object.json", R"({ "Spinner": { "palette": { "gloss": 2 } } })"},
           {"Wrong.object.json", R"({ "Spinner": { "palette": "Notes" } })"},
           {"Foreign.object.json", R"({ "Spinner": { "palette": { "type": "RawAsset" } } })"}});

    // A string names a shared asset, so the field holds the same object that Load returns.
    EXPECT_EQ(Resources::LoadTemplate("Named")->Find<Spinner>()->m_palette, Resources::Load<Palette>("Warm"));
    const auto inPlace =
        std::dynamic_pointer_cast<GlossyPalette>(Resources::LoadTemplate("InPlace")->Find<Spinner>()->m_palette);
    ASSERT_TRUE(inPlace);
    EXPECT_EQ(inPlace->m_shine, 3.0f);
    // Without a "type", the object takes the field's own class.
    EXPECT_EQ(Resources::LoadTemplate("Typed")->Find<Spinner>()->m_palette->m_gloss, 2.0f);
    // A Notes file exists, but it is text, so for a palette field it counts as missing.
    EXPECT_EQ(FailureOf("Wrong"), "Wrong.object.json: Spinner/palette: there is no TemplateTesting.Palette \"Notes\"");
    EXPECT_EQ(FailureOf("Foreign"),
              "Foreign.object.json: Spinner/palette/type: RawAsset is no TemplateTesting.Palette");
}

TEST_F(ResourcesTest, RawFilesLoadAsBytesAndUnusedOnesUnload) {
    Write({{"Tables/Prices.tsv", "a\t1\n"}, {"Notes.txt", "hello"}});
    auto prices = Resources::Load<RawAsset>("Prices");
    ASSERT_TRUE(prices);
    EXPECT_EQ(prices->Text(), "a\t1\n");
    EXPECT_EQ(prices->Name(), "Prices");
    // Four bytes: the letter, the tab, the digit and the line end.
    EXPECT_EQ(prices->MemorySize(), 4u);
    EXPECT_EQ(Resources::Load<RawAsset>("Notes")->Text(), "hello");
    // Nobody holds Notes any more, yet it stays loaded until UnloadUnused is called.
    EXPECT_EQ(Resources::LoadedAssets().size(), 2u);

    Resources::UnloadUnused();
    EXPECT_THAT(Resources::LoadedAssets(), ElementsAre(prices));
    // Gives up the last reference held here, so the next unload can drop the asset.
    prices.reset();
    Resources::UnloadUnused();
    EXPECT_TRUE(Resources::LoadedAssets().empty());
}

TEST_F(ResourcesTest, FormatsOfTheirOwnReadFilesAndTheirItems) {
    Write({{"Skies.pal", "Dawn=0.25\nDusk=0.75\n"}});
    // The part after the colon picks one item of the file, and that item also gives the asset its
    // name.
    const auto dusk = Resources::Load<Palette>("Skies:Dusk");
    ASSERT_TRUE(dusk);
    EXPECT_EQ(dusk->m_gloss, 0.75f);
    EXPECT_EQ(dusk->Name(), "Dusk");
    EXPECT_EQ(Resources::Load<Palette>("Skies:Dusk"), dusk);
    EXPECT_EQ(Resources::Load<Palette>("Skies:Dawn")->m_gloss, 0.25f);
    EXPECT_FALSE(Resources::Load<RawAsset>("Skies:Dusk")) << "no format of that type reads the extension";
    try {
        Resources::Load<Palette>("Skies:Noon");
        ADD_FAILURE() << "a missing item loads";
    } catch (const SetupError& error) {
        EXPECT_STREQ(error.what(), "Skies.pal: no line for \"Noon\"");
    }
}

// A material and its shader often share a name, as here a palette record and a text file do.
TEST_F(ResourcesTest, ARecordLeavesItsNameToAFileOfAnotherKindAndMayNotNeedItself) {
    Write({{"Notes.asset.json", R"({ "type": "Palette", "gloss": 1 })"},
           {"Notes.txt", "hello"},
           {"Loop.asset.json", R"({ "type": "LinkedPalette", "next": "Loop" })"},
           {"Chain.asset.json", R"({ "type": "LinkedPalette", "next": "Notes" })"}});
    // The type asked for settles which file a shared name means: the text here, the record for
    // Palette.
    EXPECT_EQ(Resources::Load<RawAsset>("Notes")->Text(), "hello");
    EXPECT_EQ(Resources::Load<Palette>("Notes")->m_gloss, 1.0f);
    EXPECT_EQ(Resources::Load<RawAsset>("Notes")->Text(), "hello") << "also once the record is loaded";
    EXPECT_EQ(std::dynamic_pointer_cast<LinkedPalette>(Resources::Load<Palette>("Chain"))->m_next,
              Resources::Load<Palette>("Notes"));
    try {
        // Reading the record needs the record itself, so it must end in an error and not in
        // endless recursion.
        Resources::Load<Palette>("Loop");
        ADD_FAILURE() << "a record that names itself loads";
    } catch (const SetupError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("\"Loop\" needs itself to be read"));
    }
}

TEST_F(ResourcesTest, TheCheckReportsEachBrokenFileOnceAndSkipsPartialOnes) {
    // Has to come before Write, so that only the shipped files are checked.
    EXPECT_THAT(Resources::CheckAll(), testing::IsEmpty()) << "the shipped content";

    // Incomplete by itself: Grip exists in Good but not in Dangling. The error is reported for
    // this file, where the reference is written, and names the file that was being loaded.
    Write({{"_Base.object.json", R"({ "Spinner": { "target": "Grip" } })"},
           {"Good.object.json", R"({ "extends": "_Base", "children": { "Grip": {} } })"},
           {"Dangling.object.json", R"({ "extends": "_Base" })"},
           {"Misspelt.object.json", R"({ "Label": { "txet": "" } })"},
           {"Hall.scene.json", R"({ "children": { "Lamp": { "extends": "Lmap" } } })"},
           {"_Parts.set.json", R"({ "templates": { "Wheel": { "Spinner": { "speeed": 1 } } } })"},
           {"Cars.set.json", R"({ "include": ["_Parts"], "templates": { "Seat": {}, "Horn": { "Hoot": {} } } })"},
           {"Dull.asset.json", R"({ "type": "Palette", "glos": 1 })"}});

    // The list must match exactly, so Good and Dangling are not reported. The error in _Parts
    // comes up once, although Cars includes that file and has an error of its own.
    EXPECT_THAT(
        Resources::CheckAll(),
        UnorderedElementsAre("_Base.object.json: Spinner/target: there is no object \"Grip\" (loading Dangling)",
                             "Misspelt.object.json: Label/txet: no such field",
                             "Hall.scene.json: children/Lamp/extends: there is no template \"Lmap\"",
                             "_Parts.set.json: templates/Wheel/Spinner/speeed: no such field",
                             "Cars.set.json: templates/Horn/Hoot: there is no component class \"Hoot\"",
                             "Dull.asset.json: glos: no such field"));
}

} // namespace
} // namespace Axle::TemplateTesting
