/*
 * Uses the support sheet as a player would, by pad, keyboard and pointer, and checks that the game
 * underneath sees none of it. Input is fed as events and stepped through frames, while the probe's
 * update drives the desk and counts what leaks through. The tests compare the desk's current sheet
 * with the sheet object in the scene, since both must be there while it is open and gone once it
 * is closed. A sheet asked for through the desk needs frames before it can be found.
 */
#include "Platform/Sheets/SupportSheet.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// Stands for the game under the sheet: updates the desk each frame, as its facade does, and counts what it sees.
class SheetTestGameProbe : public Component {
public:
    int keys = 0;
    int clicks = 0;

protected:
    void OnUpdate() override {
        SupportDesk::Update();
        // The condition joins both checks before the choice, so a frame adds one at most. Of the
        // pad only South is counted.
        keys += k_input.WasAnyKeyPressed() || k_input.WasPressed(PadButton::South) ? 1 : 0;
        clicks += k_input.WasPressed(PointerButton::Left) ? 1 : 0;
    }
};
AXLE_REGISTER(SheetTestGameProbe, Component);

namespace {

class SupportSheetTest : public WorldTest {
protected:
    SupportSheetTest() {
        Display::SetSize(1920, 1080);
        SupportDesk::Install("app", "support.local", {});
        m_game = Make<SheetTestGameProbe>();
    }

    // One body serves keys and pad buttons: the type of the argument picks the Change overload
    // that builds the event. Press and release take a frame each.
    template <class Control>
    void Press(Control control) {
        FeedInput(Change(control, true));
        Step();
        FeedInput(Change(control, false));
        Step();
    }

    static InputEvent Change(Key key, bool down) { return InputEvents::KeyChange{key, down}; }
    static InputEvent Change(PadButton button, bool down) { return InputEvents::PadChange{button, down}; }

    // The sheet must be open and the path must exist, as neither is checked. Layout is brought up
    // to date first, so that the centre is where the control is now.
    void Click(std::string_view path) {
        World::Use<UI::UiSystem>().LayOutDirty();
        const Vec2 at = Sheet()->Owner().FindChild(path)->Find<UI::RectTransform>()->ScreenRect().Centre();
        FeedInput(InputEvents::PointerMove{at});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
        Step();
        FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
        Step(2);
    }

    // Gives an empty reference when no active root carries the sheet; a switched-off sheet counts
    // as closed.
    static Ref<SupportSheet> Sheet() {
        for (SceneObject* root : World::Roots()) {
            if (const Ref<SupportSheet> sheet = root->Find<SupportSheet>(); sheet && root->IsActive()) {
                return sheet;
            }
        }
        return {};
    }

    // Takes the first text found in each row, in the order of the rows, so the tests can check
    // order as well as wording.
    static std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        for (const Ref<SceneObject>& row : Sheet()->Owner().FindChild("Panel/Body/List")->Children()) {
            texts.push_back(row->FindInChildren<UI::Text>()->GetText());
        }
        return texts;
    }

    Ref<SheetTestGameProbe> m_game;
};

TEST_F(SupportSheetTest, TheFaqListsItsQuestionsOpensOneByPadAndClosesWithBack) {
    SupportDesk::ShowFaqs({});
    Step(2);
    ASSERT_TRUE(Sheet());
    EXPECT_THAT(ListTexts(), testing::ElementsAre("Where is my progress kept?", "Can I move to another device?",
                                                  "Why did my truck stop?", "Who is the other truck?",
                                                  "How do I add a friend?", "Credits"));
    EXPECT_THAT(Sheet()->Owner().FindChild("Panel/Note")->Find<UI::Text>()->GetText(),
                testing::HasSubstr("nothing you write here leaves this machine"));

    // The first question is selected when the sheet opens: one step down reaches the second, and
    // South opens it.
    Press(PadButton::Down);
    Press(PadButton::South);
    Step(2);
    ASSERT_TRUE(SupportDesk::CurrentSheet());
    EXPECT_EQ(SupportDesk::CurrentSheet()->title, "Can I move to another device?");
    ASSERT_TRUE(Sheet());
    // An opened question reuses the list, now with the answer as its single row.
    EXPECT_THAT(ListTexts(), testing::ElementsAre(testing::HasSubstr("Sign in to the game services")));

    // Back closes the sheet altogether, even though the question was opened from the list.
    Press(Key::Escape);
    Step(2);
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    EXPECT_FALSE(Sheet());
    EXPECT_EQ(m_game->keys, 0);

    Press(Key::Space); // once the sheet is gone, the game has its keys back
    EXPECT_EQ(m_game->keys, 1);
}

TEST_F(SupportSheetTest, TheConversationTakesATypedMessageByKeysAndTheGameSeesNoneOfThem) {
    SupportDesk::ShowConversation({});
    Step(2);
    ASSERT_TRUE(Sheet());

    Press(Key::Enter); // the field is selected first: submit starts editing
    FeedInput(InputEvents::TextTyped{"Stuck on a hill"});
    Step(2);
    // This second Enter ends the editing and leaves the text in the field; nothing is sent yet.
    Press(Key::Enter);
    EXPECT_EQ(Sheet()->Owner().FindChild("Panel/Body/Compose/Field")->Find<UI::InputField>()->GetText(),
              "Stuck on a hill");
    // Moves the selection from the field to the button beside it, which the next Enter presses to
    // send.
    Press(Key::Right);
    Press(Key::Enter);
    Step(2);
    // The player's message and the desk's reply: the frames stepped above were enough for the
    // answer to come.
    ASSERT_EQ(SupportDesk::Conversation().size(), 2U);
    EXPECT_EQ(SupportDesk::Conversation()[0].text, "Stuck on a hill");
    EXPECT_THAT(ListTexts(), testing::ElementsAre("player: Stuck on a hill", testing::StartsWith("support: ")));

    Press(PadButton::East);
    Step(2);
    EXPECT_FALSE(Sheet());
    EXPECT_EQ(m_game->keys, 0);
}

TEST_F(SupportSheetTest, TheCloseButtonClosesTheSheetAndTheGameSeesNoClick) {
    SupportDesk::ShowSingleFaq("fuel", {});
    Step(2);
    ASSERT_TRUE(Sheet());
    Click("Panel/Close");
    EXPECT_FALSE(SupportDesk::CurrentSheet());
    EXPECT_FALSE(Sheet());
    // The probe would count a left press in any frame, so 0 shows that the press on the button was
    // hidden.
    EXPECT_EQ(m_game->clicks, 0);
}

} // namespace
} // namespace Axle
