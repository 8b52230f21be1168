#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Xvfb.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bash "$root/scripts/install-deps.sh"
configure_build

if [ -f "$root/scripts/run-sanitizers.sh" ]; then
  bash "$root/scripts/run-sanitizers.sh"
fi

# The whole suite runs on both SDL 1.2s that viewers have: the classic library and the
# compatibility library that newer distributions ship instead (here beside the classic
# one, in a folder of its own).
compat_dir=$(dirname "$(dpkg -L libsdl1.2-compat | grep '/libSDL-1.2.so.0$')")
failed=()
for sdl in classic compatibility; do
  echo "== every test on the $sdl SDL 1.2 =="
  library_path=${LD_LIBRARY_PATH:-}
  [ "$sdl" = classic ] || library_path=$compat_dir${library_path:+:$library_path}
  LD_LIBRARY_PATH=$library_path under_xvfb 1280x720x24 \
    ctest --test-dir "$build" --output-on-failure || failed+=("$sdl")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "tests failed on the ${failed[*]} SDL 1.2" >&2
  exit 1
fi

# --- package test: builds the .deb and the archive, installs, runs and removes them ---
bash "$root/tests/package_test.sh"
# --- end of package test ---

# The Windows zip under Wine: once, whichever SDL 1.2 the Linux runs used.
bash "$root/tests/windows_test.sh"
