#!/usr/bin/env bash
# The Windows zip under Wine, with a Wine prefix and an Xvfb of its own. The zip is
# unpacked in a fresh folder and the demo started from another working directory. Wine
# is given no sound device, as on a machine without a sound card.
# - From a few start times the window shows what the Linux frame tool renders for that
#   moment (16 x 9 block averages, as the window test compares), the sound layer says it
#   plays silently, and a key ends the demo with status 0.
# - Without song.ogg: the sound layer's error line and status 1. Started without standard
#   streams, as from Windows' desktop, the line comes in a message box instead, and the
#   demo ends with status 1 once the box is closed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

if [ -z "${WINDOWS_TEST_DISPLAY:-}" ]; then
  WINDOWS_TEST_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

work=$(mktemp -d /tmp/windows-test-XXXXXX)
export WINEPREFIX=$work/wine WINEDEBUG=-all
# No Mono or Gecko installer, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
demo_pid=""

cleanup() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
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
zip=$(ls "$build"/packages/dravenkit-quorvel-*-win64.zip)
echo "zip: $(basename "$zip"), $(du -k "$zip" | cut -f1) KB, made in $((SECONDS - started)) s"
mkdir -p "$work/unpacked" "$work/elsewhere"
unzip -q "$zip" -d "$work/unpacked"
demo=$(ls "$work"/unpacked/*/dravenkit-quorvel.exe)

started=$SECONDS
wineboot -i >"$work/wineboot.log" 2>&1 && wineserver -w || fail "creating the Wine prefix: $(cat "$work/wineboot.log")"
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1 || fail "turning off Wine's sound drivers"
echo "wine: prefix made in $((SECONDS - started)) s"

# Starts the demo (a path) with the given arguments from a folder of its own, in the background.
start_demo() {  # start_demo <exe> <label> <args...>
  local exe=$1 label=$2
  shift 2
  (cd "$work/elsewhere" && exec wine "$exe" "$@") >"$work/$label.out" 2>"$work/$label.err" &
  demo_pid=$!
}

# Waits up to <seconds> for the demo to end; its exit status, or "running".
wait_demo() {  # wait_demo <seconds>
  local start=$SECONDS status=0
  while kill -0 "$demo_pid" 2>/dev/null && [ $((SECONDS - start)) -lt "$1" ]; do sleep 0.2; done
  if kill -0 "$demo_pid" 2>/dev/null; then
    echo running
    return
  fi
  wait "$demo_pid" || status=$?
  demo_pid=""
  echo "$status"
}

# A picture (an ffmpeg input) as 16 x 9 block averages of its colour values, on one line.
blocks() {
  ffmpeg -loglevel error "$@" -frames:v 1 -vf scale=16:9:flags=area -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tu1 | tr -s ' \n' ' '
  echo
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
    blocks -i "$work/frames-$start/frame-$t.png" |
      awk '{ for (i = 1; i <= NF; i++) black += $i; black /= NF; same = 0.4 * black; if (same > 10) same = 10;
             print same, $0 }'
  done >"$work/candidates-$start"
}

# The smallest mean difference of the screen from a candidate that it comes close enough to,
# or "none" with the nearest difference.
screen_matches() {  # screen_matches <candidates file>
  blocks -f x11grab -video_size 1280x720 -i "$DISPLAY" | awk -v file="$1" '
    { n = split($0, screen, " ") }
    END {
      nearest = -1; match_ = 0
      while ((getline line < file) > 0) {
        split(line, c, " "); sum = 0
        for (i = 1; i <= n; i++) { d = screen[i] - c[i + 1]; sum += d < 0 ? -d : d }
        mean = sum / n
        if (nearest < 0 || mean < nearest) nearest = mean
        if (mean < c[1]) match_ = 1
      }
      printf "%s %.2f\n", match_ ? "shown" : "none", nearest
    }'
}

cmake --build "$build" -j2 --target render-frames >/dev/null

for start in 12 60 101; do
  make_candidates "$start"
  label=frames-$start
  start_demo "$demo" "$label" "$start"
  timeout 90 xdotool search --sync --onlyvisible --name 'dravenkit quorvel' >/dev/null ||
    fail "$label: no window within 90 s; output: $(cat "$work/$label.out" "$work/$label.err")"
  begin=$SECONDS verdict=""
  while [ $((SECONDS - begin)) -lt 60 ]; do
    kill -0 "$demo_pid" 2>/dev/null || fail "$label: the demo ended on its own: $(cat "$work/$label.out" "$work/$label.err")"
    verdict=$(screen_matches "$work/candidates-$start")
    [ "${verdict%% *}" = shown ] && break
  done
  if [ "${verdict%% *}" != shown ]; then
    ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 "$build/windows-test-$start.png"
    fail "$label: the window shows no moment of $start-$((start + 8)) s (nearest mean difference ${verdict#*});" \
      "the screen is in $build/windows-test-$start.png"
  fi
  echo "$label: the window shows the frame tool's picture after $((SECONDS - begin)) s (mean difference ${verdict#* })"
  grep -q '^Sound: no audio device (.*), playing silently$' "$work/$label.err" ||
    fail "$label: no line about playing silently: $(cat "$work/$label.err")"
  xdotool key space
  status=$(wait_demo 30)
  [ "$status" = 0 ] || fail "$label: exit status $status after a key press"
  echo "$label: without a sound device it played silently; a key press ended it with status 0"
done

# Without the song, in a copy of the unpacked folder.
nosong=$work/nosong
cp -al "$work/unpacked" "$nosong"
rm "$nosong"/*/song.ogg
nosong_demo=$(ls "$nosong"/*/dravenkit-quorvel.exe)
start_demo "$nosong_demo" missing-song
status=$(wait_demo 90)
[ "$status" = 1 ] || fail "missing song: exit status $status; output: $(cat "$work/missing-song.out" "$work/missing-song.err")"
grep -q '^FMOD error! ([0-9]*) .' "$work/missing-song.out" ||
  fail "missing song: no error line: $(cat "$work/missing-song.out")"
echo "missing song: \"$(grep '^FMOD error!' "$work/missing-song.out")\", status 1"

(cd "$work/elsewhere" && exec wine "$nosong_demo" >&- 2>&-) &
demo_pid=$!
box=$(timeout 90 xdotool search --sync --onlyvisible --name 'dravenkit quorvel - error' | head -n1) ||
  fail "missing song without streams: no message box within 90 s"
ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 "$build/windows-test-box.png"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
status=$(wait_demo 30)
[ "$status" = 1 ] || fail "missing song without streams: exit status $status after closing the box"
echo "missing song without streams: a message box (screen in $build/windows-test-box.png), status 1 once closed"

wineserver -k
echo "windows test: passed in $((SECONDS - started)) s after the zip"
