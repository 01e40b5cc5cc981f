/*
 * Logs the device's memory when the boot component is created, tightens the collector on small
 * devices, then loads the named scene and raises the event.
 */
#include "Plugins/WexelCore/WexelOBBDownloader.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"
#include "Platform/Android/AndroidDevice.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(WexelOBBDownloader, Component);

void WexelOBBDownloader::StartGame() {
    Console::Log("StartGame");
    const int memory = AndroidDevice::SystemMemoryMegabytes();
    WexelCore::Log("Bootloader: sys memory size=" + std::to_string(memory));
    // The bound is inclusive: 640 gets the divisor 16, while 641 leaves the collector as it was.
    if (memory <= k_nLowMemoryMegabytes) {
        WexelCore::SetLibGCFreeSpaceDivisor(k_nLowMemoryGCDivisor);
    }
    if (!m_startSceneName.empty()) {
        World::LoadScene(m_startSceneName);
        (*StartGameEvent)();
    }
}

} // namespace Axle
