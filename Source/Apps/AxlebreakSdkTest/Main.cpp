/*
 * Starts the host on the TestApp scene, with commands accepted but optional, and hands it the
 * program's arguments.
 */
#include "Engine/Host/Host.h"

int main(int argc, char** argv) {
    return Axle::Host::Main({.name = "axlebreak-sdk-test",
                             .summary = "The SDK's test application: one screen for each service",
                             .startScene = "TestApp",
                             .takesCommands = true,
                             .commandOptional = true},
                            argc, argv);
}
