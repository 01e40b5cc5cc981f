/*
 * Checks that on-screen cursors can press UI buttons as a mouse would, with the space key as the
 * click. SpawnMenu builds a canvas with one centred button and counts its clicks; tests then add a
 * cursor, feed input and step frames. Input is fed first and takes effect in a later Step, so
 * results are read after stepping.
 */
#include "Code/Game/CursorInputModule.h"

#include "Code/Game/Cursor.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class CursorInputModuleTest : public WorldTest {
protected:
    /// A canvas whose event system points with cursors only, and a button in the middle of the screen.
    void SpawnMenu() {
        menu = Spawn(R"({
            "Canvas": {}, "EventSystem": {}, "CursorInputModule": {},
            "children": {
                "Go": { "RectTransform": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100] },
                        "Image": {}, "Button": {} }
            }})");
        module = menu->Find<CursorInputModule>();
        button = menu->FindInChildren<UI::Button>();
        button->Clicked().Add([this] { ++clicks; });
    }
    // Press and release are both queued before the next frame, so the press has to be noticed even
    // though the key is already up again.
    static void Jump() {
        FeedInput(InputEvents::KeyChange{Key::Space, true});
        FeedInput(InputEvents::KeyChange{Key::Space, false});
    }

    Ref<SceneObject> menu;
    Ref<CursorInputModule> module;
    Ref<UI::Button> button;
    int clicks = 0;
};

TEST_F(CursorInputModuleTest, ACursorIsMadeFromTheShippedTemplateOnTheFirstCanvas) {
    SpawnMenu();
    const Ref<Cursor> cursor = module->AddCursor();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->Name(), "Debug Cursor");
    EXPECT_EQ(cursor->Owner().Parent().Get(), menu.Get());
    // Putting the cursor under the canvas must not leave it with a scale other than 1.
    EXPECT_EQ(cursor->GetTransform().LocalScale(), Vec3(1.0f));
    EXPECT_EQ(module->Cursors().size(), 1u);
}

TEST_F(CursorInputModuleTest, WithoutAnEventSystemNoCursorIsMade) {
    const Ref<CursorInputModule> alone = Make<CursorInputModule>();
    EXPECT_FALSE(alone->AddCursor());
    EXPECT_TRUE(alone->Cursors().empty());
}

TEST_F(CursorInputModuleTest, JumpOverAButtonSubmitsAndSelectsItAndOverNothingClearsTheSelection) {
    SpawnMenu();
    const Ref<Cursor> cursor = module->AddCursor();
    Step(2);
    Jump();
    Step(2);
    EXPECT_EQ(clicks, 1);
    const Ref<UI::EventSystem> events = menu->Find<UI::EventSystem>();
    EXPECT_EQ(events->Selected().Get(), &button->Owner());
    const CursorInputModule::PointerRecord* pointer = module->Pointer(0);
    ASSERT_NE(pointer, nullptr);
    // The object that was hit is remembered after the press itself has been cleared.
    EXPECT_EQ(pointer->pressRaycast.Get(), &button->Owner());
    EXPECT_FALSE(pointer->rawPointerPress) << "a press lasts one frame";

    // The button reaches 100 units sideways and 50 up from the centre, so this offset is well
    // clear of it.
    cursor->Owner().Find<UI::RectTransform>()->SetAnchoredPosition({500.0f, 400.0f});
    Step(2);
    Jump();
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->Selected());
    EXPECT_FALSE(module->Pointer(0)->pointerPress);
}

TEST_F(CursorInputModuleTest, TheStickMovesACursorOneUnitAFrame) {
    SpawnMenu();
    const Ref<Cursor> cursor = module->AddCursor();
    // The stick position is fed once and holds for the five frames. The range of 3 to 5 leaves
    // room for frames in which the cursor does not move yet.
    FeedInput(InputEvents::StickMove{{1.0f, 0.0f}});
    Step(5);
    const float x = cursor->Owner().Find<UI::RectTransform>()->AnchoredPosition().x;
    EXPECT_GE(x, 3.0f);
    EXPECT_LE(x, 5.0f);
}

TEST_F(CursorInputModuleTest, ItsCursorsGoWithIt) {
    SpawnMenu();
    const Ref<Cursor> first = module->AddCursor();
    const Ref<Cursor> second = module->AddCursor();
    // The references turn false once their cursors are destroyed; the frame that follows gives
    // delayed destruction time to happen.
    module->DestroyNow();
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

} // namespace
} // namespace Axle
