#!/usr/bin/env bash
# Builds the Debian package and the release archive of the demo into build/packages/.
# Usage: scripts/make-packages.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target demo
rm -rf "$root/build/packages"
(cd "$root/build" && cpack)
ls -1 "$root"/build/packages/dravenkit-quorvel[_-]*
bash "$root/scripts/make-windows-zip.sh"
