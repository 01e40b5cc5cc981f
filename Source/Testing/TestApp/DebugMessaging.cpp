/*
 * Two on-screen outputs for the test application, independent of each other. DebugMessaging
 * replaces a single coloured result line through its singleton. DebugControl subscribes to the
 * console from creation to destruction and rebuilds its text box from a short queue at each line.
 */
#include "Testing/TestApp/DebugMessaging.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

namespace Axle::WexelPlatform::Testing {

AXLE_REGISTER(DebugMessaging, Component);
AXLE_REGISTER(DebugControl, Component);

namespace {

std::string_view ColourOf(DebugMessaging::TestResult result) {
    switch (result) {
    case DebugMessaging::TestResult::Pass: return "green";
    case DebugMessaging::TestResult::RequiresAction: return "orange";
    // Fail leaves the switch and shares the final return, so a value outside the enum is red as
    // well.
    case DebugMessaging::TestResult::Fail: break;
    }
    return "red";
}

} // namespace

void DebugMessaging::OnCreate() {
    SetInstance();
}

std::string DebugMessaging::ResultLine(const std::string& message, TestResult result) {
    // No separator follows the closing tag, so a message needs its own leading space or
    // punctuation.
    return "Result: <color=" + std::string(ColourOf(result)) + ">" + EnumName(result) + "</color>" + message;
}

void DebugMessaging::Log(const std::string& message, TestResult result) {
    if (!Exists()) {
        return;
    }
    if (const Ref<UI::Text> text = Get()->m_debugText) {
        text->SetText(ResultLine(message, result));
    }
}

void DebugControl::OpenDebug() {
    if (debugPanel) {
        debugPanel->SetActive(true);
    }
}

void DebugControl::CloseDebug() {
    if (debugPanel) {
        debugPanel->SetActive(false);
    }
}

void DebugControl::ClearDebug() {
    m_lines.clear();
    if (debugText) {
        debugText->SetText("");
    }
}

void DebugControl::OnCreate() {
    Console::LineWritten().Add(this, &DebugControl::OnLine);
}

void DebugControl::OnDestroy() {
    // Must match the Add in OnCreate; otherwise the console would go on calling a destroyed
    // component.
    Console::LineWritten().RemoveAll(this);
}

void DebugControl::OnLine(Console::Level /*level*/, std::string_view line) {
    m_lines.emplace_back(Console::StripMarkup(line));
    // With 28 lines kept, the 29th drops the oldest. Lines are also collected while the panel is
    // closed or no text box is assigned.
    while (m_lines.size() > k_shownLines) {
        m_lines.pop_front();
    }
    if (debugText) {
        std::string shown;
        for (const std::string& kept : m_lines) {
            shown += kept + "\n";
        }
        debugText->SetText(shown);
    }
}

} // namespace Axle::WexelPlatform::Testing
