/*
 * Checks that debug components add their sections to the shared panel and take them away when
 * destroyed, except for the consent section, which outlives its object. A second test follows a
 * chosen test user into the preferences and out again. The panel is reached through its singleton,
 * so the tests read the same list that the components fill.
 */
#include "Code/Game/Debug/GameDebugSections.h"

#include "Code/Game/Debug/ConsentDebugMenu.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/SceneObject.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

class GameDebugSectionsTest : public WorldTest {
protected:
    // Name and priority are joined into one string in the panel's own order, so a single
    // comparison covers content, priority and sorting.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const DebugPanel::DebugSection& section : DebugPanel::Get()->Sections()) {
            names.push_back(section.sName + " " + std::to_string(section.priority));
        }
        return names;
    }
};

TEST_F(GameDebugSectionsTest, TheSectionsComeWithTheirComponentsAndTheConsentOneStays) {
    DebugPanel::Get();
    const Ref<SceneObject> debug = Spawn(R"({"DebugSaveGame": {}, "DebugSwitchLanguage": {},
        "DebugSwitchUser": {"users": [{"userName": "Ada", "accessCode": "code-a"}]}, "ConsentDebugMenu": {}})");
    Step();
    // The three sections at 90 stand in alphabetical order, not in the order the JSON gives them,
    // and 99 comes last.
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"FB Test User 90", "Language 90", "Save Game 90", "ConsentManager 99"}));
    debug->DestroyNow();
    // No frame is stepped after DestroyNow, so the sections must leave during the destruction
    // itself.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"ConsentManager 99"}));
}

TEST_F(GameDebugSectionsTest, ATestUserIsRememberedByNameAndClearedAgain) {
    const Ref<DebugSwitchUser> users = Spawn(R"({"DebugSwitchUser": {"users": [{"userName": "Ada", "accessCode":
        "code-a"}]}})")
                                           ->Find<DebugSwitchUser>();
    users->SwitchTo(users->m_users.at(0));
    EXPECT_EQ(Preferences::GetString(DebugSwitchUser::k_userNameKey), "Ada");
    EXPECT_EQ(users->CurrentAccessCode(), "code-a");
    EXPECT_FALSE(Preferences::HasKey("FbTestUserCode")) << "the access code is never written in the clear";
    users->Clear();
    EXPECT_EQ(Preferences::GetString(DebugSwitchUser::k_userNameKey), "");
    EXPECT_EQ(users->CurrentAccessCode(), "");
}

} // namespace
} // namespace Axle
