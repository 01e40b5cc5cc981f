#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/Build/install-packages.sh"
[[ -f $root/build/build.ninja ]] || cmake -S "$root" --preset release
cmake --build "$root/build" --target axlebreak
exec "$root/build/bin/axlebreak" "$@"
