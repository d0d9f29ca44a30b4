#!/usr/bin/env bash
# What the Windows build needs beyond the native one: Debian's MinGW-w64 cross compiler, zlib for
# it, Wine, and static Windows builds of libpng, libjpeg-turbo (from Debian's source packages) and
# googletest (from Debian's googletest sources). The libraries are built once into
# build-windows-deps/ and reused while that build is complete and made by the same script and
# toolchain.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 dpkg-dev googletest

deps="$PWD/build-windows-deps"
prefix="$deps/x86_64-w64-mingw32"
toolchain="$PWD/cmake/WindowsToolchain.cmake"
jobs="$(nproc)"

fingerprint="$(cat scripts/setup-windows.sh "$toolchain" | sha256sum | cut -d' ' -f1) \
googletest $(dpkg-query -W -f='${Version}' googletest)"

if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$fingerprint" ]; then
    echo "Windows libraries: reusing $prefix"
    exit 0
fi

rm -rf "$deps"
mkdir -p "$deps"

# The machine's own Debian archives, as source entries, in an apt configuration of our own: the
# system's apt setup stays as it is.
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
apt_root="$deps/apt"
mkdir -p "$apt_root/sources.list.d" "$apt_root/lists/partial" "$apt_root/cache/archives/partial"

# deb822 files: every enabled "deb" paragraph for this release becomes a "deb-src" one.
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = ""; suites = ""; enabled = "yes"; n = 0; delete rest
            for (i = 1; i <= NF; ++i) {
                if ($i ~ /^#/) continue
                if ($i ~ /^[ \t]/) { rest[n] = rest[n] "\n" $i; continue }
                key = tolower ($i); sub (/:.*/, "", key)
                value = $i; sub (/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "suites") suites = value
                else if (key == "enabled") enabled = tolower (value)
                else rest[++n] = $i
            }
            if (enabled == "no" || (" " types " ") !~ /[ \t]deb[ \t]/) next
            kept = ""
            count = split (suites, list, /[ \t]+/)
            for (s = 1; s <= count; ++s)
                if (list[s] == codename || index (list[s], codename "-") == 1 || index (list[s], codename "/") == 1)
                    kept = kept (kept == "" ? "" : " ") list[s]
            if (kept == "") next
            print "Types: deb-src"
            print "Suites: " kept
            for (i = 1; i <= n; ++i) print rest[i]
            print ""
        }' "$file" >>"$apt_root/sources.list.d/derived.sources"
done

# One-line files: "deb [options] uri suite components" for this release.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '
        $1 == "deb" {
            i = 1
            if ($2 ~ /^\[/) for (i = 2; $i !~ /\]$/ && i < NF; ++i) {}
            suite = $(i + 2)
            if (suite == codename || index (suite, codename "-") == 1 || index (suite, codename "/") == 1) {
                $1 = "deb-src"; print
            }
        }' "$file" >>"$apt_root/sources.list"
done
touch "$apt_root/sources.list"

if [ ! -s "$apt_root/sources.list" ] && [ ! -s "$apt_root/sources.list.d/derived.sources" ]; then
    echo "No Debian archive for $codename found in the apt sources" >&2
    exit 1
fi

apt_options=(
    -o Dir::Etc::SourceList="$apt_root/sources.list"
    -o Dir::Etc::SourceParts="$apt_root/sources.list.d"
    -o Dir::State::Lists="$apt_root/lists"
    -o Dir::Cache="$apt_root/cache"
)
# As root apt downloads as its own unprivileged user, who cannot write into our folders.
[ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)

apt-get -qq "${apt_options[@]}" update
mkdir -p "$deps/src"
(cd "$deps/src" && apt-get -qq "${apt_options[@]}" source libpng1.6 libjpeg-turbo >/dev/null)

source_dir() {
    find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1" | head -n 1
}

build() {
    local name="$1" source="$2"
    shift 2
    cmake -S "$source" -B "$deps/build/$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTUVAK_WINDOWS_DEPS="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" "$@" >/dev/null
    cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
    cmake --install "$deps/build/$name" >/dev/null
}

build libpng "$(source_dir 'libpng1.6-*')" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

jpeg_source="$(source_dir 'libjpeg-turbo-*')"
build libjpeg-turbo "$jpeg_source" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

# JUCE reads the library's internals (JPEG_INTERNALS), so jpegint.h must sit beside jpeglib.h.
cp "$jpeg_source/jpegint.h" "$prefix/include/"

# JUCE includes jpeglib.h inside a namespace of its own after <windows.h>. The Windows jconfig.h
# skips its boolean typedef once rpcndr.h has declared one, which leaves that namespace without
# it; the typedef names the same type, so declaring it always is harmless.
sed -i -e '/^#ifndef __RPCNDR_H__/,/^#endif/{/^#ifndef __RPCNDR_H__/d;/^#endif/d}' "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"
if grep -q '__RPCNDR_H__' "$prefix/include/jconfig.h"; then
    echo "jconfig.h still guards boolean on rpcndr.h" >&2
    exit 1
fi

build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

echo "$fingerprint" >"$prefix/.complete"
echo "Windows libraries: built into $prefix"
