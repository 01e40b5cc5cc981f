#!/usr/bin/env bash
# Checks the format of every source file and the direction of its includes. With "--fix", reformats first.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(--dry-run --Werror)
[[ ${1:-} == --fix ]] && mode=(-i)
folders=()
for folder in Source Tools Tests; do [[ -d $folder ]] && folders+=("$folder"); done
find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -n 40 -P "$(nproc)" clang-format-19 "${mode[@]}"

status=0
# forbid WHAT PATTERN GREP_ARGUMENTS...
forbid() {
    if grep -rsnE "^#include $2" "${@:3}" | sed "s|\$|  <- $1|" | grep .; then status=1; fi
}
set +o pipefail
forbid "points up a layer" '"(Platform|Plugins|Code|Testing|Apps|Tools|Tests)/' Source/Engine
forbid "points up a layer" '"(Plugins|Code|Testing|Apps|Tools|Tests)/' Source/Platform
forbid "points up a layer" '"(Code|Testing|Apps|Tools|Tests)/' Source/Plugins --exclude-dir=Testing --exclude-dir=Test
forbid "points up a layer" '"(Code|Apps|Tools|Tests)/' Source/Plugins Source/Testing
forbid "points up a layer" '"(Testing|Apps|Tools|Tests)/' Source/Code
forbid "Base stands alone" '"Engine/(Scene|Physics|Render|Audio|UI|Input|Net|Host)/' Source/Engine/Base
forbid "Scene needs only Base" '"Engine/(Physics|Render|Audio|UI|Input|Net|Host)/' Source/Engine/Scene
wrapped='<(box2d|SDL|GLES|EGL|AL/|curl|nlohmann|imgui|freetype|ft2build|fontconfig|openssl|sndfile|stb|tiny_gltf|CLI/)'
forbid "only the engine wraps this library" "$wrapped" Source/Platform Source/Plugins Source/Code Source/Testing
forbid "wrapped libraries stay out of public headers" "$wrapped" Source/Engine --include='*.h' --exclude-dir=Private
forbid "private to its engine module" '"Engine/[A-Za-z]+/Private/' Source/Platform Source/Plugins Source/Code Source/Testing
exit $status
