#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Axle {

namespace UI {
class Text;
}

/// The editor's plain text popup, "WexelSocial/SocialTextPopup": a message in a scrolling panel and a button that
/// destroys the whole popup.
class SocialTextPopup : public Component {
public:
    AXLE_FIELDS(m_message, m_label)
    AXLE_METHODS(Close)

    /// The font is a font's content name; empty keeps the template's.
    void Show(const std::string& message, const std::string& font);
    void Close();

private:
    Ref<UI::Text> m_message;
    Ref<UI::Text> m_label;
};

} // namespace Axle
