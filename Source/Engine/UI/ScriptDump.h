#pragma once

#include "Engine/Base/Maths.h"
#include "Engine/Base/Value.h"

#include <functional>
#include <string>

/// The fields of the script command "dump FILE". The UI writes "texts"; the game adds "screen", "popup" and its
/// own by declaring one registration each at namespace scope.
namespace Axle::UI {

class DumpFieldRegistration {
public:
    DumpFieldRegistration(std::string key, std::function<Value()> read);
};

/// Every field, in order of registration, "texts" first.
ValueMap DumpFields();
/// One field that the game registered, read now; null when none has the key.
Value DumpField(std::string_view key);

/// The texts on screen, in drawing order: active, enabled, not empty, not faded out and not clipped away.
std::vector<std::string> VisibleTexts();

/// Where the UI objects on screen lie, in Display pixels, in drawing order: what random input aims its clicks at.
std::vector<Rect> ShownRects();

} // namespace Axle::UI
