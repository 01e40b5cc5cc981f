#!/usr/bin/env bash
# Installs the game into a fresh prefix and starts the installed program once, without a display, on an empty
# data folder: it must find its content beside itself, reach its first scene, and end cleanly when told to.
# usage: Install.sh BUILDFOLDER WORKFOLDER BUILDTYPE
set -euo pipefail
build=$1 work=$2 build_type=${3:-}

if [[ $build_type == Sanitize ]]; then
    echo "skipped: the checked build's programs are not made to be installed"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/data" "$work/config"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

for file in bin/axlebreak share/applications/axlebreak.desktop share/icons/hicolor/256x256/apps/axlebreak.png \
    share/icons/hicolor/scalable/apps/axlebreak.svg share/axlebreak/Content share/axlebreak/Baked; do
    [[ -e $prefix/$file ]] || { echo "the installation lacks $file"; exit 1; }
done
# Nothing in the prefix may lead back into the build or source tree.
if find "$prefix" -type l | grep -q .; then
    echo "the installation holds links: $(find "$prefix" -type l | head -n 3)"
    exit 1
fi
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$prefix/share/applications/axlebreak.desktop"
fi

# Run from elsewhere, so that nothing is found through the working folder.
cd "$work"
env -u DISPLAY SDL_VIDEODRIVER=offscreen XDG_CONFIG_HOME="$work/config" \
    "$prefix/bin/axlebreak" --data-dir "$work/data" --log --size 640x360 --quality 0 > "$work/game.log" 2>&1 &
game=$!
for _ in $(seq 300); do
    grep -q "Displaying Age Gate" "$work/game.log" && break
    kill -0 "$game" 2> /dev/null || break
    sleep 0.1
done
started=0
grep -q "Displaying Age Gate" "$work/game.log" && started=1
kill -TERM "$game" 2> /dev/null || true
status=0
wait "$game" || status=$?
if ((!started || status != 0)); then
    echo "the installed game did not reach its age gate and end cleanly (status $status)"
    tail -n 20 "$work/game.log"
    exit 1
fi
echo "the installed game started from $prefix"
