#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Xvfb.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# What the tools keep in a home (Mesa's shader cache, PulseAudio's cookie, dconf's and
# Chromium's files, a Wine prefix) stays in build/ with the rest the tests make.
export HOME=$root/build/home
unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME"

bash "$root/scripts/install-deps.sh"
configure_build

if [ -f "$root/scripts/run-sanitizers.sh" ]; then
  bash "$root/scripts/run-sanitizers.sh"
fi

# The whole suite runs on both SDL 1.2s that viewers have: the classic library and the
# compatibility library over SDL 2. Debian 12 ships the classic one as libsdl1.2debian and
# the compatibility one beside it, in a folder of its own; from Debian 13 on
# libsdl1.2debian is itself the compatibility library, and there is no classic one.
passes=()
sdl_source=$(dpkg-query -W -f='${source:Package}' libsdl1.2debian)
if [ "$sdl_source" = libsdl1.2 ]; then
  passes+=(classic)
else
  echo "== no classic SDL 1.2 here: libsdl1.2debian $(dpkg-query -W -f='${Version}' libsdl1.2debian)" \
    "is the compatibility library ($sdl_source); every test runs once, on it =="
fi
compat_library=$(dpkg -L libsdl1.2-compat | grep '/libSDL-1.2.so.0$' || true)
if [ -n "$compat_library" ] || [ ${#passes[@]} -eq 0 ]; then passes+=(compatibility); fi
# Side by side, a test per core up to the four tried: each end-to-end program draws on an
# X display of its own. On 2 cores the suite took 232 and 244 s so, 375 s one at a time.
jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4
failed=()
for sdl in "${passes[@]}"; do
  echo "== every test on the $sdl SDL 1.2 =="
  library_path=${LD_LIBRARY_PATH:-}
  if [ "$sdl" = compatibility ] && [ -n "$compat_library" ]; then
    library_path=$(dirname "$compat_library")${library_path:+:$library_path}
  fi
  LD_LIBRARY_PATH=$library_path under_xvfb "$demo_screen" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" || failed+=("$sdl")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "tests failed on the ${failed[*]} SDL 1.2" >&2
  exit 1
fi

# --- package test: builds the .deb and the archive, installs, runs and removes them ---
bash "$root/tests/package_test.sh"
# --- end of package test ---

# The same on Debian 13, in a root of its own made with debootstrap: the build, a part of
# the suite, and the .deb just made installed and played there.
bash "$root/tests/debian13_test.sh"

# The Windows zip under Wine: once, whichever SDL 1.2 the Linux runs used.
bash "$root/tests/windows_test.sh"
