/*
 * Checks that an open sheet keeps key presses from the game, and that the game gets them back when
 * the sheet is closed by its own button instead of by the input module. The sheet is spawned from
 * scene text, with the input module and the closer on its root and a button below. The probe
 * stands outside the sheet and counts what gets through.
 */
#include "Platform/Sheets/SheetInput.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// A sheet's own answer to its button: it closes the sheet, as the age screen does once an age is picked.
class SheetCloser : public Component {
public:
    // Makes Close known by name, which is how the button's onClick text in the scene reaches it.
    AXLE_METHODS(Close)
    void Close() { Owner().SetActive(false); }
};
AXLE_REGISTER(SheetCloser, Component);

/// Stands for the game under the sheet and counts the keys it is given.
class SheetInputGameProbe : public Component {
public:
    int keys = 0;

protected:
    void OnUpdate() override { keys += k_input.WasPressed(Key::Enter) ? 1 : 0; }
};
AXLE_REGISTER(SheetInputGameProbe, Component);

namespace {

class SheetInputTest : public WorldTest {
protected:
    SheetInputTest() { Display::SetSize(1920, 1080); }

    // The release gets its own frame, so the next call is a new press and not a key still held.
    void PressEnter() {
        FeedInput(InputEvents::KeyChange{Key::Enter, true});
        Step();
        FeedInput(InputEvents::KeyChange{Key::Enter, false});
        Step();
    }
};

TEST_F(SheetInputTest, ASheetClosedByItsOwnButtonGivesTheKeysBackToTheGame) {
    const Ref<SheetInputGameProbe> game = Make<SheetInputGameProbe>();
    const Ref<SceneObject> sheet = Spawn(R"({
        "Canvas": {}, "CanvasScaler": {"referenceResolution": [1920, 1080]}, "EventSystem": {},
        "SheetInputModule": {}, "SheetCloser": {},
        "children": {"Answer": {"RectTransform": {"sizeDelta": [400, 200]}, "Image": {},
                                "Button": {"onClick": "Close"}}}
    })");
    // Gives the sheet a frame to come up before the first key is pressed.
    Step();
    PressEnter();
    ASSERT_EQ(game->keys, 0) << "the open sheet hides the keys from the game";

    // ScreenRect is only right after layout, and the click below aims at its centre.
    World::Use<UI::UiSystem>().LayOutDirty();
    const Vec2 at = sheet->FindChild("Answer")->Find<UI::RectTransform>()->ScreenRect().Centre();
    FeedInput(InputEvents::PointerMove{at});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    Step();
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    Step(2);
    ASSERT_FALSE(sheet->IsActive());

    // The sheet is inactive but not destroyed, so the keys must come back on deactivation alone.
    PressEnter();
    EXPECT_EQ(game->keys, 1);
}

} // namespace
} // namespace Axle
