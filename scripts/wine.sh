#!/usr/bin/env bash
# Runs a Windows program under Debian's wine64, headless, in the given private prefix, which is
# made on first use: wine.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

export WINEPREFIX="$1"
shift

wine=/usr/lib/wine/wine64
export WINEDEBUG=-all
# No Mono or Gecko installer prompts, and no window of any kind.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        # Tests start in parallel; one of them makes the prefix, the others wait for it.
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            "${wine%/*}/wineserver64" --wait
        fi
    ) 9>"$WINEPREFIX.lock"
fi

exec "$wine" "$@"
