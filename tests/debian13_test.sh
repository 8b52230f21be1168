#!/usr/bin/env bash
# The project on Debian 13 as a newcomer there meets it, proven from a Debian 12 machine:
# - A Debian 13 root made with debootstrap, with the README's install list installed by
#   scripts/install-deps.sh itself. It is kept in build/debian13/ and reused while the
#   install list stays the same.
# - The project built there by GCC 14, without a warning, and the suite run there on that
#   release's SDL 1.2 (the compatibility library), but for the tests named in `left_out`.
# - The .deb made by scripts/make-packages.sh on this machine, installed with apt-get in a
#   clean copy of the bare root, and the menu entry's command run there by a normal user;
#   then the release archive, with the run-time packages the README lists, in another
#   clean copy. Each must show the credits at 119 s on this machine's test display and
#   end with status 0 on a key press.
# Needs root or sudo (debootstrap, chroot, mounts); every mount lives in a mount namespace
# of its own and goes with it. On Debian 13 itself the suite has run natively: it says so.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$root/tests/credits_on_screen.sh"

if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
  echo "debian 13 test: this machine runs Debian 13, and the suite above ran on it"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then exec sudo --preserve-env=BUILD_DIR bash "$0" "$@"; fi
if [ -z "${DEBIAN13_TEST_DISPLAY:-}" ]; then
  DEBIAN13_TEST_DISPLAY=1 rerun_under_xvfb "$demo_screen" "$@"
fi

store=$root/build/debian13
clean=$store/clean      # debootstrap's root and a normal user, nothing else
dev=$store/dev          # the clean root with the install list; the build lives in it
deb=$(ls "$root"/build/packages/dravenkit-quorvel_*_amd64.deb 2>/dev/null | head -n1) || true
[ -n "$deb" ] || { echo "debian 13 test: FAILED: no .deb in build/packages: run scripts/make-packages.sh" >&2; exit 1; }
work=$(mktemp -d /tmp/debian13-test-XXXXXX)
installed_root=$store/installed
demo_pid=""
started=$SECONDS

cleanup() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
  rm -rf --one-file-system "$work" "$installed_root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "debian 13 test: FAILED: $*" >&2
  exit 1
}
elapsed() { echo "$((SECONDS - started)) s"; }

# The archive this machine's apt uses: the root comes from the same place.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
  2>/dev/null | sed -n 's/^\(deb\|URIs:\) *\(\[[^]]*\] *\)\?\(https\?:[^ ]*\/debian\/\?\)\( .*\)\?$/\3/p' || true)
mirror=${mirror%%$'\n'*}
mirror=${mirror:-http://deb.debian.org/debian}

# enter_root ROOT COMMAND...: becomes the command, run in the root as root with /dev,
# /proc, /sys, a /dev/shm of its own, the repository at /src and this machine's X sockets
# at /tmp/.X11-unix (the test display; its cookie is copied in as /tmp/xauthority). The
# mounts are made in a private mount namespace, so they end with the command and never
# show on this machine (a bind mount left behind would let rm reach its /dev).
enter_root() {
  local dir=$1
  shift
  exec unshare --mount --propagation private bash -c '
    dir=$1
    shift
    mount --bind /dev "$dir/dev" && mount --bind /dev/pts "$dir/dev/pts" &&
      mount -t tmpfs shm "$dir/dev/shm" && mount -t proc proc "$dir/proc" &&
      mount -t sysfs sys "$dir/sys" && mkdir -p "$dir/src" "$dir/tmp/.X11-unix" &&
      mount --bind "$0" "$dir/src" && mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix" || exit 1
    exec chroot "$dir" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
      HOME=/root LANG=C.UTF-8 "$@"' "$root" "$dir" "$@"
}
in_root() { (enter_root "$@"); }
# The test display, for a command in a root.
display_env=(DISPLAY="$DISPLAY" XAUTHORITY=/tmp/xauthority)
share_display() {  # share_display ROOT
  cp "$XAUTHORITY" "$1/tmp/xauthority"
  chmod a+r "$1/tmp/xauthority"
}

# --- the roots: made once, reused while what went into them is the same ---
# The root's suite needs no Windows tool chain, sanitizer compiler, browser, package
# checkers or Wayland compositor: those tests stay on this machine. Every name of the
# install list must still exist on Debian 13.
not_in_root="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 clang libclang-rt-dev
  chromium lintian valgrind weston debootstrap"
wanted="trixie $mirror viewer $(bash "$root/scripts/install-deps.sh" --list | sha256sum | cut -c1-16)"
wanted+=" $(echo $not_in_root | sha256sum | cut -c1-16)"
if [ "$(cat "$store/made-from" 2>/dev/null)" != "$wanted" ]; then
  rm -rf --one-file-system "$store"
  mkdir -p "$store"
  debootstrap --variant=minbase trixie "$clean" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -n 20 "$work/debootstrap.log")"
  cp /etc/resolv.conf "$clean/etc/resolv.conf"
  # A root that is thrown away needs no syncing after each file dpkg writes.
  echo force-unsafe-io >"$clean/etc/dpkg/dpkg.cfg.d/unsafe-io"
  in_root "$clean" useradd --create-home --user-group viewer
  in_root "$clean" apt-get update -q >"$work/update.log" 2>&1 || fail "apt-get update: $(cat "$work/update.log")"
  unknown=$(bash "$root/scripts/install-deps.sh" --list |
    while read -r name; do in_root "$clean" apt-cache show "$name" >/dev/null 2>&1 || echo "$name"; done)
  [ -z "$unknown" ] || fail "the install list names packages Debian 13 lacks: $unknown"
  cp -a "$clean" "$dev"
  in_root "$dev" bash /src/scripts/install-deps.sh --without $not_in_root >"$work/install.log" 2>&1 ||
    fail "scripts/install-deps.sh on Debian 13: $(tail -n 30 "$work/install.log")"
  echo "$wanted" >"$store/made-from"
  echo "debian 13: root made and the install list installed in $(elapsed) ($(du -sh "$dev" | cut -f1))"
else
  echo "debian 13: root reused ($(du -sh "$dev" | cut -f1))"
fi
echo "debian 13: GCC $(in_root "$dev" gcc -dumpfullversion), $(in_root "$dev" dpkg-query -W -f='SDL 1.2 ${Version} (${source:Package}), ' libsdl1.2debian)$(in_root "$dev" dpkg-query -W -f='Mesa ${Version}' libgl1-mesa-dri)"

# --- the build, as the README's commands make it; GCC 14 must not warn ---
build_step=$SECONDS
in_root "$dev" env BUILD_DIR=/build bash -c 'source /src/scripts/lib.sh && configure_build' \
  >"$work/build.log" 2>&1 || fail "the build on Debian 13: $(grep -m 20 -B 2 -A 8 'error' "$work/build.log")"
if grep -q 'warning:' "$work/build.log"; then fail "GCC on Debian 13 warns: $(grep -A 4 'warning:' "$work/build.log")"; fi
echo "debian 13: built without a warning in $((SECONDS - build_step)) s"

# --- the suite on Debian 13's SDL 1.2 ---
# Left out, as they cover nothing the other tests here do not and take most of the time:
# - e2e_drivers_test, e2e_window_test_zink: the same frames on softpipe and zink; the
#   drivers test runs on this machine's Mesa in the suite above.
# - e2e_displays_test: small screens and Wayland, the SDL 2 under it being the same one
#   the suite above runs through the compatibility library.
# - export_video_test: the video export's bytes; the frame tools it is made of run here.
left_out='^(e2e_drivers_test|e2e_window_test_zink|e2e_displays_test|export_video_test)$'
suite_step=$SECONDS
share_display "$dev"
in_root "$dev" env "${display_env[@]}" ctest --test-dir /build --output-on-failure -E "$left_out" \
  >"$work/suite.log" 2>&1 ||
  fail "the suite on Debian 13: $(grep -E -A 40 '(Failed|\*\*\*)' "$work/suite.log" | head -n 200)"
echo "debian 13: $(grep -E '^[0-9]+% tests passed' "$work/suite.log") in $((SECONDS - suite_step)) s" \
  "(left out: ${left_out//[()^$]/})"

# --- the .deb built here, installed with apt-get in a clean copy of the bare root ---
rm -rf --one-file-system "$installed_root"
cp -a "$clean" "$installed_root"
cp "$deb" "$installed_root/tmp/"
in_root "$installed_root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 || fail "apt-get install on Debian 13: $(tail -n 30 "$work/apt.log")"
echo "debian 13: $(basename "$deb") installed with apt-get in a clean root," \
  "$(grep -c '^Setting up' "$work/apt.log") packages set up"

# The menu entry's command, as a desktop starts it (with the start time a viewer may add),
# by a normal user, from the user's home, on this machine's test display.
command=$(sed -n 's/^Exec=//p' "$installed_root/usr/share/applications/dravenkit-quorvel.desktop")
[ -n "$command" ] || fail "the installed package has no menu entry command"
share_display "$installed_root"
load_credits_reference "$build/tools/frames/render-frames"
check_credits debian13-package enter_root "$installed_root" \
  setpriv --reuid=viewer --regid=viewer --init-groups env HOME=/home/viewer USER=viewer \
  "${display_env[@]}" sh -c "cd && exec $command 119"

# --- the release archive, with the run-time packages the README lists, in another clean copy ---
archive=$(ls "$root"/build/packages/dravenkit-quorvel-*-Linux.tar.gz)
runtime=$(sed -n 's/^ *sudo apt-get install \(libsdl1.2debian .*\)$/\1/p' "$root/README.md")
[ -n "$runtime" ] || fail "the README lists no run-time packages for the release archive"
rm -rf --one-file-system "$installed_root"
cp -a "$clean" "$installed_root"
in_root "$installed_root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $runtime \
  >"$work/apt.log" 2>&1 || fail "the README's run-time packages on Debian 13: $(tail -n 30 "$work/apt.log")"
tar -xzf "$archive" -C "$installed_root/home/viewer"
chown -R --reference="$installed_root/home/viewer" "$installed_root/home/viewer"
share_display "$installed_root"
unpacked=$(basename "$archive" .tar.gz)
check_credits debian13-archive enter_root "$installed_root" \
  setpriv --reuid=viewer --regid=viewer --init-groups env HOME=/home/viewer USER=viewer \
  "${display_env[@]}" sh -c "cd && exec $unpacked/bin/dravenkit-quorvel 119"
echo "debian 13 test: passed in $(elapsed)"
