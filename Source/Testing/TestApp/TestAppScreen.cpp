/*
 * Fills the list of screen templates that the main menu reads. RegisterScreens lists the files of
 * the screen folder, skips the partial ones, loads the rest and sorts them.
 */
#include "Testing/TestApp/TestAppScreen.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Axle::WexelPlatform::Testing {

AXLE_REGISTER(TestAppScreen, Component);
AXLE_REGISTER(TestAppScreenRegister, Component);

namespace {

/// A template whose name begins with "_" is only a base for others.
bool IsPartial(std::string_view name) {
    // Only the part after the last slash counts: "Screens/_Base" is partial, "_Old/Ads" is not.
    const std::size_t slash = name.rfind('/');
    return name.substr(slash == std::string_view::npos ? 0 : slash + 1).starts_with('_');
}

} // namespace

void TestAppScreenRegister::RegisterScreens() {
    Console::Log("TestAppScreenRegister: Registering Screens Started");
    std::vector<Ref<SceneObject>>& screens = *s_screens;
    // Emptied first, so a second register in the same World does not double the entries.
    screens.clear();
    for (const std::string& name : Resources::List(".object.json", k_screenFolder)) {
        if (IsPartial(name)) {
            continue;
        }
        // A template that fails to load or has no TestAppScreen is left out without a message.
        if (const Ref<SceneObject> screen = Resources::LoadTemplate(name); screen && screen->Find<TestAppScreen>()) {
            screens.push_back(screen);
        }
    }
    // Sorts by object name, not by the button label; equal names keep the order in which they were
    // listed.
    std::ranges::stable_sort(screens, {}, [](const Ref<SceneObject>& screen) { return screen->Name(); });
    Console::Log("TestAppScreenRegister: Registered " + std::to_string(screens.size()) + " test screens");
}

} // namespace Axle::WexelPlatform::Testing
