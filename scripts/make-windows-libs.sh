#!/usr/bin/env bash
# Cross-builds the libraries the demo links, for 64-bit Windows, from Debian's own source
# packages of the versions this machine's Linux build uses, into a prefix that later runs
# reuse as long as those versions stay the same. The sources come through a private apt
# configuration naming the system's own Debian archive, so the system's apt state is left
# as it is. GLU and OpenGL come with MinGW-w64; the prefix gets pkg-config files for them.
# Usage: scripts/make-windows-libs.sh [CACHE-DIR]   (default: build/windows-libs;
# the libraries go to CACHE-DIR/prefix)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cache=$(mkdir -p "${1:-$root/build/windows-libs}" && cd "${1:-$root/build/windows-libs}" && pwd)
prefix=$cache/prefix
host=x86_64-w64-mingw32
jobs=$(($(nproc) < 2 ? $(nproc) : 2))

# Each library by the binary package of the Linux build, so the source version is the same.
binaries=(zlib1g libpng16-16 libogg0 libvorbisfile3 libkissfft-float131 libglew2.2
  libsdl1.2debian)
sources=()
for binary in "${binaries[@]}"; do
  sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$binary")")
done
stamp=$prefix/built-from
# A change of this script or of our own IMG_Load builds them anew.
wanted="${sources[*]} $(cat "$0" "$root"/packaging/windows/SDL_image.h "$root"/packaging/windows/*.c |
  sha256sum | cut -c1-16)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  echo "windows libraries: reused $prefix"
  exit 0
fi
rm -rf "$prefix" "$cache/src"
mkdir -p "$prefix" "$cache/src" "$cache/apt/sources" "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"

# deb-src entries for the Debian archives the system's apt already names.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$file"
done >"$cache/apt/sources/debian.list"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && awk 'BEGIN { RS = ""; ORS = "\n\n" } /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
    sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
done >"$cache/apt/sources/debian.sources"
apt_private=(-o Dir::Etc::SourceList="$cache/apt/sources/debian.list"
  -o Dir::Etc::SourceParts="$cache/apt/sources" -o Dir::State::Lists="$cache/apt/lists"
  -o Dir::Cache="$cache/apt/cache" -o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" -q update >"$cache/apt/update.log"

# The installed version first; once the archive has moved on to newer Debian revisions
# (security fixes) or lacks a file of it, the newest revision of the same upstream
# version that it serves whole.
fetch_source() {  # fetch_source <source>=<version>
  local name=${1%%=*} version=${1#*=} upstream candidate
  upstream=${version#*:}
  upstream=${upstream%-*}
  for candidate in "$version" $(apt-cache "${apt_private[@]}" showsrc --only-source "$name" |
    sed -n 's/^Version: //p' | grep -E "^([0-9]+:)?${upstream//./\\.}-" | sort -rV); do
    if (cd "$cache/src" && apt-get "${apt_private[@]}" -q source "$name=$candidate" >>"$cache/apt/source.log" 2>&1); then
      echo "windows libraries: source $name $candidate"
      return 0
    fi
  done
  echo "no source of $name $upstream in the archive; see $cache/apt/source.log" >&2
  return 1
}
for source in "${sources[@]}"; do fetch_source "$source"; done

source_dir() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n1; }
log() { echo "windows libraries: $*"; }

# The GCC run-time goes into each DLL, so none of its own DLLs has to be shipped.
export CC=$host-gcc-posix CXX=$host-g++-posix
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib -static-libgcc"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
configure_make() {  # configure_make <dir> <configure options...>
  local dir=$1
  shift
  (cd "$dir" && ./configure --host=$host --prefix="$prefix" --disable-static "$@" >configure.log 2>&1 &&
    make -j"$jobs" >make.log 2>&1 && make install >install.log 2>&1) ||
    { tail -n 30 "$dir"/*.log >&2; exit 1; }
}

# zlib only as a static library, for libpng.
log "zlib"
(cd "$(source_dir zlib)" && CHOST=$host ./configure --prefix="$prefix" --static >configure.log 2>&1 &&
  make -j"$jobs" libz.a >make.log 2>&1 && make install >install.log 2>&1)

# libtool links no DLL against a static zlib, so libpng is static too; its users then
# link zlib themselves.
log "libpng"
configure_make "$(source_dir libpng1.6)" --enable-static
sed -i 's/^Libs: .*/& -lz/' "$prefix/lib/pkgconfig/libpng16.pc"

log "libogg, libvorbis"
configure_make "$(source_dir libogg)"
configure_make "$(source_dir libvorbis)" --disable-examples --disable-docs

# Its install rules know folders only on Unix, so they are named here.
log "kissfft"
cmake -S "$(source_dir kissfft)" -B "$cache/src/kissfft-build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_BINDIR=bin -DCMAKE_INSTALL_LIBDIR=lib \
  -DCMAKE_INSTALL_INCLUDEDIR=include -DCMAKE_BUILD_TYPE=Release -DKISSFFT_DATATYPE=float \
  -DKISSFFT_STATIC=OFF -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF -DKISSFFT_PKGCONFIG=ON >"$cache/src/kissfft.log" 2>&1
cmake --build "$cache/src/kissfft-build" -j"$jobs" --target install >>"$cache/src/kissfft.log" 2>&1

# GLEW's install rules put the DLL and its import library in the right places only for
# a native MinGW build; here they are placed by hand.
log "GLEW"
(cd "$(source_dir glew)" && make SYSTEM=linux-mingw64 -j"$jobs" glew.lib.shared >make.log 2>&1 &&
  make SYSTEM=linux-mingw64 GLEW_PREFIX="$prefix" GLEW_DEST="$prefix" install.include install.pkgconfig \
    >install.log 2>&1 &&
  install -m 0755 lib/glew32.dll "$prefix/bin/" && install -m 0644 lib/libglew32.dll.a "$prefix/lib/")

log "SDL 1.2"
# Its output stays on the streams the program was given: a console, a pipe, or none.
configure_make "$(source_dir libsdl1.2)" --disable-nasm --disable-stdio-redirect
# Debian's sdl.pc keeps SDLmain, which is the entry point on Windows, for static links only.
sed -i 's/^Libs: .*/Libs: -L${libdir} -lmingw32 -lSDLmain -lSDL -mwindows/' "$prefix/lib/pkgconfig/sdl.pc"

# SDL_image 1.2: the archive serves the description of its source package but not the
# tarball, so the one function of it the demo calls, IMG_Load of PNG pictures, is built
# from packaging/windows over libpng, as a static library the executable takes in.
log "IMG_Load over libpng, in place of SDL_image 1.2"
$CC -O2 -Wall -Wextra -c "$root/packaging/windows/sdl-image-png.c" -I"$prefix/include/SDL" \
  $(pkg-config --cflags libpng) -o "$cache/src/sdl-image-png.o"
$host-ar rcs "$prefix/lib/libsdl-image-png.a" "$cache/src/sdl-image-png.o"
cp "$root/packaging/windows/SDL_image.h" "$prefix/include/SDL/"
printf 'libdir=%s\nName: SDL_image\nDescription: IMG_Load over libpng\nVersion: 1.2.12\nRequires: sdl libpng\nLibs: -L${libdir} -lsdl-image-png\n' \
  "$prefix/lib" >"$prefix/lib/pkgconfig/SDL_image.pc"

# OpenGL and GLU come with MinGW-w64: pkg-config files let the demo's build find them
# by the same names as on Linux.
for pc in "gl opengl32" "glu glu32"; do
  set -- $pc
  printf 'Name: %s\nDescription: MinGW-w64 import library\nVersion: 1\nLibs: -l%s\n' "$1" "$2" \
    >"$prefix/lib/pkgconfig/$1.pc"
done

# Each library's licence, to go with its DLL.
mkdir -p "$prefix/licences"
for licence in zlib:LICENSE libpng1.6:LICENSE libogg:COPYING libvorbis:COPYING kissfft:COPYING \
  glew:LICENSE.txt libsdl1.2:COPYING; do
  cp "$(source_dir "${licence%%:*}")/${licence#*:}" "$prefix/licences/${licence%%:*}.txt"
done
# kissfft's COPYING names its licence; the text is beside it.
cat "$(source_dir kissfft)/LICENSES/BSD-3-Clause" >>"$prefix/licences/kissfft.txt"

echo "$wanted" >"$stamp"
log "built into $prefix: $(du -sh "$prefix" | cut -f1)"
