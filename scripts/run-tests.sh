#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)"

if [ -f "$root/scripts/run-sanitizers.sh" ]; then
  bash "$root/scripts/run-sanitizers.sh"
fi

xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$root/build" --output-on-failure

# --- package test: builds the .deb and the archive, installs, runs and removes them ---
bash "$root/tests/package_test.sh"
# --- end of package test ---
