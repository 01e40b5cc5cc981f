/*
 * Holds the installed wallet as a plain pointer that starts null and is not owned here.
 */
#include "Code/Game/Core/IWallet.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {
WorldLocal<IWallet*> g_current{nullptr};
} // namespace

IWallet* IWallet::Current() {
    return *g_current;
}

void IWallet::SetCurrent(IWallet* wallet) {
    *g_current = wallet;
}

} // namespace Axle
