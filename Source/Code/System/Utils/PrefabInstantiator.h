#pragma once

#include "Code/System/Kwendle/Sys/EnumeratedBehaviour.h"

#include <string>
#include <vector>

namespace Axle {

/// Places the object templates named by `m_prefabs` under its object, once. Two of them with the same object name
/// under the same parent stand for one service set: the later one removes itself, or its whole object, instead.
class PrefabInstantiator : public EnumeratedBehaviour<PrefabInstantiator> {
public:
    AXLE_FIELDS(m_instantiateOnCreate, m_destroyIfAlreadyExists, m_destroyObjectIfAlreadyExists, m_dontDestroyOnLoad,
                m_prefabs, m_instantiated)
    AXLE_METHODS(Instantiate)

    /// Does nothing after its first call.
    void Instantiate();
    bool IsInstantiated() const { return m_instantiated; }

    bool m_instantiateOnCreate = true;
    bool m_destroyIfAlreadyExists = true;
    bool m_destroyObjectIfAlreadyExists = true;
    bool m_dontDestroyOnLoad = true;
    /// Resource paths of templates, placed in this order.
    std::vector<std::string> m_prefabs;
    bool m_instantiated = false;

protected:
    /// Places the templates before joining the live set, so that only older instances count as like ones.
    void OnCreate() override;

private:
    bool LikeInstanceExists() const;
    void PlacePrefabs();
};

} // namespace Axle
