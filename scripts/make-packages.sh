#!/usr/bin/env bash
# Builds the Debian package and the release archive of the demo into build/packages/.
# They come from a build of their own, build/package-build, made with Debian's hardening
# flags (stack protector, fortify, full RELRO with bind-now, PIE) and linked stripped, so
# no debug information is made at all; the build the tests use stays as it is.
# Usage: scripts/make-packages.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
own_build_dir build/package-build
# dpkg-buildflags maps the current folder out of the paths compiled into the binaries.
cd "$root"

bash "$root/scripts/install-deps.sh"
# The Release build type's -O3 comes after dpkg's -O2 and wins: the package is optimised
# as the build the tests and benchmarks use.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_LDFLAGS_MAINT_APPEND=-s
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
flags() { dpkg-buildflags --get "$1"; }
configure_build -DDEMO_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" demo package-files
rm -rf "$root/build/packages"
cpack --config "$build/CPackConfig.cmake" -B "$root/build/packages"
ls -1 "$root"/build/packages/dravenkit-quorvel[_-]*
bash "$root/scripts/make-windows-zip.sh"
