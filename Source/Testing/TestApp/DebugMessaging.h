#pragma once

#include "Engine/Base/Console.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <deque>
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

/// A text box over the screens that a developer opens, closes and clears. It shows the newest lines of the engine's
/// log, where the test screens write what the services answered.
class DebugControl : public Component {
public:
    AXLE_FIELDS(debugPanel, debugText)
    AXLE_METHODS(OpenDebug, CloseDebug, ClearDebug)

    static constexpr std::size_t k_shownLines = 28;

    void OpenDebug();
    void CloseDebug();
    void ClearDebug();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLine(Console::Level level, std::string_view line);

    Ref<SceneObject> debugPanel;
    Ref<UI::Text> debugText;
    std::deque<std::string> m_lines;
};

} // namespace Axle::WexelPlatform::Testing
