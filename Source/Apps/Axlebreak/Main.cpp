/*
 * Starts the engine host on the consent startup scene, with commands turned off for this
 * application.
 */
#include "Engine/Host/Host.h"

int main(int argc, char** argv) {
    return Axle::Host::Main({.name = "axlebreak",
                             .summary = "A side-scrolling truck racing game",
                             .startScene = "Consent/Startup",
                             .takesCommands = false},
                            argc, argv);
}
