#!/usr/bin/env bash
# Re-makes tests/reference/ from the current build, for when a picture is meant to change.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
configure_build reference_frames_test
cd "$root/data"
UPDATE_REFERENCE_FRAMES=1 under_xvfb "$demo_screen" "$build/tests/reference_frames_test"
