/*
 * Checks where the UI layout puts rectangles: anchors and pivots, the canvas scaler, the layout
 * groups, and when a canvas is laid out again. Most tests spawn a canvas from JSON and compare
 * rectangles in canvas units, with the origin at the bottom left and y upwards on a 1920x1080
 * reference. RectOf runs any pending layout before it reads, while tests that read screen
 * rectangles or nodes directly call LayOutDirty first.
 */
#include "Engine/UI/Layout.h"

#include "Engine/UI/EventSystem.h"
#include "Tests/Engine/UI/UiTest.h"

namespace Axle::UI {
namespace {

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceRectanglesInTheParent) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Corner": {"RectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "anchoredPosition": [-16, -8], "sizeDelta": [200, 100]}},
        "Band": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                    "sizeDelta": [-64, 80]},
                 "children": {"Inside": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                                            "sizeDelta": [0, 0]}}}}
    })");
    // Corner's pivot is its top right, set (-16, -8) from the canvas corner at (1904, 1072);
    // taking off 200x100 gives (1704, 972). Band stretches over 1920 and its negative sizeDelta
    // takes 64 off, which leaves 1856 centred from x = 32. Inside covers half of that, 928.
    EXPECT_EQ(RectOf(root, "Corner"), (Rect{1704, 972, 200, 100}));
    EXPECT_EQ(RectOf(root, "Band"), (Rect{32, 0, 1856, 80}));
    EXPECT_EQ(RectOf(root, "Band/Inside"), (Rect{32, 0, 928, 80}));
    // The scene sees each object at its pivot, in canvas units.
    EXPECT_EQ(root->FindChild("Band/Inside")->GetTransform().Position(), Vec3(32 + 464, 40, 0));
    EXPECT_EQ(root->FindChild("Corner")->GetTransform().Position(), Vec3(1904, 1072, 0));
}

// A screen in pixels and the factor expected for the 1920x1080 reference.
struct ScreenCase {
    int width;
    int height;
    float scale;
};

class ScalerTest : public UiTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // The screen takes its size here, before the test's body spawns the canvas that scales to it.
    ScalerTest() : UiTest(GetParam().width, GetParam().height) {}
};

TEST_P(ScalerTest, TheReferenceLayoutScalesToTheScreenAndKeepsItsCorners) {
    const Ref<SceneObject> root = SpawnCanvas(R"({"TopRight": {"RectTransform": {"anchorMin": [1, 1],
        "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]}}})");
    EXPECT_NEAR(root->Find<Canvas>()->ScaleFactor(), GetParam().scale, 1e-3f);
    // The screen rectangle is read straight from the component, so the pending layout has to run
    // first.
    World::Use<UiSystem>().LayOutDirty();
    const Rect screen = root->FindChild("TopRight")->Find<RectTransform>()->ScreenRect();
    EXPECT_NEAR(screen.x + screen.width, static_cast<float>(GetParam().width), 0.01f);
    EXPECT_NEAR(screen.y + screen.height, static_cast<float>(GetParam().height), 0.01f);
    EXPECT_NEAR(screen.width, 100.0f * GetParam().scale, 0.01f);
}

TEST_F(LayoutTest, AnExpandingScalerKeepsTheWholeReferenceAreaOnEveryScreen) {
    const Ref<SceneObject> root = Spawn(R"({"Canvas": {}, "CanvasScaler": {"screenMatchMode": "Expand"}})");
    const Ref<CanvasScaler> scaler = root->Find<CanvasScaler>();
    // Expand takes the smaller of the two ratios, so that nothing of the reference is cut off.
    // Here the width gives 0.533 and the height 0.711; on 2560x1080 the width gives 1.333 and the
    // height 1, so the height decides.
    EXPECT_FLOAT_EQ(scaler->ScaleFor({1024, 768}), 1024.0f / 1920.0f);
    EXPECT_FLOAT_EQ(scaler->ScaleFor({2560, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(scaler->ScaleFor({3840, 2160}), 2.0f);
}

// Where the aspect differs, the expected scale is the geometric mean of the width and height
// ratios: 1024x768 gives sqrt(0.5333 * 0.7111) = 0.6159, and 2560x1080 gives sqrt(1.3333 * 1) =
// 1.1547.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         testing::Values(ScreenCase{1920, 1080, 1.0f}, ScreenCase{1280, 720, 2.0f / 3.0f},
                                         ScreenCase{3840, 2160, 2.0f}, ScreenCase{1024, 768, 0.6159f},
                                         ScreenCase{2560, 1080, 1.1547f}));

TEST_F(LayoutTest, AVerticalGroupStacksChildrenAndAFitterWrapsThem) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "List": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 0]},
                 "VerticalLayoutGroup": {"padding": {"left": 8, "top": 16, "right": 8, "bottom": 16}, "spacing": 8,
                                         "expandChildWidth": true},
                 "ContentSizeFitter": {"horizontalFit": "Unconstrained", "verticalFit": "PreferredSize"},
                 "children": {
                     "A": {"RectTransform": {"sizeDelta": [100, 40]}},
                     "B": {"RectTransform": {"sizeDelta": [100, 60]}},
                     "Hidden": {"active": false, "RectTransform": {"sizeDelta": [100, 500]}},
                     "C": {"RectTransform": {"sizeDelta": [100, 40]}, "LayoutElement": {"preferredHeight": 24}}}}
    })");
    // The height is 16 + 40 + 8 + 60 + 8 + 24 + 16 = 172. The inactive child takes neither room
    // nor spacing, and C counts with its preferred 24 instead of its 40. The children are 300 - 8
    // - 8 = 284 wide.
    EXPECT_EQ(RectOf(root, "List"), (Rect{0, 1080 - 172, 300, 172}));
    EXPECT_EQ(RectOf(root, "List/A"), (Rect{8, 1080 - 56, 284, 40}));
    EXPECT_EQ(RectOf(root, "List/B"), (Rect{8, 1080 - 124, 284, 60}));
    EXPECT_EQ(RectOf(root, "List/C"), (Rect{8, 1080 - 172 + 16, 284, 24}));
    // Children that a group places report where they are through their own numbers, as a carousel reads them.
    const Ref<RectTransform> b = root->FindChild("List/B")->Find<RectTransform>();
    // B's centre, measured from the list's top left corner: 8 + 284 / 2 = 150 across, and 16 + 40
    // + 8 + 60 / 2 = 94 down, negative because y points up.
    EXPECT_EQ(b->AnchoredPosition(), Vec2(150.0f, -94.0f));
}

TEST_F(LayoutTest, AHorizontalGroupSharesSpareRoomByFlexibleWidth) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Row": {"RectTransform": {"sizeDelta": [400, 50]}, "HorizontalLayoutGroup": {"spacing": 10},
                "children": {
                    "Fixed": {"RectTransform": {"sizeDelta": [100, 50]}},
                    "Grows": {"RectTransform": {"sizeDelta": [50, 50]}, "LayoutElement": {"flexibleWidth": 1}}}}
    })");
    EXPECT_EQ(RectOf(root, "Row/Fixed").width, 100.0f);
    // Of 400, Fixed takes 100, the spacing 10 and Grows its own 50. The 240 left over goes to the
    // only flexible child, which makes 290.
    EXPECT_EQ(RectOf(root, "Row/Grows").width, 290.0f);
    EXPECT_EQ(RectOf(root, "Row/Grows").x, RectOf(root, "Row").x + 110.0f);
}

TEST_F(LayoutTest, AGridFillsRowsFromTheTopLeft) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Grid": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [250, 300]},
                 "GridLayoutGroup": {"cellSize": [100, 50], "cellSpacing": [10, 5]},
                 "children": {"A": {"RectTransform": {}}, "B": {"RectTransform": {}}, "C": {"RectTransform": {}}}}
    })");
    // Two cells and a gap take 210 of the 250, and a third would need 320, so C starts the second
    // row at 1080 - 50 - 5 - 50 = 975.
    EXPECT_EQ(RectOf(root, "Grid/A"), (Rect{0, 1030, 100, 50}));
    EXPECT_EQ(RectOf(root, "Grid/B"), (Rect{110, 1030, 100, 50}));
    EXPECT_EQ(RectOf(root, "Grid/C"), (Rect{0, 975, 100, 50}));
}

TEST_F(LayoutTest, AnUnchangedCanvasIsNotLaidOutAgain) {
    const Ref<SceneObject> root = SpawnCanvas(R"({"Box": {"RectTransform": {}, "Image": {}}})");
    // Lets the layouts that follow spawning finish, so that the count taken next is a steady base.
    Step(3);
    const Ref<Canvas> canvas = root->Find<Canvas>();
    const int settled = canvas->LayoutCount();
    Step(10);
    EXPECT_EQ(canvas->LayoutCount(), settled);
    root->FindChild("Box")->Find<RectTransform>()->SetSizeDelta({300, 40});
    Step(3);
    // One more layout, not three: the change marks the canvas once and the later steps find it
    // settled.
    EXPECT_EQ(canvas->LayoutCount(), settled + 1);
    EXPECT_EQ(RectOf(root, "Box").width, 300.0f);
    Display::SetSize(1280, 720);
    Step();
    // A new screen size also calls for a layout, though no object changed.
    EXPECT_EQ(canvas->LayoutCount(), settled + 2);
}

TEST_F(LayoutTest, AGroupFadesAndBlocksItsSubtree) {
    const Ref<SceneObject> root = SpawnCanvas(R"({
        "Panel": {"RectTransform": {"sizeDelta": [400, 400]}, "CanvasGroup": {"alpha": 0.5},
                  "children": {"Faded": {"RectTransform": {}, "CanvasGroup": {"alpha": 0.5, "blocksRaycasts": false},
                                         "Image": {}}}}
    })");
    World::Use<UiSystem>().LayOutDirty();
    const auto nodes = root->Find<Canvas>()->Nodes();
    const auto faded = std::ranges::find_if(nodes, [](const UiNode& n) { return n.object->Name() == "Faded"; });
    // The node is dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(faded, nodes.end());
    // Alpha multiplies down the tree: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(faded->alpha, 0.25f);
    EXPECT_FALSE(faded->blocksRaycasts);
    // The point is the centre of the screen, where the image stands; its group lets the ray
    // through, and Panel has no graphic of its own to stop it.
    EXPECT_FALSE(EventSystem::Raycast({960, 540}));
}

} // namespace
} // namespace Axle::UI
