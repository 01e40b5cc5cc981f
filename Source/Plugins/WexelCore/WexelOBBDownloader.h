#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

namespace Axle {

/// The boot scene's component that starts the app: it reports the memory and loads the start scene.
class WexelOBBDownloader : public Component {
public:
    AXLE_FIELDS(m_bLogging, m_bVerboseLogging, m_startSceneName)

    static constexpr std::string_view k_sExtractListFile = "AndroidExtractList.txt";
    static constexpr float k_fExtractFrameTime = 0.25f;
    /// A device at or below this much memory gets a tighter collector.
    static constexpr int k_nLowMemoryMegabytes = 640;
    static constexpr int k_nLowMemoryGCDivisor = 16;

    inline static WorldLocal<bool> g_bIsSplitBinaryBuild{false};
    /// Raised once the start scene has been asked for.
    inline static WorldLocal<Event<>> StartGameEvent{};

protected:
    void OnCreate() override { StartGame(); }

private:
    void StartGame();

    bool m_bLogging = false;
    bool m_bVerboseLogging = false;
    std::string m_startSceneName;
};

} // namespace Axle
