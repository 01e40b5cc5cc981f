/*
 * Lends pooled pickup effects and takes them back. OnEnable reads the containers once, PoolOf
 * turns a type into its container by index, and both GetItem and ReturnItem go through that
 * lookup. Lending is not recorded anywhere: an item counts as lent once the caller has moved it
 * out from under its container, so a second request before that move returns the same item.
 */
#include "Code/Game/PoolManager.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(PoolManager, Component);

void PoolManager::OnEnable() {
    if (m_poolsFound) {
        return;
    }
    m_poolsFound = true;
    m_pools = Owner().Children();
}

Ref<SceneObject> PoolManager::PoolOf(PoolItem::PoolType type) const {
    const int index = static_cast<int>(type);
    // None is -1 and fails the first test; with two containers, index 2 fails the second.
    if (index < 0 || index >= static_cast<int>(m_pools.size()) || !m_pools[static_cast<std::size_t>(index)]) {
        WexelCore::LogError("No pool found for item type: " + EnumName(type));
        return {};
    }
    return m_pools[static_cast<std::size_t>(index)];
}

Ref<PoolItem> PoolManager::GetItem(PoolItem::PoolType type) {
    const Ref<SceneObject> pool = PoolOf(type);
    if (!pool) {
        return {};
    }
    const int count = pool->ChildCount();
    // Child 0 stays behind as the template: of three children, index 2 goes out first, then 1, and
    // after that copies of 0.
    if (count > 1) {
        return pool->Child(count - 1)->Find<PoolItem>();
    }
    if (count == 0) {
        // Without an item there is no template to copy; every pool is authored with one.
        WexelCore::LogError("No pool found for item type: " + EnumName(type));
        return {};
    }
    WexelCore::LogWarning("The " + EnumName(type) + " Pool is empty! Instantiating new prefab!");
    return pool->Child(0)->Instantiate()->Find<PoolItem>();
}

void PoolManager::ReturnItem(const Ref<PoolItem>& item) {
    const Ref<SceneObject> pool = PoolOf(item->Type());
    if (!pool) {
        return;
    }
    // An item left armed with its time already past would be sent back again on its first update
    // in play.
    item->Reset();
    item->Owner().SetParent(pool, Keep::WorldPose);
}

} // namespace Axle
