#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of a configured release build.
# usage: Build/tidy.sh [-j JOBS] [FILE-REGEX]   e.g. Build/tidy.sh -j 3 'Source/Engine/'
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=2
if [[ ${1:-} == -j ]]; then
    jobs=$2
    shift 2
fi
[[ -f build/compile_commands.json ]] || cmake --preset release -DBUILD_TESTING=ON > /dev/null
# The commands are g++'s: clang reads the precompiled header's source instead of g++'s binary form, and g++'s
# own warning switches and -Werror stay out of its way.
database=build/tidy
mkdir -p "$database"
sed -e 's/ -Werror / /g' -e 's/"command": "\([^ ]*\) /"command": "\1 -Wno-ignored-gch -Wno-unknown-warning-option /' \
    build/compile_commands.json > "$database/compile_commands.json"
run-clang-tidy-19 -quiet -p "$database" -j "$jobs" "${1:-/(Source|Tools|Tests)/}"
