#!/usr/bin/env bash
# The real sound path on both SDL libraries: the demo plays from 28 s through a PulseAudio
# server of its own (null sink) while the sink's monitor is recorded. Per run: where the first
# sound heard is in the song against the start time, gaps and drift over 10 s, and the
# picture minus the sound (ms; positive = the picture is ahead) over the frames drawn.
# Usage: bench/audio-offset.sh [runs-per-library]   (runs under Xvfb; about a minute per run)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-3}
configure_build sound_output_pulse_test >/dev/null
compat=$(dpkg -L libsdl1.2-compat 2>/dev/null | grep -m1 '/libSDL-1\.2\.so\.0$' | xargs -r dirname || true)

echo "## Audio against the picture (pulse null sink, Xvfb + llvmpipe, from 28 s for 10 s)"
echo "| library | first sound ms | gaps | drift ms | frames | offset median ms | 5% ms | 95% ms |"
echo "|---|---|---|---|---|---|---|---|"
for library in classic compat; do
  path=""
  if [ "$library" = compat ]; then
    [ -n "$compat" ] || { echo "| compat | not installed |||||||"; continue; }
    path=$compat
  fi
  for ((run = 1; run <= runs; run++)); do
    line=$(cd "$root/data" && LD_LIBRARY_PATH=$path under_xvfb "$demo_screen" \
      "$build/tests/sound_output_pulse_test" --gtest_filter='*WithoutGaps*' 2>&1 | grep '^pulse:' || true)
    if [ -z "$line" ]; then
      echo "| $library | no measurement |||||||"
      continue
    fi
    echo "$line" | sed -E 's/^pulse: first sound ([-+0-9.]+) ms.*; ([0-9]+) gaps, drift ([-+0-9.]+) ms.* over ([0-9]+) frames: median ([-+0-9.]+) ms, 5% ([-+0-9.]+) ms, 95% ([-+0-9.]+) ms$/| '"$library"' | \1 | \2 | \3 | \4 | \5 | \6 | \7 |/'
  done
done
