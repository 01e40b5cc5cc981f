#pragma once

#include "Plugins/WexelCore/WexelSingleton.h"

#include <string>

namespace Axle::UI {
class Text;
}

namespace Axle::WexelPlatform::Testing {

/// The result line under the test screens: what the last check found, in the colour of its outcome.
class DebugMessaging : public WexelSingleton<DebugMessaging> {
public:
    enum class TestResult { Pass = 0, RequiresAction = 1, Fail = 2 };

    AXLE_FIELDS(m_debugText)

    /// "Result: <color=green>Pass</color>" and the message, in orange for RequiresAction and red for Fail. Nothing
    /// happens while no result line exists.
    static void Log(const std::string& message, TestResult result);
    static void LogPass(const std::string& message) { Log(message, TestResult::Pass); }
    static void LogExternal(const std::string& message) { Log(message, TestResult::RequiresAction); }
    static void LogFail(const std::string& message) { Log(message, TestResult::Fail); }
    static std::string ResultLine(const std::string& message, TestResult result);

protected:
    void OnCreate() override;

private:
    Ref<UI::Text> m_debugText;
};

/// A text box over the screens that a developer opens, closes and clears.
class DebugControl : public Component {
public:
    AXLE_FIELDS(debugPanel, debugText)
    AXLE_METHODS(OpenDebug, CloseDebug, ClearDebug)

    void OpenDebug();
    void CloseDebug();
    void ClearDebug();

private:
    Ref<SceneObject> debugPanel;
    Ref<UI::Text> debugText;
};

} // namespace Axle::WexelPlatform::Testing
