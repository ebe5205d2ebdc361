#!/usr/bin/env bash
# Installs what the Windows x64 cross-build needs (run as root): the mingw-w64
# compilers, Wine and Xvfb from Debian, and static mingw builds of libpng,
# libjpeg-turbo and GoogleTest, which Debian only has for Linux. Those three
# are built from Debian's own sources into .deps/mingw64; the system's apt
# configuration is left as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/apt-install-missing.sh"
deps="$root/.deps"
prefix="$deps/mingw64"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# Bump when the recipe below changes, so existing builds are redone.
recipe=1

packages=(cmake ninja-build ccache dpkg-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
          wine wine64 xvfb xauth googletest juce-modules-source fst-dev)

install_missing_packages "${packages[@]}"

if [ "$(cat "$prefix/.recipe" 2>/dev/null)" = "$recipe" ]; then
    exit 0
fi

# --- Debian source packages, through a private apt configuration ------------
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
apt_dir="$deps/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# Source lines for the distribution's own suites (codename, -updates,
# -security), taken from the machine's binary lines; other vendors' lines
# are left out.
{
    cat /etc/apt/sources.list 2>/dev/null || true
    cat /etc/apt/sources.list.d/*.list 2>/dev/null || true
} | awk -v c="$codename" '
    $1 == "deb" {
        i = 2
        if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        if ($(i + 1) ~ ("^" c "(-updates|-security)?$")) { $1 = "deb-src"; print }
    }' > "$apt_dir/sources.list"

for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v c="$codename" '
        function flush() {
            if (types ~ /(^|[ \t])deb([ \t]|$)/ && suites ~ ("(^|[ \t])" c "(-updates|-security)?([ \t]|$)") && enabled !~ /no/)
                printf "Types: deb-src\n%s\n\n", body
            types = ""; suites = ""; enabled = ""; body = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
            line = $0
            if (tolower($1) == "types:") { sub(/^[^:]*:[ \t]*/, "", line); types = line; next }
            if (tolower($1) == "suites:") { s = line; sub(/^[^:]*:[ \t]*/, "", s); suites = s }
            if (tolower($1) == "enabled:") { e = line; sub(/^[^:]*:[ \t]*/, "", e); enabled = tolower(e) }
            body = body (body == "" ? "" : "\n") line
        }
        END { flush() }' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done

if ! grep -qs . "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.sources; then
    echo "windows-deps: no $codename source line could be derived from /etc/apt" >&2
    exit 1
fi

# Downloads land in a root-owned project folder, so apt's _apt sandbox user
# could not write them anyway. Files are still checked against the signed
# archive indexes.
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
          -o "APT::Sandbox::User=root")

# A source line some mirror cannot serve is not fatal here; a missing package
# is, below.
apt-get "${apt_opts[@]}" update -qq || echo "windows-deps: some source indexes failed to download" >&2
rm -rf "$deps/src"
mkdir -p "$deps/src"
# The newest version first (it may be a security update); the release's own
# version when a mirror lacks it.
log="$deps/apt-source.log"
: > "$log"
for pkg in libpng1.6 libjpeg-turbo; do
    if ! (cd "$deps/src" && apt-get "${apt_opts[@]}" source -qq "$pkg" >> "$log" 2>&1); then
        echo "windows-deps: newest $pkg source not downloadable, taking $codename's own" >&2
        (cd "$deps/src" && apt-get "${apt_opts[@]}" source -qq "$pkg/$codename" >> "$log" 2>&1) || {
            cat "$log" >&2
            exit 1
        }
    fi
done

png_src="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)"
jpeg_src="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)"
[ -n "$png_src" ] && [ -n "$jpeg_src" ] || { echo "windows-deps: source packages missing" >&2; exit 1; }

# --- Static mingw builds ------------------------------------------------------
rm -rf "$prefix" "$deps/build"
mingw_root=/usr/x86_64-w64-mingw32

# Through the compiler cache when there is one, so a fresh clone on a machine
# that built them before compiles nothing again.
launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export CCACHE_BASEDIR="$deps"

build() {
    local name="$1" src="$2"
    shift 2
    local log="$deps/build-$name.log"
    if ! { cmake -S "$src" -B "$deps/build/$name" -G Ninja -Wno-dev "${launcher[@]}" \
                 -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
                 -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
           cmake --build "$deps/build/$name" &&
           cmake --install "$deps/build/$name"; } > "$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "windows-deps: building $name failed, see $log" >&2
        exit 1
    fi
}

build png "$png_src" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$mingw_root/include" -DZLIB_LIBRARY="$mingw_root/lib/libz.a"

build jpeg "$jpeg_src" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF

# JUCE reads libjpeg's internals (JPEG_INTERNALS), so it needs the private header.
cp "$jpeg_src/jpegint.h" "$prefix/include/"

# jconfig.h leaves out its 'boolean' typedef once <windows.h> has declared one.
# JUCE includes libjpeg inside a namespace of its own and needs the typedef
# there; both are 'unsigned char', so keeping it always changes no ABI.
sed -i 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* keep boolean: JUCE includes libjpeg in its own namespace */|' \
    "$prefix/include/jconfig.h"
{ ! grep -q "__RPCNDR_H__" "$prefix/include/jconfig.h" &&
  grep -q "typedef unsigned char boolean;" "$prefix/include/jconfig.h"; } || {
    echo "windows-deps: unexpected jconfig.h layout" >&2
    exit 1
}

build gtest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON

echo "$recipe" > "$prefix/.recipe"
echo "windows-deps: mingw libraries in $prefix"
