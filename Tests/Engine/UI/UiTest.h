#pragma once

#include "Engine/Scene/Application.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/WorldTest.h"

namespace Axle::UI {

/// A scene with a UI canvas laid out at 1920x1080 and shown on a screen of the chosen size.
class UiTest : public WorldTest {
protected:
    explicit UiTest(int width = 1920, int height = 1080) { Display::SetSize(width, height); }

    /// A canvas with a scaler and an event system around the given children (a JSON map of objects).
    Ref<SceneObject> SpawnCanvas(const std::string& children, const std::string& components = "") {
        return Spawn(R"({"Canvas": {}, "CanvasScaler": {"referenceResolution": [1920, 1080]}, )" + components + R"(
                         "EventSystem": {}, "StandaloneInputModule": {}, "children": )" +
                     children + "}");
    }

    static Rect RectOf(const Ref<SceneObject>& root, std::string_view path) {
        World::Use<UiSystem>().LayOutDirty();
        const Ref<SceneObject> found = root->FindChild(path);
        EXPECT_TRUE(found) << path;
        return found ? found->Find<RectTransform>()->CanvasRect() : Rect{};
    }

    static Vec2 ScreenCentre(const Ref<SceneObject>& root, std::string_view path) {
        World::Use<UiSystem>().LayOutDirty();
        return root->FindChild(path)->Find<RectTransform>()->ScreenRect().Centre();
    }
};

} // namespace Axle::UI
