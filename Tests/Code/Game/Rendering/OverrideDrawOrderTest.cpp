/*
 * Checks that an authored draw order reaches the mesh renderer once, at spawn, and that a later
 * change made by code outlives switching the object off and on.
 */
#include "Code/Game/Rendering/OverrideDrawOrder.h"

#include "Engine/Render/Renderer.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using OverrideDrawOrderTest = WorldTest;

TEST_F(OverrideDrawOrderTest, TheMeshRendererTakesTheAuthoredOrderOnce) {
    const Ref<SceneObject> sign = Spawn(R"({"MeshRenderer": {}, "OverrideDrawOrder": {"drawOrder": 7}})");
    const Ref<MeshRenderer> renderer = sign->Find<MeshRenderer>();
    EXPECT_EQ(renderer->SortingOrder(), 7);

    // The 2 has to survive the toggle; an override applied again on activation would bring the 7
    // back.
    renderer->SetSortingOrder(2);
    sign->SetActive(false);
    sign->SetActive(true);
    EXPECT_EQ(renderer->SortingOrder(), 2);

    EXPECT_TRUE(Spawn(R"({"OverrideDrawOrder": {"drawOrder": 3}})")) << "an object without a renderer is left alone";
}

} // namespace
} // namespace Axle
