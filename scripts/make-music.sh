#!/usr/bin/env bash
# Builds the synthesizer and re-renders data/song.ogg from its score (the same bytes on every run).
# BUILD_DIR chooses the CMake build folder (default: build).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
configure_build make-music
"$build/tools/music/make-music" "$root/data/song.ogg"
