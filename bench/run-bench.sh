#!/usr/bin/env bash
# Measures the demo: frame times per scene against the scene's floor (the same drawing on a
# minimal stand-in for our content) and each scene's first frame in a whole run against its
# median, the share of each scene's CPU time spent in our own code (perf, per shared object),
# start-up time and peak memory over whole runs, and the frame tools' peak over a whole run.
# Usage: bench/run-bench.sh [frames-per-scene]   (runs under Xvfb; takes a few minutes)
#        bench/run-bench.sh --first-frames        (the whole runs alone: one on an empty shader
#                                                  cache, two on a warm one; about 7 minutes)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
first_frames_only=false
if [ "${1:-}" = --first-frames ]; then
  first_frames_only=true
  shift
fi
frames=${1:-60}
configure_build demo scene-frames make-floor-data first-frame-probe frames-by-scene >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t scenes < <("$build/bench/scene-frames" --list)

# Whole runs of the real demo, 0 s through the credits, under the probe: the first on an empty
# shader cache (a first-ever run), the others on the cache it left. Each leaves the probe's
# lines in $work/run-N.probe and its frames by scene in $work/run-N.scenes.
mkdir "$work/cache"
for run in 1 2 3; do
  (cd "$root/data" && MESA_SHADER_CACHE_DIR="$work/cache" PROBE_SECONDS=122 \
    PROBE_FRAMES_LOG="$work/run-$run.frames" LD_PRELOAD="$build/bench/libfirst-frame-probe.so" \
    under_xvfb "$demo_screen" "$build/demo" 2>&1 >/dev/null | grep '^probe:') >"$work/run-$run.probe" || true
  "$build/bench/frames-by-scene" "$work/run-$run.frames" >"$work/run-$run.scenes"
done
# A scene's first frame against its median, in run N.
first_ratio() {
  awk -F'|' -v scene="$1" '$2 ~ " " scene " " { gsub(" ", "", $6); print $6 }' "$work/run-$2.scenes"
}
# The whole runs: the probe's lines and the frames by scene of each.
whole_runs() {
  for run in 1 2 3; do
    echo
    if [ "$run" = 1 ]; then echo "Run $run, empty shader cache:"; else echo "Run $run, warm shader cache:"; fi
    sed 's/^/    /' "$work/run-$run.probe"
    echo
    cat "$work/run-$run.scenes"
  done
}
if $first_frames_only; then
  echo "## Each scene's first frame against its median in whole runs, 0 s through the credits"
  echo "| scene | first frame / median, empty cache | first frame / median, warm cache | warm again |"
  echo "|---|---|---|---|"
  for scene in "${scenes[@]}"; do
    echo "| $scene | $(first_ratio "$scene" 1) | $(first_ratio "$scene" 2) | $(first_ratio "$scene" 3) |"
  done
  whole_runs
  exit 0
fi

"$build/bench/make-floor-data" "$root/data" "$work/floor"
# One scene's row of scene-frames: median and worst ms.
scene_times() {
  under_xvfb "$demo_screen" "$build/bench/scene-frames" --frames "$frames" --scene "$1" --data "$2" 2>/dev/null |
    awk -F'|' -v scene="$1" '$2 ~ " " scene " " { print $6, $7, $8 }'
}

echo "## Frame times against the floor (1280 x 720, Xvfb + llvmpipe, $frames frames per scene)"
echo "Floor: every mesh the 6-quad cube, every picture 4 x 4, every shader the least that"
echo "compiles with the same inputs. Ours and floor alternate scene by scene, so both see"
echo "the same load on the machine; CPU times (the process's, all threads) move least with it."
echo "The first frame columns come from the whole runs below: the scene's first frame against"
echo "its median there, on an empty shader cache (a first-ever run) and on a warm one."
echo "| scene | median ms | floor ms | ours / floor | worst ms | worst / median | CPU ms | floor CPU ms | CPU ours / floor | first frame / median, empty cache | first frame / median, warm cache |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for scene in "${scenes[@]}"; do
  read -r median worst cpu < <(scene_times "$scene" "$root/data")
  read -r floor _ floorCpu < <(scene_times "$scene" "$work/floor")
  awk -v s="$scene" -v m="$median" -v f="$floor" -v w="$worst" -v c="$cpu" -v fc="$floorCpu" \
    -v cold="$(first_ratio "$scene" 1)" -v warm="$(first_ratio "$scene" 2)" \
    'BEGIN { printf "| %s | %.1f | %.1f | %.2f | %.1f | %.2f | %.1f | %.1f | %.2f | %s | %s |\n", s, m, f, m / f, w, w / m, c, fc, c / fc, cold, warm }'
done

echo
echo "## Share of each scene's CPU time in our own code (perf, cpu-clock samples)"
if perf record -e cpu-clock -o "$work/check.data" -- true >/dev/null 2>&1; then
  echo "| scene | our code % | libm % | GL driver, JIT code and other libraries % |"
  echo "|---|---|---|---|"
  for scene in "${scenes[@]}"; do
    rm -f "$work/ctl"; mkfifo "$work/ctl"
    BENCH_PERF_CTL="$work/ctl" under_xvfb "$demo_screen" perf record -q -e cpu-clock -F 4000 -D -1 \
      --control "fifo:$work/ctl" -o "$work/$scene.data" -- \
      "$build/bench/scene-frames" --frames 30 --scene "$scene" >/dev/null 2>&1 || true
    perf report -i "$work/$scene.data" --sort dso --stdio 2>/dev/null | awk -v scene="$scene" '
      $2 == "scene-frames" { sub("%", "", $1); ours = $1 }
      $2 == "libm.so.6" { sub("%", "", $1); libm = $1 }
      END { printf "| %s | %.2f | %.2f | %.2f |\n", scene, ours, libm, 100 - ours - libm }'
  done
else
  echo "perf cannot sample on this machine; skipped"
fi

echo
echo "## Whole runs: start-up, first frames and memory (the real demo from 0 s through the credits, measured by a preloaded probe)"
whole_runs

# The frame tools' peak over a whole run: the storyboard (one process, 0 s through the
# credits) and the export at 2 frames a second in one worker (the largest of its processes).
echo
echo "## Frame tools over a whole run: peak resident memory"
build_targets storyboard export-video >/dev/null 2>&1 || true
if [ -x /usr/bin/time ]; then
  echo "| tool | peak resident kB |"
  echo "|---|---|"
  for tool in storyboard export-video; do
    if [ ! -x "$build/tools/frames/$tool" ]; then
      echo "| $tool | not built |"
      continue
    fi
    args=("$work/storyboard.png")
    [ "$tool" = export-video ] && args=(--fps 2 --jobs 1 "$work/export.mp4")
    peak=$(/usr/bin/time -f 'peak %M' -o "$work/$tool.time" \
      "$build/tools/frames/$tool" "${args[@]}" >/dev/null 2>&1 && awk '{ print $2 }' "$work/$tool.time") ||
      peak="failed"
    echo "| $tool | $peak |"
  done
else
  echo "/usr/bin/time (Debian package time) is missing; skipped"
fi

echo
bash "$root/bench/audio-offset.sh"
