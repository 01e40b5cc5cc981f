#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// Carries the player's id, one for the whole process. A service that must hear of the id adds one of these to its
/// object and listens to OnUserIdUpdated; SetId reaches every enabled one, in the order they were enabled.
class UserDetails : public Component {
public:
    /// The new id.
    Event<const std::string&> OnUserIdUpdated;

    /// True when the id is set and not empty.
    static bool HasUserId() { return g_userId->has_value() && !(*g_userId)->empty(); }
    /// Empty while none is set.
    static std::string UserId() { return g_userId->value_or(""); }
    /// Stores the id, then tells every enabled listener.
    static void SetId(const std::string& userId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    inline static WorldLocal<std::optional<std::string>> g_userId{};
    inline static WorldLocal<std::vector<Ref<UserDetails>>> g_listeners{};
};

} // namespace Axle
