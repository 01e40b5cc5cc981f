#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// The player's analytics user id for this launch, and the components that hear it change while they are enabled.
/// The game sets it at start-up; services attach a component to their own object to hear it. Main thread only.
class UserDetails : public Component {
public:
    Event<const std::string&> OnUserIdUpdated;

    /// True when an id is set and not empty.
    static bool HasUserId() { return !m_userId->value_or("").empty(); }
    /// Nothing until the first SetId.
    static const std::optional<std::string>& UserId() { return *m_userId; }
    static void SetId(const std::string& userId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    inline static WorldLocal<std::optional<std::string>> m_userId{};
    inline static WorldLocal<std::vector<Ref<UserDetails>>> m_userDetailsListeners{};
};

} // namespace Axle
