#!/usr/bin/env bash
# Builds the picture generator and redraws every picture under data/.
# Usage: scripts/make-pictures.sh [NAME...]   (only pictures whose path contains a NAME)
# BUILD_DIR chooses the CMake build folder (default: build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target make-pictures -j2
mkdir -p "$root/data/images"
"$build/tools/pictures/make-pictures" "$root/data" "$@"
