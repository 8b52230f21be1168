# The preamble our scripts share; they source it, it is not run on its own:
#   source "$(dirname "$0")/lib.sh"              (from scripts/)
#   source "$(dirname "$0")/../scripts/lib.sh"   (from bench/ and tests/)
# It gives root (the repository), build (the CMake build folder: BUILD_DIR, or build/) and
# the functions below. It sets no shell options: each script keeps its own.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# The demo's screen, as an X server's screen (WIDTHxHEIGHTxDEPTH) and as a screen grab's size.
demo_screen=1280x720x24
demo_screen_size=${demo_screen%x*}

# own_build_dir PATH: a build with flags of its own (sanitizers, packages, Windows) keeps to
# its folder, PATH under the repository, whatever BUILD_DIR says: the shared build stays
# as it is.
own_build_dir() {
  build=$root/$1
}

# build_targets [TARGET...]: builds the targets (everything without one) in the configured
# build folder, one job per core.
build_targets() {
  cmake --build "$build" -j"$(nproc)" ${1:+--target} "$@"
}

# configure_build [-DNAME=VALUE...] [TARGET...]: configures the build folder as a Release
# build, quietly, then builds the targets. Options come after the Release type and so win
# over it; the compiler is chosen the CMake way, CC=... CXX=... configure_build.
configure_build() {
  local arg options=() targets=()
  for arg in "$@"; do
    case $arg in
      -*) options+=("$arg") ;;
      *) targets+=("$arg") ;;
    esac
  done
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null &&
    build_targets "${targets[@]}"
}

# under_xvfb SIZE COMMAND...: runs the command on a virtual X server of its own, on a free
# display number, with one screen of SIZE (WIDTHxHEIGHTxDEPTH: $demo_screen for the demo).
# The server must not reset when its last client leaves, as X servers do by default: a
# program that connects while it resets (the next test's demo, after the last one ended)
# is refused, 13 times in 30 quick runs of the demo on an idle Xvfb here.
under_xvfb() {
  local size=$1
  shift
  xvfb-run -a -s "-screen 0 $size -noreset" "$@"
}

# rerun_under_xvfb SIZE [ARG...]: runs this script again with the arguments under_xvfb and
# ends with its exit status. The caller sets what tells the second run it has its display.
rerun_under_xvfb() {
  local size=$1
  shift
  under_xvfb "$size" bash "$0" "$@"
  exit
}

# wait_for_window NAME SECONDS: waits for a visible window named NAME and prints its id;
# fails after SECONDS. It polls rather than use xdotool's --sync, which ends with an X error
# (BadWindow) when some other window goes away while it looks, as Wine's do.
wait_for_window() {
  local name=$1 deadline=$((SECONDS + $2)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.5
  done
  return 1
}

# press_key NAME KEY: gives the visible window named NAME the input focus and presses KEY
# there. Keys go to the window with the focus, and what ran on the display before decides
# where that is: SDL 2 gives its window the focus with RevertToNone, so once that window
# goes the focus is None and keys reach nobody (a frame tool on the compatibility library
# before a Wine demo, which never takes the focus itself).
press_key() {
  local id
  id=$(wait_for_window "$1" 10) || return 1
  xdotool windowfocus "$id" key "$2"
}
