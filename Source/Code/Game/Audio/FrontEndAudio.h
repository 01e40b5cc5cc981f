#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

class AudioSource;

/// The menu sounds, one audio source each. The menus reach it through Game::FrontEndAudio and play the source that
/// fits the moment themselves.
class FrontEndAudio : public Component {
public:
    AXLE_FIELDS(buttonClicked, upgradeSuccess, purchaseSuccess, prestigeSuccess, newRecord, collectOnResults,
                collectGift)

    /// Any button of a UI element.
    Ref<AudioSource> buttonClicked;
    Ref<AudioSource> upgradeSuccess;
    /// A truck bought on the vehicle select screen.
    Ref<AudioSource> purchaseSuccess;
    Ref<AudioSource> prestigeSuccess;
    Ref<AudioSource> newRecord;
    /// A leaderboard entry's reward collected.
    Ref<AudioSource> collectOnResults;
    /// A gift validated in the top bar.
    Ref<AudioSource> collectGift;
};

} // namespace Axle
