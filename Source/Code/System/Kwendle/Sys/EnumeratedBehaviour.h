#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <algorithm>
#include <vector>

namespace Axle {

/// A component that keeps the live instances of its class T, in the order they were created. An instance joins in
/// its creation hook and leaves in its destruction hook; a class that overrides either calls this one's.
template <class T>
class EnumeratedBehaviour : public Component {
public:
    /// The live set itself, not a copy. Its pointers are good while they are in it.
    static const std::vector<T*>& AllInstances() { return *s_components; }
    /// The oldest live instance; empty when none is.
    static Ref<T> First() { return s_components->empty() ? Ref<T>() : Ref<T>(s_components->front()); }

protected:
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (std::ranges::find(*s_components, self) == s_components->end()) {
            s_components->push_back(self);
        }
    }
    void OnDestroy() override { std::erase(*s_components, static_cast<T*>(this)); }

private:
    inline static WorldLocal<std::vector<T*>> s_components{};
};

} // namespace Axle
