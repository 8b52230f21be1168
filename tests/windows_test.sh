#!/usr/bin/env bash
# The Windows zip under Wine, with a Wine prefix and an Xvfb of its own. The zip is
# unpacked in a fresh folder and the demo started from another working directory.
# - Through a sound server of the test's own (a PulseAudio null sink, which Wine's pulse
#   driver finds), from 28 s: what the sink plays is the song from the start time and goes
#   on with it (heard-song follows it). Wine itself drops out under load: the tone program
#   tests/probes/wine_tone.c, SDL alone, drops out as the demo does, so the gaps are told,
#   not held against the demo. Then wine-position, the demo's sound layer alone, logs the
#   position it reports: a frame drawn at that moment shows what was heard then.
# Then Wine is given no sound device, as on a machine without a sound card.
# - From a few start times the window shows what the Linux frame tool renders for that
#   moment (16 x 9 block averages, as the window test compares), the sound layer says it
#   plays silently, and a key ends the demo with status 0.
# - Fatal errors (no song.ogg, no shader file, a driver without OpenGL 2.0): their line
#   and status 1. Started without standard streams, as from Windows' desktop, the line
#   comes in a message box instead, and the demo ends with status 1 once it is closed.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

if [ -z "${WINDOWS_TEST_DISPLAY:-}" ]; then
  WINDOWS_TEST_DISPLAY=1 rerun_under_xvfb "$demo_screen" "$@"
fi

work=$(mktemp -d /tmp/windows-test-XXXXXX)
export WINEPREFIX=$work/wine WINEDEBUG=-all
# No Mono or Gecko installer, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
demo_pid="" listener_pid="" pulse_pid=""

cleanup() {
  local pid
  for pid in "$demo_pid" "$listener_pid" "$pulse_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "windows test: FAILED: $*" >&2
  exit 1
}

started=$SECONDS
bash "$root/scripts/make-windows-zip.sh" >"$work/make-zip.log" 2>&1 || fail "making the zip: $(cat "$work/make-zip.log")"
zip=$(ls "$root"/build/packages/dravenkit-quorvel-*-win64.zip)
echo "zip: $(basename "$zip"), $(du -k "$zip" | cut -f1) KB, made in $((SECONDS - started)) s"
mkdir -p "$work/unpacked" "$work/elsewhere"
unzip -q "$zip" -d "$work/unpacked"
demo=$(ls "$work"/unpacked/*/dravenkit-quorvel.exe)

started=$SECONDS
wineboot -i >"$work/wineboot.log" 2>&1 && wineserver -w || fail "creating the Wine prefix: $(cat "$work/wineboot.log")"
echo "wine: prefix made in $((SECONDS - started)) s"

# Starts a Windows program (a path) with the given arguments from a working directory, in the
# background; the demo starts from a folder of its own.
start_in() {  # start_in <dir> <exe> <label> <args...>
  local dir=$1 exe=$2 label=$3
  shift 3
  (cd "$dir" && exec wine "$exe" "$@") >"$work/$label.out" 2>"$work/$label.err" &
  demo_pid=$!
}
start_demo() { start_in "$work/elsewhere" "$@"; }  # start_demo <exe> <label> <args...>

# Files the demo wrote, without the carriage returns of Windows' line ends.
lines() { cat "$@" | tr -d '\r'; }

# Waits up to <seconds> for the demo to end; sets status to its exit status, or "running".
wait_demo() {  # wait_demo <seconds>
  local start=$SECONDS
  while kill -0 "$demo_pid" 2>/dev/null && [ $((SECONDS - start)) -lt "$1" ]; do sleep 0.2; done
  status=running
  kill -0 "$demo_pid" 2>/dev/null && return
  status=0
  wait "$demo_pid" || status=$?
  demo_pid=""
}

# Pictures of an ffmpeg input as 16 x 9 block averages of their colour values, one line each.
blocks() {
  ffmpeg -loglevel error "$@" -vf scale=16:9:flags=area -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w432
}

# Candidate moments: every quarter second of the first eight after the start time, as the
# screenshot lands somewhere in them. Two pictures show the same moment when their mean
# difference per colour value is below 10 and below 0.4 of the candidate's own mean
# difference from black (dark scenes lie close to black in absolute terms).
make_candidates() {  # make_candidates <start> -> file of lines "<threshold> <blocks...>"
  local start=$1 times=() t
  for step in $(seq 0 32); do times+=("$(awk -v s="$start" -v i="$step" 'BEGIN { printf "%.3f", s + i / 4 }')"); done
  mkdir -p "$work/frames-$start"
  (cd "$root/data" && "$build/tools/frames/render-frames" --out "$work/frames-$start" "${times[@]}" >/dev/null 2>&1) ||
    fail "the frame tool could not render the moments after $start s"
  for t in "${times[@]}"; do
    blocks -i "$work/frames-$start/frame-$t.png" -frames:v 1 |
      awk '{ for (i = 1; i <= NF; i++) black += $i; black /= NF; same = 0.4 * black; if (same > 10) same = 10;
             print same, $0 }'
  done >"$work/candidates-$start"
}

# Whether one of a burst of screenshots (eight a second for two seconds: a screenshot
# costs its process's start-up, which on a busy machine is most of a second) comes close
# enough to a candidate: "shown" or "none", and the nearest mean difference.
screen_matches() {  # screen_matches <candidates file>
  blocks -f x11grab -framerate 8 -video_size "$demo_screen_size" -i "$DISPLAY" -frames:v 16 | awk -v file="$1" '
    BEGIN { while ((getline line < file) > 0) candidates[++count] = line }
    {
      for (k = 1; k <= count; k++) {
        split(candidates[k], c, " "); sum = 0
        for (i = 1; i <= NF; i++) { d = $i - c[i + 1]; sum += d < 0 ? -d : d }
        mean = sum / NF
        if (nearest == "" || mean < nearest) nearest = mean
        if (mean < c[1]) shown = 1
      }
    }
    END { printf "%s %.2f\n", shown ? "shown" : "none", nearest }'
}

build_targets render-frames heard-song >/dev/null
cmake --build "$root/build-win64" --target wine-position >"$work/probe-build.log" 2>&1 ||
  fail "building wine-position: $(cat "$work/probe-build.log")"
# Beside the zip's DLLs and song, in a copy of the folder: the zip's own stays as it came.
cp -al "$work/unpacked" "$work/probe"
cp "$root/build-win64/wine-position.exe" "$work/probe"/*/

# --- with a sound server ---
pulse=$work/pulse
mkdir -p "$pulse"
HOME=$pulse XDG_RUNTIME_DIR=$pulse PULSE_RUNTIME_PATH=$pulse pulseaudio -n --daemonize=no \
  --exit-idle-time=-1 --load="module-null-sink sink_name=out rate=44100 channels=2 format=s16le" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" >"$pulse/server.log" 2>&1 &
pulse_pid=$!
server=unix:$pulse/native
ready=$((SECONDS + 20))
until pactl --server="$server" info >/dev/null 2>&1; do
  [ "$SECONDS" -lt "$ready" ] || fail "the sound server did not start: $(cat "$pulse/server.log")"
  sleep 0.2
done
song_start=28

# Starts heard-song on the server in the background: listen <label> <seconds> [ARG...].
listen() {
  local label=$1 seconds=$2
  shift 2
  "$build/tests/heard-song" --server "$server" --song "$root/data/song.ogg" --start "$song_start" \
    --seconds "$seconds" --wait 120 "$@" >"$work/$label.heard" 2>&1 &
  listener_pid=$!
}
# Waits for heard-song to finish and sets line to what it heard; fails when it heard no song.
heard() {  # heard <label>
  local status=0
  wait "$listener_pid" || status=$?
  listener_pid=""
  [ "$status" = 0 ] || fail "$1: $(cat "$work/$1.heard")"
  line=$(sed -n 's/^heard: //p' "$work/$1.heard")
  echo "$1: heard $line"
}
# The number before <unit> after <words> in a heard-song line: figure <line> <words> <unit>.
figure() { sed -nE "s/.*$2 ([-+0-9.]+) $3.*/\1/p" <<<"$1"; }
# Whether <value> lies in [<low>, <high>]: within <value> <low> <high>.
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "" && v >= lo && v <= hi) }'; }

# The demo, as a Windows user's desktop plays it: the song from the start time, through
# the sound device, until a key.
label=sound
listen "$label" 25
PULSE_SERVER=$server start_demo "$demo" "$label" "$song_start"
heard "$label"
first=$(figure "$line" "first sound" "ms from the start time")
within "$first" -30 30 || fail "$label: the song was first heard $first ms from the start time"
grep -q 'playing silently' <(lines "$work/$label.err") && fail "$label: $(lines "$work/$label.err")"
wait_for_window 'dravenkit quorvel' 30 >/dev/null || fail "$label: no window"
press_key 'dravenkit quorvel' space || fail "$label: no key press reached the window"
wait_demo 30
[ "$status" = 0 ] || fail "$label: exit status $status after a key press"
echo "$label: the song from $song_start s through the sound server; a key press ended it with status 0"

# The position the sound layer reports against what was heard. Viewers notice sound 45 ms
# early or 125 ms late; the median is held to 25 ms, where a forgotten latency shows.
label=position
listen "$label" 15 --positions "$work/$label.log"
probe=$(ls -d "$work"/probe/*/)
PULSE_SERVER=$server start_in "$probe" "$probe/wine-position.exe" "$label" "$song_start" 25 \
  "$(winepath -w "$work/$label.log")"
heard "$label"
median=$(figure "$line" "median" "ms")
low=$(figure "$line" ", 5%" "ms")
high=$(figure "$line" ", 95%" "ms")
within "$median" -25 25 && within "$low" -45 125 && within "$high" -45 125 ||
  fail "$label: the picture against the sound is off: $line"
wait_demo 60
[ "$status" = 0 ] || fail "$label: wine-position ended with status $status: $(lines "$work/$label.err")"
kill "$pulse_pid"
wait "$pulse_pid" 2>/dev/null || true
pulse_pid=""

# --- without a sound device ---
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1 || fail "turning off Wine's sound drivers"

for start in 12 60 101; do
  make_candidates "$start"
  label=frames-$start
  start_demo "$demo" "$label" "$start"
  wait_for_window 'dravenkit quorvel' 90 >/dev/null ||
    fail "$label: no window within 90 s; output: $(cat "$work/$label.out" "$work/$label.err")"
  begin=$SECONDS verdict=""
  while [ $((SECONDS - begin)) -lt 60 ]; do
    kill -0 "$demo_pid" 2>/dev/null || fail "$label: the demo ended on its own: $(cat "$work/$label.out" "$work/$label.err")"
    verdict=$(screen_matches "$work/candidates-$start")
    [ "${verdict%% *}" = shown ] && break
  done
  if [ "${verdict%% *}" != shown ]; then
    ffmpeg -loglevel error -y -f x11grab -video_size "$demo_screen_size" -i "$DISPLAY" -frames:v 1 "$build/windows-test-$start.png"
    fail "$label: the window shows no moment of $start-$((start + 8)) s (nearest mean difference ${verdict#*});" \
      "the screen is in $build/windows-test-$start.png"
  fi
  echo "$label: the window shows the frame tool's picture after $((SECONDS - begin)) s (mean difference ${verdict#* })"
  grep -q '^Sound: no audio device (.*), playing silently$' <(lines "$work/$label.err") ||
    fail "$label: no line about playing silently: $(cat "$work/$label.err")"
  press_key 'dravenkit quorvel' space || fail "$label: no key press reached the window"
  wait_demo 30
  [ "$status" = 0 ] || fail "$label: exit status $status after a key press"
  echo "$label: without a sound device it played silently; a key press ended it with status 0"
done

# Fatal errors, each in a copy of the unpacked folder without one file, or with a driver
# that offers only OpenGL 1.5: "<label>|<file removed or ->|<GL version or ->|<line>".
fatal_cases=(
  "missing song|song.ogg|-|FMOD error! (4) The sound file was not found."
  "missing shader|shaders/disc.frag|-|ReadTextFile: cannot open shaders/disc.frag: No such file or directory"
  "no OpenGL 2.0|-|1.5|Window: the graphics driver lacks OpenGL 2.0, which the demo needs"
)
for case in "${fatal_cases[@]}"; do
  IFS='|' read -r label removed gl_version line <<<"$case"
  copy=$work/copy-${label// /-}
  cp -al "$work/unpacked" "$copy"
  [ "$removed" = - ] || rm "$copy"/*/"$removed"
  exe=$(ls "$copy"/*/dravenkit-quorvel.exe)
  if [ "$gl_version" = - ]; then start_demo "$exe" "$label"; else MESA_GL_VERSION_OVERRIDE=$gl_version start_demo "$exe" "$label"; fi
  wait_demo 90
  [ "$status" = 1 ] || fail "$label: exit status $status; output: $(cat "$work/$label.out" "$work/$label.err")"
  grep -qxF "$line" <(lines "$work/$label.out" "$work/$label.err") ||
    fail "$label: no line \"$line\"; output: $(cat "$work/$label.out" "$work/$label.err")"
  echo "$label: \"$line\", status 1"
done
nosong_demo=$(ls "$work"/copy-missing-song/*/dravenkit-quorvel.exe)

# Wine's start, like Windows' desktop, gives a program of the GUI subsystem no streams.
(cd "$work/elsewhere" && exec wine start /wait /unix "$nosong_demo") &
demo_pid=$!
box=$(wait_for_window 'dravenkit quorvel - error' 90) ||
  fail "missing song without streams: no message box within 90 s"
ffmpeg -loglevel error -y -f x11grab -video_size "$demo_screen_size" -i "$DISPLAY" -frames:v 1 "$build/windows-test-box.png"
xdotool windowfocus --sync "$box" key Return
wait_demo 30
[ "$status" = 1 ] || fail "missing song without streams: exit status $status after closing the box"
echo "missing song without streams: a message box (screen in $build/windows-test-box.png), status 1 once closed"

wineserver -k
echo "windows test: passed in $((SECONDS - started)) s after the zip"
