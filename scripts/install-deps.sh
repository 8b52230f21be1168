#!/usr/bin/env bash
# Installs the Debian packages the demo, its tools and its tests need. Safe to run again.
# With --demo only what the demo itself needs to build and run (scripts/run-demo.sh: a
# third of the packages and a quarter of the download of the whole list). With --list it
# only prints their names, one a line; with --without NAME... it leaves those out (a
# Debian 13 root of the tests' own needs no Windows tool chain, for one).
# Every name exists on Debian 12 and 13 alike (libclang-rt-dev follows the default clang;
# libsdl1.2-compat is the compatibility library on 12, a transitional package on 13).
# Usage: scripts/install-deps.sh [--demo] [--list | --without NAME...]
set -euo pipefail

# Mesa's drivers (libgl1-mesa-dri) draw the demo's window where no GPU driver is installed.
demo_packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dri
  libvorbis-dev libkissfft-dev
)
packages=(
  "${demo_packages[@]}" dpkg-dev libsdl1.2-compat
  libpng-dev libebur128-dev libcairo2-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool openbox ffmpeg vorbis-tools valgrind chromium
  mesa-vulkan-drivers weston
  pulseaudio pulseaudio-utils libpulse-dev
  clang libclang-rt-dev
  lintian desktop-file-utils appstream man-db debootstrap
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 zip unzip
)

if [ "${1:-}" = --demo ]; then
  packages=("${demo_packages[@]}")
  shift
fi
case "${1:-}" in
  --list)
    printf '%s\n' "${packages[@]}"
    exit 0
    ;;
  --without)
    shift
    kept=()
    for p in "${packages[@]}"; do [[ " $* " == *" $p "* ]] || kept+=("$p"); done
    packages=("${kept[@]}")
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
