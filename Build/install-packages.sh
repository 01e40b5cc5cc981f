#!/usr/bin/env bash
# Installs the packages of packages.txt that are missing. With "test", also those that only the tests need.
set -euo pipefail

last='/^\[test\]/q'
[[ ${1:-} == test ]] && last='/^\[test\]/d'
mapfile -t wanted < <(sed -n -e "$last" -e '/^[a-z]/p' "$(dirname "$0")/packages.txt")

missing=()
for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing Debian packages: ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
