/*
 * Keeps the attached store and the event that announces it in one WorldLocal record. Attaching
 * sets the pointer before raising the event; a null attach raises nothing.
 */
#include "Plugins/WexelStore/WexelStoreAccess.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {

struct Access {
    IWexelStore* store = nullptr;
    Event<> available;
};

WorldLocal<Access> g_access{};

} // namespace

IWexelStore* WexelStoreAccess::Store() {
    return g_access->store;
}

void WexelStoreAccess::Attach(IWexelStore* store) {
    g_access->store = store;
    if (store) {
        g_access->available();
    }
}

Event<>& WexelStoreAccess::StoreAvailable() {
    return g_access->available;
}

} // namespace Axle
