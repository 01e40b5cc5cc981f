#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Host/Script.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Fonts.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Private/UiSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScriptDump.h"

#include <fmt/format.h>

#include <algorithm>

// "click NAME", "wait-for-text TEXT" and "dump FILE" for the developer tool's scripts.
namespace Axle::UI {
namespace {

/// Frames that a click takes: the press, the release, and one for what it set off.
constexpr int k_clickFrames = 3;

/// How long wait-for-text looks for its text, in seconds of real time (as wait-for does for an object).
constexpr double k_waitForTextLimit = 60.0;

struct RegisteredField {
    std::string key;
    std::function<Value()> read;
};
std::vector<RegisteredField>& DumpFieldList() {
    static std::vector<RegisteredField> fields; // filled by static registrations only, never changed by a run
    return fields;
}

bool IsShown(const UiNode& node) {
    const SceneObject* object = node.object.Get();
    return object && object->IsActive() && node.alpha > 0.0f && node.screen.width > 0.0f && node.screen.height > 0.0f &&
           node.clip.width > 0.0f && node.clip.height > 0.0f && node.screen.x < node.clip.x + node.clip.width &&
           node.clip.x < node.screen.x + node.screen.width && node.screen.y < node.clip.y + node.clip.height &&
           node.clip.y < node.screen.y + node.screen.height;
}

template <class Visit>
void ForEachShownNode(const Visit& visit) {
    World::Use<UiSystem>().LayOutDirty();
    for (Canvas* canvas : World::Use<UiSystem>().SortedCanvases()) {
        if (!canvas->IsRunning() || !canvas->Owner().IsActive()) {
            continue;
        }
        for (const UiNode& node : canvas->Nodes()) {
            if (IsShown(node)) {
                visit(node);
            }
        }
    }
}

/// Whether the object is NAME, or ends in the path NAME ("Music/Switch").
bool IsNamed(const SceneObject& object, std::string_view name) {
    if (name.find('/') == std::string_view::npos) {
        return object.Name() == name;
    }
    const std::string full = object.FullName();
    return full.ends_with(name) && (full.size() == name.size() || full[full.size() - name.size() - 1] == '/');
}

struct Target {
    Ref<SceneObject> object;
    Rect rect;
};

/// Where to click for NAME: an active UI object of that name or path, else a visible text that reads so.
std::optional<Target> FindTarget(const std::string& name) {
    std::optional<Target> byText;
    std::optional<Target> byName;
    ForEachShownNode([&](const UiNode& node) {
        if (!byName && IsNamed(*node.object, name)) {
            byName = Target{node.object, node.screen};
        }
        const Ref<Text> text = node.object->Find<Text>();
        if (!byText && text && text->IsEnabled() &&
            (text->GetText() == name || Fonts::PlainText(text->GetText()) == name)) {
            byText = Target{node.object, node.screen};
        }
    });
    return byName ? byName : byText;
}

/// The middle of NAME, checked as a player would: something takes the pointer there, and when NAME is (or lies
/// in) a control, it is that control that a press there reaches, not one drawn over it.
Vec2 AimAt(const std::string& name) {
    const std::optional<Target> target = FindTarget(name);
    if (!target) {
        throw Host::ScriptError(fmt::format("nothing named or reading \"{}\" is on screen", name));
    }
    const Vec2 point = target->rect.Centre();
    const Ref<SceneObject> hit = EventSystem::Raycast(point);
    if (!hit) {
        throw Host::ScriptError(fmt::format("\"{}\" is on screen but takes no pointer", name));
    }
    const Component* meant = FindHandler<PointerHandler>(target->object.Get());
    if (meant && FindHandler<PointerHandler>(hit.Get()) != meant) {
        throw Host::ScriptError(fmt::format("\"{}\" is covered by {}", name, hit->FullName()));
    }
    return point;
}

Host::ScriptWait Click(const Host::ScriptLine& line) {
    if (line.rest.empty()) {
        throw Host::ScriptError("expected \"click NAME\"");
    }
    const Vec2 point = AimAt(line.rest);
    FeedInput(InputEvents::PointerMove{point});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    const std::int64_t until = Time::FrameCount() + k_clickFrames;
    return [until] { return Time::FrameCount() >= until; };
}

/// "press NAME" puts the pointer down on NAME and holds it there; "release" lets it go where it is. Between them a
/// script waits as long as a finger would stay.
Host::ScriptWait Press(const Host::ScriptLine& line) {
    if (line.rest.empty()) {
        throw Host::ScriptError("expected \"press NAME\"");
    }
    const Vec2 point = AimAt(line.rest);
    FeedInput(InputEvents::PointerMove{point});
    FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
    return nullptr;
}

Host::ScriptWait Release(const Host::ScriptLine& line) {
    if (!line.words.empty()) {
        throw Host::ScriptError("expected \"release\"");
    }
    FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    return nullptr;
}

/// Waits until a text on screen reads TEXT, so that a script can check what the player would read (a balance
/// after a restart, an option's state), not only which screen is up.
Host::ScriptWait WaitForText(const Host::ScriptLine& line) {
    if (line.rest.empty()) {
        throw Host::ScriptError("expected \"wait-for-text TEXT\"");
    }
    const double giveUp = Time::RealNow() + k_waitForTextLimit;
    return [wanted = line.rest, giveUp] {
        const std::vector<std::string> texts = VisibleTexts();
        if (std::find(texts.begin(), texts.end(), wanted) != texts.end()) {
            return true;
        }
        if (Time::RealNow() >= giveUp) {
            throw Host::ScriptError(fmt::format("no text reads \"{}\" after {} s; on screen: {}", wanted,
                                                k_waitForTextLimit, fmt::join(texts, " | ")));
        }
        return false;
    };
}

Host::ScriptWait Dump(const Host::ScriptLine& line) {
    if (line.words.size() != 1) {
        throw Host::ScriptError("expected \"dump FILE\"");
    }
    const std::string json = Json::Write(Value(DumpFields()));
    if (const std::error_code error = Files::Write(Path(line.words[0]), json)) {
        throw Host::ScriptError(fmt::format("could not write {}: {}", line.words[0], error.message()));
    }
    return nullptr;
}

/// "expect FIELD VALUE": the dump's field must read VALUE (as JSON writes it) at this moment, or the script fails.
Host::ScriptWait Expect(const Host::ScriptLine& line) {
    if (line.words.size() != 2) {
        throw Host::ScriptError("expected \"expect FIELD VALUE\"");
    }
    const ValueMap fields = DumpFields();
    const Value* found = fields.Find(line.words[0]);
    if (!found) {
        throw Host::ScriptError(fmt::format("the dump has no field \"{}\"", line.words[0]));
    }
    const std::string actual = Json::Write(*found);
    if (actual != line.words[1]) {
        throw Host::ScriptError(fmt::format("{} is {}, not {}", line.words[0], actual, line.words[1]));
    }
    return nullptr;
}

const Host::ScriptCommandRegistration k_commands[] = {
    Host::ScriptCommandRegistration({"expect", "expect FIELD VALUE", &Expect}),
    Host::ScriptCommandRegistration({"click", "click NAME", &Click}),
    Host::ScriptCommandRegistration({"press", "press NAME", &Press}),
    Host::ScriptCommandRegistration({"release", "release", &Release}),
    Host::ScriptCommandRegistration({"wait-for-text", "wait-for-text TEXT", &WaitForText}),
    Host::ScriptCommandRegistration({"dump", "dump FILE", &Dump}),
};

} // namespace

DumpFieldRegistration::DumpFieldRegistration(std::string key, std::function<Value()> read) {
    DumpFieldList().push_back({std::move(key), std::move(read)});
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    ForEachShownNode([&](const UiNode& node) {
        const Ref<Text> text = node.object->Find<Text>();
        if (text && text->IsEnabled() && text->GetColour().a > 0.0f) {
            if (std::string plain = Fonts::PlainText(text->GetText()); !plain.empty()) {
                texts.push_back(std::move(plain));
            }
        }
    });
    return texts;
}

std::vector<Rect> ShownRects() {
    std::vector<Rect> rects;
    ForEachShownNode([&](const UiNode& node) { rects.push_back(node.screen); });
    return rects;
}

Value DumpField(std::string_view key) {
    for (const RegisteredField& field : DumpFieldList()) {
        if (field.key == key) {
            return field.read();
        }
    }
    return {};
}

ValueMap DumpFields() {
    ValueList texts;
    for (std::string& text : VisibleTexts()) {
        texts.emplace_back(std::move(text));
    }
    ValueMap fields;
    fields.Append("texts", Value(std::move(texts)));
    // Where the gamepad and keys stand: what a press of South or Enter would work.
    const Ref<EventSystem> events = EventSystem::Current();
    const Ref<SceneObject> selected = events ? events->Selected() : Ref<SceneObject>();
    fields.Append("selected", selected ? Value(selected->FullName()) : Value());
    for (const RegisteredField& field : DumpFieldList()) {
        fields.Append(field.key, field.read());
    }
    return fields;
}

} // namespace Axle::UI
