#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <string>
#include <vector>

namespace Axle::WexelPlatform::Testing {

/// Marks the root of a test screen's template; its name labels the screen's menu button.
class TestAppScreen : public Component {
public:
    AXLE_FIELDS(m_testScreenName)

    const std::string& GetScreenName() const { return m_testScreenName; }

    std::string m_testScreenName;
};

/// The test screens: every template under "TestApp/Screens" that carries a TestAppScreen, sorted by object name.
/// The list is rebuilt whenever a register is created.
class TestAppScreenRegister : public Component {
public:
    static constexpr std::string_view k_screenFolder = "TestApp/Screens";

    /// The screen templates; they live as long as the World.
    static const std::vector<Ref<SceneObject>>& Screens() { return *s_screens; }
    /// Empties the list, then loads and sorts the screens.
    static void RegisterScreens();

protected:
    void OnCreate() override { RegisterScreens(); }

private:
    inline static WorldLocal<std::vector<Ref<SceneObject>>> s_screens{};
};

} // namespace Axle::WexelPlatform::Testing
