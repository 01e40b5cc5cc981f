#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <vector>

namespace Axle {

/// The player's CCPA decision for this launch, and the components that hear it change while they are enabled.
/// Never saved. Main thread only.
class CCPAConsent : public Component {
public:
    enum class CCPADecision { None = 0, DontLimitDataUse = 1, LimitedDataUse = 2 };

    Event<CCPADecision> CCPAConsentUpdated;

    static bool HasCCPADecision() { return *m_ccpaDecision != CCPADecision::None; }
    static CCPADecision UserCCPADecision() { return *m_ccpaDecision; }
    static void DontLimitDataUse();
    static void LimitDataUse();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetDecision(CCPADecision decision);

    inline static WorldLocal<CCPADecision> m_ccpaDecision{CCPADecision::None};
    inline static WorldLocal<std::vector<Ref<CCPAConsent>>> m_consentListeners{};
};

} // namespace Axle
