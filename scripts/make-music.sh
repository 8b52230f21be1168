#!/usr/bin/env bash
# Builds the synthesizer and re-renders data/song.ogg from its score (the same bytes on every run).
# BUILD_DIR chooses the CMake build folder (default: build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target make-music -j2
"$build/tools/music/make-music" "$root/data/song.ogg"
