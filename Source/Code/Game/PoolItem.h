#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// An object that a PoolManager hands out and takes back, such as a pickup's effect. Effects derive from it; one
/// that overrides OnUpdate calls this one's, which carries the timed return.
class PoolItem : public Component {
public:
    enum class PoolType { None = -1, CoinFX = 0, FuelFX = 1 };

    AXLE_FIELDS(m_type, m_returnTime, m_autoReturn)
    AXLE_METHODS(Reset)

    /// Goes back to its pool on the first frame whose game time lies more than `seconds` after now.
    void ReturnAfter(float seconds);
    /// Disarms the timed return.
    void Reset();

    PoolType Type() const { return m_type; }
    bool IsReturnArmed() const { return m_autoReturn; }

    PoolType m_type = PoolType::None;
    /// Game time, seconds.
    float m_returnTime = 0.0f;
    bool m_autoReturn = false;

protected:
    void OnUpdate() override;
};

} // namespace Axle
