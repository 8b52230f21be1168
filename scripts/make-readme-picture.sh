#!/usr/bin/env bash
# Re-makes docs/demo.jpg, the picture at the top of the README: twelve moments of the
# demo, one or two per scene, rendered by our frame tool and laid out four by three.
# Usage: scripts/make-readme-picture.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"

if [ -z "${DISPLAY:-}" ]; then
  rerun_under_xvfb "$demo_screen" "$@"
fi

moments=(7.5 12 32 40 50 56 70 76 96 102 107 119)

configure_build render-frames >/dev/null
frames=$(mktemp -d /tmp/readme-picture-XXXXXX)
trap 'rm -rf "$frames"' EXIT
(cd "$root/data" && "$build/tools/frames/render-frames" --out "$frames" "${moments[@]}" >/dev/null 2>&1)

# The tile filter takes the frames as one numbered sequence, in the order above.
for i in "${!moments[@]}"; do
  ln -s "$frames/frame-$(printf '%.3f' "${moments[$i]}").png" "$frames/tile-$(printf '%02d' "$i").png"
done
mkdir -p "$root/docs"
ffmpeg -loglevel error -y -i "$frames/tile-%02d.png" \
  -vf "scale=320:180:flags=lanczos,tile=4x3:padding=4:margin=4:color=black" \
  -frames:v 1 -q:v 3 "$root/docs/demo.jpg"
echo "wrote $root/docs/demo.jpg"
