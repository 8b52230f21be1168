#!/usr/bin/env bash
# Includes in src/ only point down. Between folders, a file may include only the layers its
# folder's library links (the demo_layer lines of CMakeLists.txt, followed through). Inside a
# folder, a file (header and source together) sits on a floor above everything it includes:
# a loop means something below includes what sits above it. With --floors, prints the floors.
set -eu
source "$(dirname "$0")/../scripts/lib.sh"
show_floors=${1:-}

# "name dep dep ..." per layer, from the build's own rules.
layers=$(sed -n 's/^demo_layer(\([a-z]*\)\(.*\))$/\1\2/p' "$root/CMakeLists.txt" |
  sed 's/PkgConfig::[A-Za-z]*//g; s/demo_//g')

# One line per include of another of our files: "folder unit includedFolder includedUnit".
edges=$(cd "$root/src" && grep -H '^#include "[a-z]*/[A-Za-z]*\.h"' */*.h */*.cpp |
  sed 's#^\([a-z]*\)/\([A-Za-z]*\)\.[a-z]*:\#include "\([a-z]*\)/\([A-Za-z]*\)\.h"$#\1 \2 \3 \4#')

echo "$layers" | awk -v edges="$edges" -v show="$show_floors" '
  { for (i = 2; i <= NF; ++i) below[$1] = below[$1] " " $i " " }
  END {
    # Follow the links through: a layer may include all that its layers may include.
    do {
      grown = 0
      for (l in below) {
        split(below[l], direct, " ")
        for (i in direct) {
          split(below[direct[i]], further, " ")
          for (j in further)
            if (index(below[l], " " further[j] " ") == 0) { below[l] = below[l] " " further[j] " "; grown = 1 }
        }
      }
    } while (grown)

    n = split(edges, lines, "\n")
    for (k = 1; k <= n; ++k) {
      split(lines[k], e, " ")
      from = e[1] "/" e[2]; to = e[3] "/" e[4]
      units[from] = 1; units[to] = 1
      if (e[1] != e[3]) {
        if (!(e[1] in below)) { print "src/" e[1] " is not a layer of CMakeLists.txt"; bad = 1 }
        else if (index(below[e[1]], " " e[3] " ") == 0) {
          print "src/" from " includes " to ".h, a layer above or beside it"; bad = 1
        }
      } else if (from != to) deps[from] = deps[from] " " to
    }

    # Floors inside each folder: a unit sits one above the highest unit it includes.
    do {
      changed = 0
      for (u in units) {
        f = 0
        split(deps[u], d, " ")
        for (i in d) if (floor[d[i]] + 1 > f) f = floor[d[i]] + 1
        if (f > floor[u]) {
          floor[u] = f; changed = 1
          if (f > length(units)) { print "src/" u " is part of an include loop"; exit 1 }
        }
      }
    } while (changed)

    if (show != "")
      for (u in units) printf "%s floor %d\n", u, floor[u] | "sort"
    exit bad
  }'
