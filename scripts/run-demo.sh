#!/usr/bin/env bash
# Installs what is missing, builds the demo and runs it from data/.
# Usage: scripts/run-demo.sh [start-seconds]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bash "$root/scripts/install-deps.sh"
configure_build demo

if [ -z "${DISPLAY:-}" ]; then
  echo "No display found: run it under Xvfb instead: xvfb-run -a -s \"-screen 0 $demo_screen\" scripts/run-demo.sh $*" >&2
  exit 1
fi
cd "$root/data"
exec "$build/demo" "$@"
