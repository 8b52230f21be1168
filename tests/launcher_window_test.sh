#!/usr/bin/env bash
# The dravenkit-quorvel command's --window reaches the demo as DRAVENKIT_WINDOW=1, since the
# demo takes its one argument as the start time; the rest of the arguments pass on as they
# came. Run against a stand-in demo in an install tree of its own.
# Usage: launcher_window_test.sh <the configured dravenkit-quorvel command>
set -eu
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/share/dravenkit-quorvel" "$work/libexec/dravenkit-quorvel"
cp "$launcher" "$work/bin/dravenkit-quorvel"
chmod +x "$work/bin/dravenkit-quorvel"
demo="$work/libexec/dravenkit-quorvel/dravenkit-quorvel-demo"
cat >"$demo" <<'DEMO'
#!/bin/sh
echo "window=${DRAVENKIT_WINDOW:-} arguments=$*"
DEMO
chmod +x "$demo"

failed=0
check() {  # arguments... expected
  local expected=${*: -1} got
  got=$(env -u DRAVENKIT_WINDOW DISPLAY=:99 "$work/bin/dravenkit-quorvel" "${@:1:$#-1}")
  if [ "$got" != "$expected" ]; then
    echo "dravenkit-quorvel ${*:1:$#-1}: got '$got', expected '$expected'"
    failed=1
  fi
}
check --window 119 "window=1 arguments=119"
check --window "window=1 arguments="
check 119 "window= arguments=119"
check 60 --window "window= arguments=60 --window"  # only first: the demo reads one argument
env -u DRAVENKIT_WINDOW "$work/bin/dravenkit-quorvel" --help | grep -q -- '--window' ||
  { echo "--help does not tell --window"; failed=1; }
[ "$failed" = 0 ] && echo "launcher: --window passes as DRAVENKIT_WINDOW=1"
exit "$failed"
