#!/usr/bin/env bash
# Installs what the demo needs and is missing, builds the demo alone and runs it from data/.
# The display is looked for first, as the dravenkit-quorvel command does: a machine
# without one hears so at once, not after the install and the build.
# Usage: scripts/run-demo.sh [start-seconds]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run it under Xvfb instead (Debian package xvfb):" \
    "xvfb-run -a -s \"-screen 0 $demo_screen\" scripts/run-demo.sh $*" >&2
  exit 1
fi
bash "$root/scripts/install-deps.sh" --demo
configure_build demo
cd "$root/data"
exec "$build/demo" "$@"
