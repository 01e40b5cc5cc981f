#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds everything and runs the tests.
# usage: ./test.sh [release|debug|sanitize|fuzz] [ctest options]
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ ${1:-} =~ ^(release|debug|sanitize|fuzz)$ ]]; then
    preset=$1
    shift
fi

Build/install-packages.sh test
Build/check-sources.sh
cmake --preset "$preset" -DBUILD_TESTING=ON
cmake --build --preset "$preset"
# Many test programs draw at once: the software renderer gets two threads each instead of one per core, and no
# new test starts while the machine is already busier than it has cores.
LP_NUM_THREADS=${LP_NUM_THREADS:-2} ctest --preset "$preset" -j "$(nproc)" --test-load "$(nproc)" "$@"
