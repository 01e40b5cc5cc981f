/*
 * Runs the content check over the shipped content, then again with two provided sign objects, and
 * compares the exact lines it reports. The shipped content is expected to be free of reports, so
 * what the second run finds comes from the signs alone.
 */
#include "Tests/Support/WorldTest.h"

namespace Axle::UI {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GlyphCheckTest : public WorldTest {};

TEST_F(GlyphCheckTest, TheContentCheckNamesEachTextWithACharacterNoFontHasOnceAndEachPictureWithoutATexture) {
    EXPECT_THAT(Resources::CheckAll(), IsEmpty()) << "the shipped content";

    // The partial's text is reported through the template that extends it, and a hidden text counts.
    const std::string unknown = "a\U0010FFFDb\U0010FFFD\U000E0001";
    Resources::Provide("Signs/_Plate.object.json",
                       R"({ "children": { "Caption": { "Text": { "text": ")" + unknown + R"(" } } } })");
    // Plate gets Caption from the partial; an unknown icon name, as in Note, is reported as
    // U+FFFD.
    Resources::Provide("Signs/Plate.object.json", R"({
        "extends": "_Plate",
        "children": {
            "Hidden": { "active": false, "children": { "Note": { "Text": { "text": "<icon=no-such-icon>" } } } },
            "Fine": { "Text": { "text": "Garage ガレージ <icon=trophy> 12 <image=SampleCoin>" } },
            "Lost": { "Text": { "text": "<image=NoSuchPicture> 5" } }
        }
    })");

    // ElementsAre fixes order and number: Fine and the partial itself add no line, and U+10FFFD is
    // named once though the text holds it twice.
    EXPECT_THAT(Resources::CheckAll(),
                ElementsAre("Signs/Plate.object.json: Plate/Caption: no font has U+10FFFD U+E0001",
                            "Signs/Plate.object.json: Plate/Hidden/Note: no font has U+FFFD",
                            "Signs/Plate.object.json: Plate/Lost: no texture \"NoSuchPicture\" for its picture"));
}

} // namespace
} // namespace Axle::UI
