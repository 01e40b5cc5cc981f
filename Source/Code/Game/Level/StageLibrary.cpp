/*
 * Totals and lookups over the stage list, worked out afresh on each call by walking m_stages in
 * order and asking the stages themselves. Empty entries add nothing to the totals. Though the
 * methods are const, some of them can change saved state: ShowUnlocked and IsLocked may record an
 * unlock, and two methods clear markers.
 */
#include "Code/Game/Level/StageInfo.h"
#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(StageLibrary, Component);

Ref<StageInfo> StageLibrary::FindStageByName(std::string_view stageName) const {
    for (const Ref<StageInfo>& stage : m_stages) {
        if (stage && stage->m_name == stageName) {
            return stage;
        }
    }
    // An unknown name gives the first stage, so a caller that must tell the two cases apart has to
    // compare m_name.
    return m_stages.empty() ? Ref<StageInfo>() : m_stages.front();
}

std::int32_t StageLibrary::GetUnlockedItems() const {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < m_stages.size(); ++i) {
        if (!m_stages[i] || !m_stages[i]->ShowUnlocked()) {
            continue;
        }
        // The first stage is open from the start; its marker would only ever point at nothing new.
        if (i == 0) {
            m_stages[i]->SetShowUnlocked(false);
        } else {
            ++count;
        }
    }
    return count;
}

std::int32_t StageLibrary::GetUnlockItemsRight(int currentIndex) const {
    std::int32_t count = 0;
    // The clamp keeps a negative start from becoming a huge unsigned index: -5 starts at 0, while
    // 2 in a list of five counts stages 3 and 4.
    for (std::size_t i = static_cast<std::size_t>(std::max(currentIndex + 1, 0)); i < m_stages.size(); ++i) {
        count += m_stages[i] && m_stages[i]->ShowUnlocked() ? 1 : 0;
    }
    return count;
}

std::int32_t StageLibrary::GetUnlockItemsLeft(int currentIndex) const {
    std::int32_t count = 0;
    // A negative index counts nothing, and one past the end stops at the list's size.
    for (int i = 0; i < currentIndex && i < static_cast<int>(m_stages.size()); ++i) {
        const Ref<StageInfo>& stage = m_stages[static_cast<std::size_t>(i)];
        count += stage && stage->ShowUnlocked() ? 1 : 0;
    }
    return count;
}

void StageLibrary::ClearUnlockedItems() const {
    for (const Ref<StageInfo>& stage : m_stages) {
        if (stage && stage->ShowUnlocked()) {
            stage->SetShowUnlocked(false);
        }
    }
}

std::int32_t StageLibrary::TotalNumRuns() const {
    std::int32_t runs = 0;
    for (const Ref<StageInfo>& stage : m_stages) {
        // A locked stage adds nothing, whatever runs it has saved.
        runs += stage && !stage->IsLocked() ? stage->Runs() : 0;
    }
    return runs;
}

std::int32_t StageLibrary::TotalCompletedStages() const {
    std::int32_t count = 0;
    for (const Ref<StageInfo>& stage : m_stages) {
        count += stage && stage->IsCompleted() ? 1 : 0;
    }
    return count;
}

std::int32_t StageLibrary::TotalStageVehiclesComplete() const {
    std::int32_t count = 0;
    for (const Ref<StageInfo>& stage : m_stages) {
        // A truck finished on two stages counts twice.
        count += stage ? stage->VehiclesCompletedCount() : 0;
    }
    return count;
}

} // namespace Axle
