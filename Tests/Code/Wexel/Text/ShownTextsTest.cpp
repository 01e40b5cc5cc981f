#include "Code/Wexel/Text/ShownTexts.h"

#include "Engine/Scene/Resources.h"
#include "Tests/Support/WorldTest.h"

#include <gmock/gmock.h>

namespace Axle {
namespace {

// Beside the shipped code's own: a key and a question that exist, and one of each that nothing provides.
const ShownTexts k_keys({"BUTTON_COLLECT", "NO_SUCH_TEXT_KEY"});
const ShownTexts k_questions({"121", "999"}, ShownTexts::Kind::SupportQuestion);

class ShownTextsTest : public WorldTest {};

TEST_F(ShownTextsTest, TheContentCheckNamesAShownKeyThatTheSheetsLackAndAQuestionThatTheFaqLacks) {
    using testing::EndsWith;
    EXPECT_THAT(Resources::CheckAll(),
                testing::UnorderedElementsAre(EndsWith("ShownTextsTest.cpp: no text for NO_SUCH_TEXT_KEY"),
                                              EndsWith("ShownTextsTest.cpp: no support question 999 in SupportFaq")));
}

} // namespace
} // namespace Axle
