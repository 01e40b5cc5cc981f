#include "Engine/Base/WorldLocal.h"

#include <vector>

namespace Axle::Detail {
namespace {

// A function-local static, because WorldLocals register themselves during static initialisation in any order.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

void OnWorldEnd(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetWorldLocals() {
    for (const auto& reset : Resets()) {
        reset();
    }
}

} // namespace Axle::Detail
