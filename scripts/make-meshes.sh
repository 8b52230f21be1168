#!/usr/bin/env bash
# Builds the mesh generator and rewrites data/models/*.raw (the same bytes on every run).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

configure_build make-meshes
mkdir -p "$root/data/models"
"$build/tools/meshes/make-meshes" "$root/data/models"
