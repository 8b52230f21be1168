#!/usr/bin/env bash
# The viewer's command, scripts/run-demo.sh, with apt-get, sudo, dpkg-query, cmake and the
# demo replaced by stand-ins that write down how they are called (every package then looks
# missing). Without a display it must say so before anything is installed or built; with
# an X or a Wayland display it must install the demo's own packages alone, build the demo
# target alone and run the demo from data/ with the viewer's arguments.
set -eu
source "$(dirname "$0")/../scripts/lib.sh"

work=$(mktemp -d /tmp/run-demo-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
calls=$work/calls
for tool in apt-get sudo dpkg-query cmake; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$work/bin/$tool"
done
# As root install-deps.sh calls apt-get itself; otherwise through sudo, which runs it.
printf '#!/bin/sh\necho "sudo $*" >>"%s"\nexec "$@"\n' "$calls" >"$work/bin/sudo"
echo 'exit 1' >>"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "demo in $PWD: $*" >>"%s"\n' "$calls" >"$work/build/demo"
chmod +x "$work"/bin/* "$work/build/demo"

demo_list=$(bash "$root/scripts/install-deps.sh" --demo --list | tr '\n' ' ')
failures=0
fail() {
  echo "run-demo test: FAILED: $1: $2" >&2
  echo "  calls: $(cat "$calls" 2>/dev/null | tr '\n' '|')" >&2
  failures=$((failures + 1))
}

# case | display variables | status wanted
while IFS='|' read -r name display wanted; do
  rm -f "$calls"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY $display PATH="$work/bin:$PATH" BUILD_DIR="$work/build" \
    bash "$root/scripts/run-demo.sh" 60 >"$work/out" 2>&1 || status=$?
  if [ "$status" -ne "$wanted" ]; then
    fail "$name" "status $status, wanted $wanted: $(cat "$work/out")"
    continue
  fi
  if [ "$wanted" -ne 0 ]; then
    grep -q '^No display found' "$work/out" || fail "$name" "no word of the display: $(cat "$work/out")"
    [ ! -s "$calls" ] || fail "$name" "it went on without a display"
    continue
  fi
  installed=$(sed -n 's/^apt-get install -y --no-install-recommends //p' "$calls")
  [ "$installed " = "$demo_list" ] || fail "$name" "installed '$installed', not the demo's packages '$demo_list'"
  built=$(grep -- '--build' "$calls" || true)
  [[ $built == *" --target demo" ]] || fail "$name" "built '$built', not the demo target alone"
  [ "$(tail -n1 "$calls")" = "demo in $root/data: 60" ] || fail "$name" "the demo did not run last, from data/, with 60"
done <<EOF
no display||1
X display|DISPLAY=:9|0
Wayland display|WAYLAND_DISPLAY=wayland-9|0
EOF
[ "$failures" -eq 0 ] || exit 1
echo "run-demo test: passed"
