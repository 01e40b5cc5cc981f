/*
 * Checks that showing the panel fills its scroll content with one button per registered section,
 * and that hiding and showing it again reuses them. The test gives the panel its content, button
 * template and image by hand before the first toggle, then registers sections and records each
 * visibility change.
 */
#include "Code/Wexel/Debug/DebugPanelNew.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class DebugPanelNewTest : public WorldTest {};

TEST_F(DebugPanelNewTest, ShowingBuildsOneButtonPerSectionInOrderAndHidingKeepsThem) {
    const Ref<SceneObject> buttonTemplate = Spawn(R"({"children": {"Label": {"UI.Text": {}}}})");
    const Ref<SceneObject> content = Spawn("{}");
    const Ref<SceneObject> panelImage = Spawn(R"({"UI.Image": {}})");
    const Ref<DebugPanelNew> panel = WexelSingleton<DebugPanelNew>::Get();
    EXPECT_FALSE(panel->IsEnabled()) << "nothing shows it yet";
    panel->m_scrollContent = content;
    panel->m_buttonTemplate = buttonTemplate;
    panel->m_panel = panelImage->Find<UI::Image>();
    // Registered out of order on purpose: C goes first with 10, and A and B tie at 90, so their
    // names decide.
    DebugPanelNew::RegisterSection("B", 90, {});
    DebugPanelNew::RegisterSection("A", 90, {});
    DebugPanelNew::RegisterSection("C", 10, {});
    // Removing a name that was never registered must leave the other sections alone.
    DebugPanelNew::UnregisterSection("missing");

    std::vector<bool> heard;
    DebugPanelNew::VisibilityChanged->Add([&](bool visible) { heard.push_back(visible); });
    panel->Show(true);
    EXPECT_TRUE(heard.empty()) << "Show acts only while the panel is visible";
    panel->OnToggleMenu();
    ASSERT_TRUE(DebugPanelNew::IsOpen());
    ASSERT_EQ(content->ChildCount(), 3);
    EXPECT_EQ(content->Child(0)->Name(), "C");
    EXPECT_EQ(content->Child(1)->FindInChildren<UI::Text>()->GetText(), "A");
    EXPECT_TRUE(panelImage->IsActive());
    panel->OnToggleMenu();
    EXPECT_FALSE(panelImage->IsActive());
    panel->OnToggleMenu();
    EXPECT_EQ(content->ChildCount(), 3) << "built once";
    // The earlier call to Show left no entry; the three toggles account for all the values.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

} // namespace
} // namespace Axle
