#!/usr/bin/env bash
# Cross-builds the libraries the demo links, for 64-bit Windows, from Debian 12's source
# packages, into a prefix that later runs reuse as long as the Linux build's versions of
# those libraries stay the same. On Debian 12 each source is the version the Linux build
# uses; elsewhere it is the newest one Debian 12 serves: Debian 13's SDL 1.2 is the
# compatibility library over SDL 2, which has no Windows build here, and Debian 12's
# sources stay on the archive for every release. They come through a private apt
# configuration naming the system's own Debian archive, so the system's apt state is left
# as it is. GLU and OpenGL come with MinGW-w64; the prefix gets pkg-config files for them.
# Every step writes a log of its own into CACHE-DIR/logs and shows its end when it fails.
# Usage: scripts/make-windows-libs.sh [CACHE-DIR]   (default: build/windows-libs;
# the libraries go to CACHE-DIR/prefix)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
trap 'echo "windows libraries: failed at line $LINENO of $0" >&2' ERR
cache=$(mkdir -p "${1:-$root/build/windows-libs}" && cd "${1:-$root/build/windows-libs}" && pwd)
prefix=$cache/prefix
logs=$cache/logs
host=x86_64-w64-mingw32
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
release=bookworm

# Each library as "<source package>:<development package of the Linux build>"; the
# development packages keep their names across releases, where the run-time ones do not
# (libpng16-16 is libpng16-16t64 on Debian 13).
libraries=(zlib:zlib1g-dev libpng1.6:libpng-dev libogg:libogg-dev libvorbis:libvorbis-dev
  kissfft:libkissfft-dev glew:libglew-dev libsdl1.2:libsdl1.2-dev)
used=()
for library in "${libraries[@]}"; do
  used+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "${library#*:}")")
done
stamp=$prefix/built-from
# A change of this script or of our own IMG_Load builds them anew.
wanted="${used[*]} $(cat "$0" "$root"/packaging/windows/SDL_image.h "$root"/packaging/windows/*.c |
  sha256sum | cut -c1-16)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  echo "windows libraries: reused $prefix"
  exit 0
fi
# libtool asks Wine (winepath) for the Windows names of the build's folders, and Wine makes
# a prefix for that on first use: 700 MB, in ~/.wine unless told otherwise. It goes here
# and away once the libraries are built; nothing later needs it.
export WINEPREFIX=$cache/wine WINEDEBUG=-all
end_wine() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
}
trap end_wine EXIT
rm -rf "$prefix" "$cache/src" "$logs" "$WINEPREFIX"
mkdir -p "$prefix" "$cache/src" "$logs" "$cache/apt/sources" "$cache/apt/lists/partial" \
  "$cache/apt/cache/archives/partial"

say() { echo "windows libraries: $*"; }

# step <name> <command...>: runs one step with its output in logs/<name>.log; when it fails,
# shows the end of that log and stops. (Inside the command, set -e does not hold: chain
# with &&.)
step() {
  local name=$1 log=$logs/$1.log
  shift
  say "$name"
  "$@" >"$log" 2>&1 || {
    echo "windows libraries: $name failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  }
}

# The Debian archives the system's apt names for binary packages, in one-line and deb822
# lists: the main archive (.../debian) and the security one (.../debian-security).
system_archives() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$file" ]; then
      sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' "$file"
    fi
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = "" } {
      types = ""; uris = ""; enabled = "yes"; n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] ~ /^Types:/) types = lines[i]
        if (lines[i] ~ /^URIs:/) uris = lines[i]
        if (lines[i] ~ /^Enabled:/) enabled = tolower(lines[i])
      }
      if (types ~ /[: \t]deb([ \t]|$)/ && enabled !~ /no/) { sub(/^URIs:[ \t]*/, "", uris); print uris }
    }' "$file"
  done
}
archives=$(system_archives | tr ' \t' '\n\n' | sed 's|/*$||' | sort -u)
main_archives=$(grep '/debian$' <<<"$archives" || true)
security_archives=$(grep '/debian-security$' <<<"$archives" || true)
if [ -z "$main_archives" ]; then
  echo "windows libraries: the system's apt names no Debian archive (a URI ending in /debian)" >&2
  exit 1
fi
# Debian's own mirrors serve the security archive beside the main one.
[ -n "$security_archives" ] || security_archives=$(sed 's|$|-security|' <<<"$main_archives")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
: >"$cache/apt/sources/none.list"
rm -f "$cache/apt/sources/debian.list"
signed_by=""
[ ! -f "$keyring" ] || signed_by="Signed-By: $keyring"
printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n%s\n\n' \
  "$(echo $main_archives)" "$release $release-updates" "$signed_by" \
  "$(echo $security_archives)" "$release-security" "$signed_by" >"$cache/apt/sources/debian.sources"
apt_private=(-o Dir::Etc::SourceList="$cache/apt/sources/none.list"
  -o Dir::Etc::SourceParts="$cache/apt/sources" -o Dir::State::Lists="$cache/apt/lists"
  -o Dir::Cache="$cache/apt/cache" -o APT::Sandbox::User=root)
step apt-update apt-get "${apt_private[@]}" -q update

upstream_of() {  # upstream_of <version>: without epoch and Debian revision
  local version=${1#*:}
  echo "${version%-*}"
}

# fetch_source <source> <source>=<version> of the Linux build. Where Debian 12 has the
# source in the upstream version the Linux build uses (on Debian 12, always): that version
# first, then, once the archive has moved on to newer Debian revisions (security fixes) or
# lacks a file of it, the newest revision of the same upstream version that it serves
# whole. Otherwise (Debian 13's SDL 1.2 comes from another source, its zlib is newer): the
# newest version Debian 12 serves whole. The archive may list a version whose files it no
# longer serves (libpng1.6 1.6.39-2+deb12u6 in bookworm-security), hence the next ones.
fetch_source() {
  local name=$1 used_name=${2%%=*} used_version=${2#*=} listed version candidates=()
  listed=$(apt-cache "${apt_private[@]}" showsrc --only-source "$name" | sed -n 's/^Version: //p' |
    sort -u | sort -rV)
  if [ "$used_name" = "$name" ]; then
    for version in $listed; do
      [ "$(upstream_of "$version")" = "$(upstream_of "$used_version")" ] && candidates+=("$version")
    done
    [ ${#candidates[@]} -eq 0 ] || candidates=("$used_version" "${candidates[@]}")
  fi
  if [ ${#candidates[@]} -eq 0 ] && [ -n "$listed" ]; then mapfile -t candidates <<<"$listed"; fi
  for version in "${candidates[@]}"; do
    if (cd "$cache/src" && apt-get "${apt_private[@]}" -q source "$name=$version") >>"$logs/sources.log" 2>&1; then
      say "source $name $version"
      return 0
    fi
  done
  echo "windows libraries: no source of $name among: ${candidates[*]:-none listed}; the end of $logs/sources.log:" >&2
  tail -n 20 "$logs/sources.log" >&2
  exit 1
}
for i in "${!libraries[@]}"; do fetch_source "${libraries[i]%%:*}" "${used[i]}"; done

in_source() {  # in_source <source>: enters its unpacked folder
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n1)
  [ -n "$dir" ] || { echo "no unpacked source of $1 in $cache/src"; return 1; }
  cd "$dir"
}

# The GCC run-time goes into each DLL, so none of its own DLLs has to be shipped.
export CC=$host-gcc-posix CXX=$host-g++-posix
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib -static-libgcc"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
configure_make() (  # configure_make <source> <configure options...>
  in_source "$1" && shift &&
    ./configure --host=$host --prefix="$prefix" --disable-static "$@" && make -j"$jobs" && make install
)

# zlib only as a static library, for libpng.
build_zlib() (
  in_source zlib && CHOST=$host ./configure --prefix="$prefix" --static && make -j"$jobs" libz.a &&
    make install
)
step zlib build_zlib

# libtool links no DLL against a static zlib, so libpng is static too; its users then
# link zlib themselves.
build_libpng() {
  configure_make libpng1.6 --enable-static && sed -i 's/^Libs: .*/& -lz/' "$prefix/lib/pkgconfig/libpng16.pc"
}
step libpng build_libpng

step libogg configure_make libogg
step libvorbis configure_make libvorbis --disable-examples --disable-docs

# Its install rules know folders only on Unix, so they are named here.
build_kissfft() (
  in_source kissfft &&
    cmake -S . -B "$cache/src/kissfft-build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_BINDIR=bin -DCMAKE_INSTALL_LIBDIR=lib \
      -DCMAKE_INSTALL_INCLUDEDIR=include -DCMAKE_BUILD_TYPE=Release -DKISSFFT_DATATYPE=float \
      -DKISSFFT_STATIC=OFF -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF -DKISSFFT_PKGCONFIG=ON &&
    cmake --build "$cache/src/kissfft-build" -j"$jobs" --target install
)
step kissfft build_kissfft

# GLEW's install rules put the DLL and its import library in the right places only for
# a native MinGW build; here they are placed by hand.
build_glew() (
  in_source glew && make SYSTEM=linux-mingw64 -j"$jobs" glew.lib.shared &&
    make SYSTEM=linux-mingw64 GLEW_PREFIX="$prefix" GLEW_DEST="$prefix" install.include install.pkgconfig &&
    install -m 0755 lib/glew32.dll "$prefix/bin/" && install -m 0644 lib/libglew32.dll.a "$prefix/lib/"
)
step glew build_glew

# Its output stays on the streams the program was given: a console, a pipe, or none.
# Debian's sdl.pc keeps SDLmain, which is the entry point on Windows, for static links only.
build_sdl() {
  configure_make libsdl1.2 --disable-nasm --disable-stdio-redirect &&
    sed -i 's/^Libs: .*/Libs: -L${libdir} -lmingw32 -lSDLmain -lSDL -mwindows/' "$prefix/lib/pkgconfig/sdl.pc"
}
step sdl1.2 build_sdl

# SDL_image 1.2: the archive serves the description of its source package but not the
# tarball, so the one function of it the demo calls, IMG_Load of PNG pictures, is built
# from packaging/windows over libpng, as a static library the executable takes in.
build_img_load() {
  $CC -O2 -Wall -Wextra -c "$root/packaging/windows/sdl-image-png.c" -I"$prefix/include/SDL" \
    $(pkg-config --cflags libpng) -o "$cache/src/sdl-image-png.o" &&
    $host-ar rcs "$prefix/lib/libsdl-image-png.a" "$cache/src/sdl-image-png.o" &&
    cp "$root/packaging/windows/SDL_image.h" "$prefix/include/SDL/" &&
    printf 'libdir=%s\nName: SDL_image\nDescription: IMG_Load over libpng\nVersion: 1.2.12\nRequires: sdl libpng\nLibs: -L${libdir} -lsdl-image-png\n' \
      "$prefix/lib" >"$prefix/lib/pkgconfig/SDL_image.pc"
}
step img-load build_img_load

# OpenGL and GLU come with MinGW-w64: pkg-config files let the demo's build find them
# by the same names as on Linux.
for pc in "gl opengl32" "glu glu32"; do
  set -- $pc
  printf 'Name: %s\nDescription: MinGW-w64 import library\nVersion: 1\nLibs: -l%s\n' "$1" "$2" \
    >"$prefix/lib/pkgconfig/$1.pc"
done

# Each library's licence, to go with its DLL.
copy_licences() (
  mkdir -p "$prefix/licences" &&
    for licence in zlib:LICENSE libpng1.6:LICENSE libogg:COPYING libvorbis:COPYING kissfft:COPYING \
      glew:LICENSE.txt libsdl1.2:COPYING; do
      (in_source "${licence%%:*}" && cp "${licence#*:}" "$prefix/licences/${licence%%:*}.txt") || exit 1
    done &&
    # kissfft's COPYING names its licence; the text is beside it.
    in_source kissfft && cat LICENSES/BSD-3-Clause >>"$prefix/licences/kissfft.txt"
)
step licences copy_licences

echo "$wanted" >"$stamp"
say "built into $prefix: $(du -sh "$prefix" | cut -f1)"
