#include "Engine/Host/Host.h"

int main(int argc, char** argv) {
    return Axle::Host::Main({.name = "axlebreak-dev",
                             .summary = "The game on a fixed clock, as fast as it goes and without a display",
                             .startScene = "Main",
                             .takesCommands = true},
                            argc, argv);
}
