#pragma once

#include "Engine/Base/Maths.h"
#include "Engine/Scene/Component.h"
#include "Plugins/WexelSocial/Providers/DefaultSocial.h"
#include "Plugins/WexelSocial/SocialTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// A window of the panel; the one it keeps is never drawn.
struct WindowRect {
    int id = 0;
    std::string title;
    Rect rect;
    bool enabled = false;
};

/// The social layer's test panel, drawn with the immediate-mode GUI: the signed-in users with their tokens masked,
/// and for each provider sign-in, sign-out and its native achievement and leaderboard screens.
class SocialDebugPanel : public Component {
public:
    /// Shown in place of a token or a code that is present.
    static constexpr std::string_view k_tokenMask = "********";

    /// "Provider: ..., Name: ... (ID: ..., ), AccessToken: ..., AuthCode: ...", never with a credential in clear.
    static std::string UserLine(const WexelUser& user, bool hasAccessToken, bool hasAuthCode);
    /// Whole pixels, for a screen of that height.
    static int FontSize(float screenHeight);
    static float ButtonHeight(float screenHeight);

    const std::vector<std::string>& Providers() const { return m_providers; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Draw();
    void DrawButtons();

    Vec2 scrollPosition{0.0f, 0.0f};
    std::vector<std::string> m_providers;
    std::vector<std::string> m_achievementProviders;
    std::vector<std::string> m_leaderboardProviders;
    std::map<int, WindowRect> windows;
    /// The editor mock's settings as they stood at start; none while that mock is not configured.
    std::optional<DefaultSocialConfiguration> defaultConfig;
    bool m_started = false;
};

} // namespace Axle
