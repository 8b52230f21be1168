#!/usr/bin/env bash
# Builds the picture generator and redraws every picture under data/.
# Usage: scripts/make-pictures.sh [NAME...]   (only pictures whose path contains a NAME)
# BUILD_DIR chooses the CMake build folder (default: build).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
configure_build make-pictures
mkdir -p "$root/data/images"
"$build/tools/pictures/make-pictures" "$root/data" "$@"
