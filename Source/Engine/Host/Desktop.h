#pragma once

#include "Engine/Base/Event.h"

#include <string>
#include <string_view>

/// The user's desktop. Without a window nothing leaves the program: the clipboard is its own and links only raise
/// LinkOpened.
namespace Axle::Desktop {

/// Hands an http, https or market address to the desktop's opener, without a shell. Refuses anything else.
bool OpenLink(std::string_view address);
Event<std::string_view>& LinkOpened();

std::string ClipboardText();
void SetClipboardText(std::string_view text);

void SetCursorVisible(bool visible);

} // namespace Axle::Desktop
