#!/usr/bin/env bash
# Builds the Debian package and the release archive and checks them as a Debian reviewer
# and a viewer would. The .deb must be lintian clean (no error, no warning), its menu
# entry, AppStream data and manual page valid, and its version the same everywhere. The
# hardened build behind it must draw the reference frames. Installed with apt-get, the
# command answers --help and --version without a window, and `dravenkit-quorvel 119`,
# started from an unrelated folder, must put the credits on screen and end with status 0
# on a key press; the same for the archive unpacked in a temporary folder. After
# apt-get remove no file of the package may be left; it is purged also when a check
# fails. Needs root or sudo for apt-get; runs itself under an Xvfb of its own, so that a
# desktop's screen and keyboard stay out of it.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$root/tests/credits_on_screen.sh"
own_build_dir build/package-build

if [ -z "${PACKAGE_TEST_DISPLAY:-}" ]; then
  PACKAGE_TEST_DISPLAY=1 rerun_under_xvfb "$demo_screen" "$@"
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
deb=$(ls "$root"/build/packages/dravenkit-quorvel_*.deb)
archive=$(ls "$root"/build/packages/dravenkit-quorvel-*.tar.gz)
version=$(dpkg-deb -f "$deb" Version)

# --- the .deb as a reviewer reads it ---
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
if grep -q -- '-dev\b' <<<"$depends"; then fail "the package depends on development packages"; fi

# Lintian's findings come on standard output and its exit status says whether any is an
# error or a warning; standard error carries notes about the run, not about the package.
# As root (apt-get needs it) lintian notes that it is not recommended: it guards against
# unpacking untrusted packages, and this one is our own.
lintian_root=()
[ "$(id -u)" -ne 0 ] || lintian_root=(--allow-root)
lintian "${lintian_root[@]}" -I -E --pedantic --fail-on error,warning "$deb" \
  >"$work/lintian.log" 2>"$work/lintian.err" ||
  fail "lintian: $(cat "$work/lintian.log" "$work/lintian.err")"
[ ! -s "$work/lintian.err" ] || echo "package: lintian said: $(cat "$work/lintian.err")"
echo "package: lintian: no error or warning ($(grep -c '^[IP]:' "$work/lintian.log" || true) info and pedantic notes)"

dpkg-deb -x "$deb" "$work/deb"
shipped=$work/deb/usr/share
desktop-file-validate "$shipped/applications/dravenkit-quorvel.desktop" >"$work/desktop.log" 2>&1 &&
  [ ! -s "$work/desktop.log" ] || fail "desktop-file-validate: $(cat "$work/desktop.log")"
# Our AppStream ID is our own domain reversed; the validator does not know its
# top-level domain (.example), so that one note is only pedantic. The data names its
# developer in both forms, <developer> for AppStream 1.x and <developer_name> for the
# 0.16 of Debian 12, so each validator's note on the form it does not read is only
# pedantic as well; to 0.16 <developer> is an unknown tag, and no other tag may be one.
# (--override takes one list: a second would replace the first.)
case $(appstreamcli --version) in
  *"version: 0."*) other_form=unknown-tag ;;
  *) other_form=developer-name-tag-deprecated ;;
esac
appstreamcli validate --no-net --strict --pedantic \
  --override="cid-maybe-not-rdns=pedantic,$other_form=pedantic" \
  "$shipped"/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 &&
  awk '/unknown-tag/ && !/unknown-tag developer$/ {other = 1} END {exit other}' "$work/appstream.log" ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$shipped/man/man6/dravenkit-quorvel.6.gz" \
  >"$work/man.txt" 2>"$work/man.log" && [ ! -s "$work/man.log" ] ||
  fail "the manual page: $(cat "$work/man.log")"
grep -q '^NAME' "$work/man.txt" && grep -q "dravenkit-quorvel $version" "$work/man.txt" ||
  fail "the manual page does not render with its name and version: $(head -5 "$work/man.txt")"
changelog_version=$(zcat "$shipped/doc/dravenkit-quorvel/changelog.gz" | dpkg-parsechangelog -l- -SVersion)
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's newest entry is $changelog_version, the package $version: add an entry"
# Software centres show the version from the AppStream data's newest release.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$shipped"/metainfo/*.metainfo.xml | head -n1)
[ "$release" = "$version" ] ||
  fail "the AppStream data's newest release is '$release', the package $version"
echo "package: menu entry, AppStream data and manual page valid; changelog and AppStream release at $version"

# --- the hardened build draws what the reference frames show ---
build_targets render-frames reference_frames_test >"$work/build.log" 2>&1 ||
  fail "building the frame tools in $build: $(cat "$work/build.log")"
ctest --test-dir "$build" -R '^reference_frames_test$' --output-on-failure >"$work/frames.log" 2>&1 ||
  fail "reference frames on the hardened build: $(cat "$work/frames.log")"
echo "package: the hardened build draws the reference frames"

load_credits_reference "$build/tools/frames/render-frames"

# The launcher answers these itself, with or without a display. Were the demo to start
# instead, it would open its window and wait for a key: the time limit catches that.
check_answers() {
  local command=$1 label=$2 display args expected line status without
  while IFS='|' read -r display args expected; do
    without=()
    [ "$display" = with ] || without=(-u DISPLAY -u WAYLAND_DISPLAY)
    status=0
    env "${without[@]}" timeout 30 "$command" "$args" >"$work/answer.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] && line=$(head -1 "$work/answer.log") && [ "$line" = "$expected" ] ||
      fail "$label: $args $display a display: status $status, output: $(cat "$work/answer.log")"
  done <<EOF
with|--help|Usage: dravenkit-quorvel [--window] [START-SECONDS]
without|--help|Usage: dravenkit-quorvel [--window] [START-SECONDS]
with|--version|dravenkit-quorvel $version
EOF
  echo "$label: --help and --version answered at once, with a display and without"
}

# --- the package, installed as a viewer installs it ---
installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(cat "$work/apt.log")"
[ "$(command -v dravenkit-quorvel)" = /usr/bin/dravenkit-quorvel ] ||
  fail "dravenkit-quorvel is not the installed command: $(command -v dravenkit-quorvel)"
if command -v dravenkit-quorvel-demo >/dev/null; then fail "the bare demo is on the PATH"; fi
echo "package: installed, $(dpkg-query -W -f='${Installed-Size}' dravenkit-quorvel) KB"
check_answers dravenkit-quorvel package
mkdir -p "$work/elsewhere-package"
check_credits package in_folder "$work/elsewhere-package" dravenkit-quorvel 119
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -q dravenkit-quorvel >"$work/apt.log" 2>&1 ||
  fail "apt-get remove: $(cat "$work/apt.log")"
installed=""
# Every file of the package, and every folder of its own, must be gone after a plain
# remove; a file the demo wrote at run time would keep its folder.
left=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\.||; s|/$||' | while read -r path; do
  if [ -L "$path" ] || [ -f "$path" ] || { [ -d "$path" ] && [[ $path == *dravenkit-quorvel* ]]; }; then
    echo "$path"
  fi
done)
[ -z "$left" ] || fail "left behind after apt-get remove: $left"
echo "package: removed, nothing of it left"

# --- the archive, through a link on the PATH, as one might put it in ~/bin ---
mkdir -p "$work/unpacked" "$work/path"
tar -xzf "$archive" -C "$work/unpacked"
unpacked=$(echo "$work"/unpacked/dravenkit-quorvel-*)
[ -s "$unpacked/README" ] && cmp -s "$unpacked/LICENSE" "$root/LICENSE" ||
  fail "the archive lacks its README or licence: $(ls "$unpacked")"
ln -s "$unpacked/bin/dravenkit-quorvel" "$work/path/dravenkit-quorvel"
echo "archive: $(basename "$archive"), $(du -k "$archive" | cut -f1) KB"
PATH=$work/path:$PATH check_answers dravenkit-quorvel archive
mkdir -p "$work/elsewhere-archive"
PATH=$work/path:$PATH check_credits archive in_folder "$work/elsewhere-archive" dravenkit-quorvel 119
echo "package test: passed"
