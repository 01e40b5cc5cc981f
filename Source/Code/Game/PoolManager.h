#pragma once

#include "Code/Game/PoolItem.h"

#include <vector>

namespace Axle {

/// The pools of reusable pickup effects. Child n of its object is the container of the pool of PoolType n; the items
/// of a pool are the container's children, kept out of play by the container, which is authored inactive. The first
/// item of each pool is the template for extra copies.
class PoolManager : public Component {
public:
    AXLE_FIELDS(m_pools)

    /// The pool's last item, still under its container for the caller to move into play; from a pool down to one
    /// item, a fresh copy at the top level, with a warning. Empty, with an error logged, for a type with no pool.
    Ref<PoolItem> GetItem(PoolItem::PoolType type);
    /// Disarms the item and puts it back under its pool's container, keeping its world placement.
    void ReturnItem(const Ref<PoolItem>& item);

    std::vector<Ref<SceneObject>> m_pools;

protected:
    /// Takes the pool containers from the object's children.
    void OnEnable() override;

private:
    /// The container of the type's pool; empty, with the error logged, when there is none.
    Ref<SceneObject> PoolOf(PoolItem::PoolType type) const;

    bool m_poolsFound = false;
};

} // namespace Axle
