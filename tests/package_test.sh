#!/usr/bin/env bash
# Builds the Debian package and the release archive and tries each as a viewer would:
# the package installed with apt-get, the archive unpacked in a temporary folder. Each
# time `dravenkit-quorvel 119`, started from an unrelated folder, must put the credits
# on screen and end with status 0 on a key press. The package is removed afterwards,
# also when a check fails. Needs root or sudo for apt-get; runs itself under an Xvfb of
# its own, so that a desktop's screen and keyboard stay out of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

if [ -z "${PACKAGE_TEST_DISPLAY:-}" ]; then
  PACKAGE_TEST_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
work=$(mktemp -d /tmp/package-test-XXXXXX)
demo_pid=""
installed=""

cleanup() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q dravenkit-quorvel >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}

bash "$root/scripts/make-packages.sh" >"$work/make-packages.log" 2>&1 ||
  fail "making the packages: $(cat "$work/make-packages.log")"
deb=$(ls "$build"/packages/dravenkit-quorvel_*.deb)
archive=$(ls "$build"/packages/dravenkit-quorvel-*.tar.gz)

# The credits are the same picture from 118 s on: the frame tool gives the reference.
cmake --build "$build" -j"$(nproc)" --target render-frames >/dev/null
(cd "$root/data" && "$build/tools/frames/render-frames" --out "$work" 119.0 >/dev/null 2>&1)
reference=$work/frame-119.000.png
# Pixels the credits' letters light up; a blank or a different screen misses most of them.
reference_lit=$(ffmpeg -loglevel error -i "$reference" -f rawvideo -pix_fmt rgb24 - |
  od -An -v -tu1 -w3 | awk '$1>200 && $2>200 && $3>200 {n++} END {print n+0}')
[ "$reference_lit" -gt 10000 ] || fail "the reference frame shows no credits ($reference_lit lit pixels)"
allowed_off=$((reference_lit / 10))

# How many pixels of the screen differ clearly from the reference.
pixels_off_reference() {
  ffmpeg -loglevel error -f x11grab -video_size 1280x720 -i "$DISPLAY" -i "$reference" \
    -filter_complex "[0:v]format=gbrp[s];[1:v]format=gbrp[r];[s][r]blend=all_mode=difference,format=rgb24" \
    -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tu1 -w3 | awk '$1>64 || $2>64 || $3>64 {n++} END {print n+0}'
}

# Runs the command at 119 s from a folder of its own, waits for the credits, presses a key.
check_run() {
  local command=$1 label=$2
  local elsewhere=$work/elsewhere-$label
  mkdir -p "$elsewhere"
  (cd "$elsewhere" && exec "$command" 119) >"$work/$label.log" 2>&1 &
  demo_pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name 'dravenkit quorvel' >/dev/null ||
    fail "$label: no window within 60 s; output: $(cat "$work/$label.log")"

  local start=$SECONDS off=""
  while [ $((SECONDS - start)) -lt 60 ]; do
    kill -0 "$demo_pid" 2>/dev/null || fail "$label: the demo ended on its own; output: $(cat "$work/$label.log")"
    off=$(pixels_off_reference)
    [ "$off" -le "$allowed_off" ] && break
  done
  if [ "$off" -gt "$allowed_off" ]; then
    ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 "$build/package-test-screen.png"
    fail "$label: no credits on screen: $off pixels differ from the reference ($reference_lit lit);" \
      "the screen is in $build/package-test-screen.png"
  fi
  echo "$label: credits on screen after $((SECONDS - start)) s ($off pixels differ from the reference, $reference_lit lit)"

  xdotool key space
  start=$SECONDS
  while kill -0 "$demo_pid" 2>/dev/null && [ $((SECONDS - start)) -lt 30 ]; do sleep 0.2; done
  local status=0
  wait "$demo_pid" || status=$?
  demo_pid=""
  [ "$status" -eq 0 ] || fail "$label: exit status $status after a key press"
  echo "$label: a key press ended it with status 0"
}

echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
if grep -q -- '-dev\b' <<<"$depends"; then fail "the package depends on development packages"; fi

installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(cat "$work/apt.log")"
[ "$(command -v dravenkit-quorvel)" = /usr/bin/dravenkit-quorvel ] ||
  fail "dravenkit-quorvel is not the installed command: $(command -v dravenkit-quorvel)"
echo "package: installed, $(dpkg-query -W -f='${Installed-Size}' dravenkit-quorvel) KB"
check_run dravenkit-quorvel package
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q dravenkit-quorvel >"$work/apt.log" 2>&1 ||
  fail "apt-get purge: $(cat "$work/apt.log")"
installed=""
[ ! -e /usr/bin/dravenkit-quorvel ] && [ ! -e /usr/share/dravenkit-quorvel ] ||
  fail "files left behind after removing the package"
echo "package: removed"

# The archive through a link on the PATH, as one might put it in ~/bin.
mkdir -p "$work/unpacked" "$work/path"
tar -xzf "$archive" -C "$work/unpacked"
ln -s "$work"/unpacked/dravenkit-quorvel-*/bin/dravenkit-quorvel "$work/path/dravenkit-quorvel"
echo "archive: $(basename "$archive"), $(du -k "$archive" | cut -f1) KB"
PATH=$work/path:$PATH check_run dravenkit-quorvel archive
echo "package test: passed"
