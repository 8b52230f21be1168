#!/usr/bin/env bash
# Regenerates everything under data/ that our tools make: meshes, pictures, music.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
for part in meshes pictures music; do
  bash "$root/scripts/make-$part.sh"
done
