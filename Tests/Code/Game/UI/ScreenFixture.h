#pragma once

#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Tests/Support/WorldTest.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Axle {

/// Writes down what the screen protocol tells it, as "refresh", "willIn", "in", "willOut", "out", "focus",
/// "unfocus".
class RecordingElement : public UIElement {
public:
    AXLE_FIELDS()
    void OnRefreshContent(const std::any& parameter) override {
        UIElement::OnRefreshContent(parameter);
        calls.push_back("refresh");
        lastParameter = parameter;
    }
    void OnWillTransitionIn() override {
        UIElement::OnWillTransitionIn();
        calls.push_back("willIn");
    }
    void OnHasTransitionedIn() override {
        UIElement::OnHasTransitionedIn();
        calls.push_back("in");
    }
    void OnWillTransitionOut() override {
        UIElement::OnWillTransitionOut();
        calls.push_back("willOut");
    }
    void OnHasTransitionedOut() override {
        UIElement::OnHasTransitionedOut();
        calls.push_back("out");
    }
    void OnFocus(FocusMethod) override { calls.push_back("focus"); }
    void OnUnFocus(FocusMethod) override { calls.push_back("unfocus"); }

    std::vector<std::string> calls;
    std::any lastParameter;
};

/// A scene with a screen manager whose collection lists the given in-memory templates, loaded and ready.
class ScreenTest : public WorldTest {
protected:
    /// Each pair is a template name and its JSON; an empty JSON takes the game's own template of that name.
    Ref<ScreenManager> StartManager(std::initializer_list<std::pair<std::string, std::string>> screens,
                                    int preInstantiate = 0) {
        std::string names;
        for (const auto& [name, json] : screens) {
            if (!json.empty()) {
                Resources::Provide(name + ".object.json", json);
            }
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        }
        Resources::Provide("TestScreenCollection.object.json", R"({"ScreenCollection": {"screenNames": [)" + names +
                                                                   R"(], "numScreensToPreInstantiate": )" +
                                                                   std::to_string(preInstantiate) + "}}");
        const Ref<SceneObject> root = Spawn(R"({"EventSystem": {}, "StandaloneInputModule": {},
            "ScreenManager": {"screenCollectionName": "TestScreenCollection"}})");
        const Ref<ScreenManager> manager = root->Find<ScreenManager>();
        EXPECT_TRUE(StepUntil([&] { return manager->GetScreenCollection()->AreScreensLoaded(); }));
        return manager;
    }

    static Ref<RecordingElement> RecorderOf(const Ref<ScreenBase>& screen) {
        return screen ? screen->Owner().Find<RecordingElement>() : Ref<RecordingElement>();
    }
};

} // namespace Axle
