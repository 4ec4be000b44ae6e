#!/usr/bin/env bash
# deps.sh [LIST...]: installs the Debian packages of the lists (one per line; by default
# scripts/packages.txt) that are missing. Does nothing (and needs no network) when everything
# is already there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 0 ] && set -- "$here/packages.txt"
mapfile -t wanted < <(cat "$@" | grep -v '^\s*#' | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The locales the suite runs in besides C (the translated windows and the German run).
if command -v localedef >/dev/null; then
    for locale in de_DE ar_EG; do
        if ! locale -a 2>/dev/null | grep -qx "$locale.utf8"; then
            $sudo localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
        fi
    done
fi
