#!/usr/bin/env bash
# Re-makes tests/reference/ from the current build, for when a picture is meant to change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target reference_frames_test
cd "$root/data"
UPDATE_REFERENCE_FRAMES=1 xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/tests/reference_frames_test"
