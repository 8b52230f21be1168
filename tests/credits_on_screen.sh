# The credits check the package tests share; they source it after scripts/lib.sh. It
# needs the caller's work (a scratch folder), fail (ends the test with a message) and
# demo_pid (the demo being checked, for the caller's clean-up), and a test display.

# load_credits_reference RENDER_FRAMES: the credits are the same picture from 118 s on, so
# the frame tool's picture of 119 s is the reference a screen is compared with.
load_credits_reference() {
  (cd "$root/data" && "$1" --out "$work" 119.0 >/dev/null 2>&1)
  reference=$work/frame-119.000.png
  # Pixels the credits' letters light up; a blank or a different screen misses most of them.
  reference_lit=$(ffmpeg -loglevel error -i "$reference" -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tu1 -w3 | awk '$1>200 && $2>200 && $3>200 {n++} END {print n+0}')
  [ "$reference_lit" -gt 10000 ] || fail "the reference frame shows no credits ($reference_lit lit pixels)"
  allowed_off=$((reference_lit / 10))
}

# How many pixels of the screen differ clearly from the reference.
pixels_off_reference() {
  ffmpeg -loglevel error -f x11grab -video_size "$demo_screen_size" -i "$DISPLAY" -i "$reference" \
    -filter_complex "[0:v]format=gbrp[s];[1:v]format=gbrp[r];[s][r]blend=all_mode=difference,format=rgb24" \
    -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tu1 -w3 | awk '$1>64 || $2>64 || $3>64 {n++} END {print n+0}'
}

# in_folder DIR COMMAND...: becomes the command, run from DIR.
in_folder() {
  cd "$1" && shift && exec "$@"
}

# check_credits LABEL COMMAND...: runs the command, which starts the demo at 119 s, in the
# background, waits for the credits on the screen, presses a key and wants status 0.
check_credits() {
  local label=$1
  shift
  "$@" >"$work/$label.log" 2>&1 &
  demo_pid=$!
  wait_for_window 'dravenkit quorvel' 60 >/dev/null ||
    fail "$label: no window within 60 s; output: $(cat "$work/$label.log")"

  local start=$SECONDS off=""
  while [ $((SECONDS - start)) -lt 60 ]; do
    kill -0 "$demo_pid" 2>/dev/null || fail "$label: the demo ended on its own; output: $(cat "$work/$label.log")"
    off=$(pixels_off_reference)
    [ "$off" -le "$allowed_off" ] && break
  done
  if [ "$off" -gt "$allowed_off" ]; then
    ffmpeg -loglevel error -y -f x11grab -video_size "$demo_screen_size" -i "$DISPLAY" -frames:v 1 "$root/build/$label-screen.png"
    fail "$label: no credits on screen: $off pixels differ from the reference ($reference_lit lit);" \
      "the screen is in $root/build/$label-screen.png"
  fi
  echo "$label: credits on screen after $((SECONDS - start)) s ($off pixels differ from the reference, $reference_lit lit)"

  press_key 'dravenkit quorvel' space || fail "$label: no key press reached the window"
  start=$SECONDS
  while kill -0 "$demo_pid" 2>/dev/null && [ $((SECONDS - start)) -lt 30 ]; do sleep 0.2; done
  local status=0
  wait "$demo_pid" || status=$?
  demo_pid=""
  [ "$status" -eq 0 ] || fail "$label: exit status $status after a key press"
  echo "$label: a key press ended it with status 0"
}
