#!/usr/bin/env bash
# Runs a test program with the tests' tuning master installed where the plug-in looks for the
# tuning library, in a place of the run's own, so that nothing outside the run changes:
#   with-tuning-master.sh linux MASTER PROGRAM [ARGUMENTS...]
#       in a mount namespace of its own, where a fresh tmpfs over /usr/local/lib holds only the
#       master as libMTS.so: the real folder is neither written nor seen, and the mount ends with
#       the program. Exits 77 (skipped) where no mount namespace can be made.
#   with-tuning-master.sh wine PREFIX MASTER PROGRAM.exe [ARGUMENTS...]
#       in the given private Wine prefix, as C:\Program Files\Common Files\MTS-ESP\LIBMTS.dll.
set -euo pipefail

case "$1" in
linux)
    master="$2"
    shift 2
    # As root a mount namespace is enough; anyone else needs a user namespace as well.
    namespace=(unshare --mount --propagation private)
    if [ "$(id -u)" != 0 ]; then
        namespace+=(--map-root-user)
    fi
    if ! "${namespace[@]}" true 2>/dev/null; then
        echo "no mount namespace can be made here"
        exit 77
    fi
    # These tests show no window: without a display neither the host's framework nor the
    # plug-in's connects to one, as under Wine.
    unset DISPLAY
    exec "${namespace[@]}" bash -c \
        'mount -t tmpfs -o mode=755 tuning-master /usr/local/lib && cp "$0" /usr/local/lib/libMTS.so && exec "$@"' \
        "$master" "$@"
    ;;
wine)
    prefix="$2"
    master="$3"
    shift 3
    wine="$(cd "$(dirname "$0")/../../scripts" && pwd)/wine.sh"
    # wine.sh makes the prefix on its first use.
    "$wine" "$prefix" "$1" --gtest_list_tests >/dev/null
    folder="$prefix/drive_c/Program Files/Common Files/MTS-ESP"
    mkdir -p "$folder"
    cp "$master" "$folder/LIBMTS.dll"
    exec "$wine" "$prefix" "$@"
    ;;
*)
    echo "usage: $0 linux MASTER PROGRAM [ARGUMENTS...] | wine PREFIX MASTER PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
    ;;
esac
