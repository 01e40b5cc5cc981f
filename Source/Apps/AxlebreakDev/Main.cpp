/*
 * Starts the host on the consent scene with commands turned on, after giving the consent flow a
 * skip rule backed by a setting.
 */
#include "Engine/Base/Settings.h"
#include "Engine/Host/Host.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlow.h"

namespace {

const Axle::Setting k_skipConsent{"consent.skip", false,
                                  "Start the game without the region request, the age gate and the consent dialog, "
                                  "as a player of 18 and over where no rules apply"};

} // namespace

int main(int argc, char** argv) {
    // Set before Host::Main runs, so the rule is in place when the start scene loads. The setting
    // is read each time the rule is called.
    Axle::ConsentFlow::SetSkipRule([] { return k_skipConsent(); });
    return Axle::Host::Main({.name = "axlebreak-dev",
                             .summary = "The game on a fixed clock, as fast as it goes and without a display",
                             .startScene = "Consent/Startup",
                             .takesCommands = true},
                            argc, argv);
}
