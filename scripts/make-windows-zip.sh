#!/usr/bin/env bash
# Cross-builds the demo for 64-bit Windows and packs dravenkit-quorvel-<version>-win64.zip
# into build/packages/: the executable, the DLLs it imports that Windows lacks (with their
# licences), the data, a README for Windows users and the licence. Every import is
# checked: a DLL we ship, or one that Windows itself has (one Wine provides as a system DLL).
# Usage: scripts/make-windows-zip.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
own_build_dir build-win64
libs=$root/build/windows-libs
host=x86_64-w64-mingw32

bash "$root/scripts/make-windows-libs.sh" "$libs"
# The cross build is held to no warning, as the Linux builds are: a warning stops it, on
# every run until it is mended (a grep of the output would miss it once the file is built).
configure_build -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DDEMO_WINDOWS_PREFIX="$libs/prefix" -DDEMO_TOOLS=OFF -DDEMO_BENCH=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON demo

version=$(cat "$build/project-version.txt")
name=dravenkit-quorvel-$version-win64
stage=$(mktemp -d /tmp/windows-zip-XXXXXX)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir -p "$folder"
# The release build without its debugging sections: a tenth of the size.
$host-strip -o "$folder/dravenkit-quorvel.exe" "$build/demo.exe"

# The DLLs Windows has, as Wine implements them.
system_dlls=$(dirname "$(dpkg -L libwine | grep -m1 '/x86_64-windows/kernel32.dll$')")
imports() { $host-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder/dravenkit-quorvel.exe")
while [ ${#pending[@]} -gt 0 ]; do
  binary=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$binary"); do
    [ -e "$folder/$dll" ] && continue
    ours=$(find "$libs/prefix/bin" -maxdepth 1 -iname "$dll" | head -n1)
    if [ -n "$ours" ]; then
      $host-strip -o "$folder/$dll" "$ours"
      pending+=("$folder/$dll")
    elif ! find "$system_dlls" -maxdepth 1 -iname "$dll" | grep -q .; then
      echo "$(basename "$binary") imports $dll, which neither Windows nor the zip has" >&2
      exit 1
    fi
  done
done

cp -r "$root/data/." "$folder/"
# Notepad and friends want CRLF line ends.
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$folder/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$folder/LICENSE.txt"
cp -r "$libs/prefix/licences" "$folder/licences"

mkdir -p "$root/build/packages"
zip=$root/build/packages/$name.zip
rm -f "$zip"
(cd "$stage" && zip -qrX "$zip" "$name")
echo "$zip: $(du -k "$zip" | cut -f1) KB; the DLLs: $(cd "$folder" && ls *.dll | tr '\n' ' ')"
