/*
 * Checks two things that shape how a truck looks: a suspension rod that turns and stretches after
 * its axle, and the repainting of body colours. Both work on one small scene that is spawned
 * afresh for each test and has no rigid bodies, so the axle moves only when its transform is set.
 * The rod answers such a move in the next Step, which is why the tests change the scene, step and
 * then read transforms. Colours are read back straight after the call that changes them.
 */
#include "Code/Game/Physics/SuspensionRod.h"
#include "Code/Game/Physics/TruckCustomisation.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// A body with a rod over an axle that the test moves by hand, and three meshes: paint, trim and one bare.
constexpr std::string_view k_art = R"({
  "TruckCustomisation": {},
  "children": {
    "Body": {
      "MeshRenderer": { "materials": [ { "shader": "Lit", "colour": "#e84a3c", "floats": { "_Paint": 1 } } ] },
      "children": {
        "Axle": { "position": [1, -1, 0] },
        "Rod": { "position": [0.8, 0, 0], "rotation": [0, 0, 5], "SuspensionRodController": { "axle": "Axle" },
                 "children": { "Coil": { "position": [0.2, -1, 0], "SuspensionRodAnchor": {} }, "Note": {} } },
        "Loose": { "SuspensionRodController": {} }
      }
    },
    "Trim": { "MeshRenderer": { "materials": [ { "shader": "Lit", "colour": "#2b2d38" } ] } },
    "Bare": { "MeshRenderer": {} },
    "Fender": {
      "MeshRenderer": { "materials": [ { "shader": "Lit", "colour": "#3050e0", "floats": { "_Paint": 1 } } ] } }
  }
})";

class TruckArtTest : public WorldTest {
protected:
    void SetUp() override {
        truck = Spawn(std::string(k_art));
        rod = truck->FindChild("Body/Rod")->Find<SuspensionRodController>();
        axle = truck->FindChild("Body/Axle");
    }

    // A mesh without materials answers k_black before OwnMaterial is asked for, as it has no main
    // colour to read.
    Colour ColourOf(std::string_view child) const {
        Renderer& renderer = *truck->FindChild(child)->Find<MeshRenderer>();
        return renderer.SharedMaterials().empty() ? k_black : renderer.OwnMaterial()->MainColour();
    }

    Ref<SceneObject> truck;
    Ref<SuspensionRodController> rod;
    Ref<SceneObject> axle;
};

TEST_F(TruckArtTest, TheRodFollowsItsAnchorOnTheAxleAndTheCoilStretchesWithinLimits) {
    Step();
    EXPECT_FALSE(truck->FindChild("Body/Loose")->Find<SuspensionRodController>()->IsEnabled()) << "no axle";
    const Ref<SuspensionRodAnchor> anchor = rod->Anchor();
    ASSERT_TRUE(anchor) << "a child without an anchor does not hide the one that has it";
    EXPECT_TRUE(anchor->Owner().Parent().Get() == axle.Get()) << "it rides on the axle";
    const Quat authored = rod->GetTransform().LocalRotation();
    Step(3);
    EXPECT_NEAR(glm::dot(rod->GetTransform().LocalRotation(), authored), 1.0f, 1e-4f) << "a still axle, a still rod";
    EXPECT_NEAR(anchor->GetTransform().LocalScale().y, 1.0f, 1e-4f);

    // The axle drops from -1 to -1.3. The 0.3 is taken as a share of 0.8, so the scale becomes 1 +
    // 0.375 = 1.375.
    axle->GetTransform().SetLocalPosition({1.0f, -1.3f, 0.0f});
    Step();
    EXPECT_NEAR(anchor->GetTransform().LocalScale().y, 1.0f + 0.3f / 0.8f, 1e-3f) << "a dropped axle stretches it";
    // Seen from the rod, the anchor must still lie in the direction it was authored in, (0.2, -1).
    // Both vectors are normalised because the distance has changed; a dot product of 1 then means
    // the same direction.
    const Vec3 seen = rod->GetTransform().PointToLocal(anchor->GetTransform().Position());
    const Vec3 before = Vec3(0.2f, -1.0f, 0.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(seen), glm::normalize(before)), 1.0f, 1e-3f) << "and the rod turns after it";

    // The axle rises by 3 units, of which 0.5 count: 1 - 0.625 leaves a scale of 0.375. Without
    // the limit, 1 - 3 / 0.8 would be -2.75 and turn the coil inside out.
    axle->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    Step();
    EXPECT_NEAR(anchor->GetTransform().LocalScale().y, 1.0f - 0.5f / 0.8f, 1e-3f) << "half a unit at most";
}

TEST_F(TruckArtTest, PaintsOnlyThePaintAndPutsBackEachColourItSaw) {
    Step();
    TruckCustomisation& paint = *truck->Find<TruckCustomisation>();
    paint.ChangeColour(Colour::Parse("#20c040").value());
    EXPECT_EQ(ColourOf("Body"), Colour::Parse("#20c040").value());
    EXPECT_EQ(ColourOf("Fender"), Colour::Parse("#20c040").value());
    EXPECT_EQ(ColourOf("Trim"), Colour::Parse("#2b2d38").value()) << "trim is no paint";
    // Body and Fender start from different colours, so giving each the wrong saved colour would
    // show here.
    paint.ChangeToDefaultColour();
    EXPECT_EQ(ColourOf("Body"), Colour::Parse("#e84a3c").value());
    EXPECT_EQ(ColourOf("Fender"), Colour::Parse("#3050e0").value()) << "the bare mesh before it shifts nothing";
}

} // namespace
} // namespace Axle
