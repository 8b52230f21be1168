#!/usr/bin/env bash
# Builds the mesh generator and rewrites data/models/*.raw (the same bytes on every run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target make-meshes
mkdir -p "$root/data/models"
"$build/tools/meshes/make-meshes" "$root/data/models"
