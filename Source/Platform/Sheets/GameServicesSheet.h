#pragma once

#include "Engine/Scene/Component.h"
#include "Platform/GameServices/GameServices.h"

namespace Axle::UI {
class Text;
} // namespace Axle::UI

namespace Axle {

/// The game services' achievement or leaderboard sheet: a title and one row a line. Closing it dismisses the
/// services' sheet.
class GameServicesSheet : public Component {
public:
    AXLE_FIELDS(m_title, m_note, m_list, m_row)
    AXLE_METHODS(Close)

    void Show(const GameServices::Sheet& sheet);
    const GameServices::Sheet& Shown() const { return m_shown; }
    void Close() { GameServices::DismissSheet(); }

private:
    Ref<UI::Text> m_title;
    Ref<UI::Text> m_note;
    Ref<SceneObject> m_list;
    /// A template with a Text below it.
    Ref<SceneObject> m_row;
    GameServices::Sheet m_shown;
};

} // namespace Axle
