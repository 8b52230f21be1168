#!/usr/bin/env bash
# Regenerates everything under data/ that our tools make: meshes, pictures, music.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for part in meshes pictures music; do
  bash "$root/scripts/make-$part.sh"
done
