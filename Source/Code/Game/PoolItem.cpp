#include "Code/Game/PoolItem.h"

#include "Code/Game/Game.h"
#include "Code/Game/PoolManager.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"

namespace Axle {

AXLE_REGISTER(PoolItem, Component);

void PoolItem::ReturnAfter(float seconds) {
    m_autoReturn = true;
    m_returnTime = Time::Now() + seconds;
}

void PoolItem::Reset() {
    m_autoReturn = false;
}

void PoolItem::OnUpdate() {
    if (!m_autoReturn || Time::Now() <= m_returnTime) {
        return;
    }
    // The race has one pool manager, among the game's service objects.
    if (const Ref<PoolManager> pools = Game::Service(&Game::PoolManager)) {
        pools->ReturnItem(Ref<PoolItem>(this));
    }
}

} // namespace Axle
