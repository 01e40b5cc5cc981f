#pragma once

#include "Engine/Base/WorldLocal.h"

namespace Axle {

/// One default-made T for the process, made when the class is first used and made afresh for each World.
template <class T>
class StaticSingleton {
public:
    static T& Instance() { return *s_instance; }

private:
    inline static WorldLocal<T> s_instance{};
};

} // namespace Axle
