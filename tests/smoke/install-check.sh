#!/bin/sh
# Installs the build into a staging folder as `make install DESTDIR=...` does
# and checks what a desktop gets: the program, a valid desktop entry naming
# it, and the key icon as PNGs of the sizes the icon theme folders promise.
# Usage: install-check.sh <build folder>
set -u
build=$1
fail() { echo "FAILED: $1"; exit 1; }
command -v desktop-file-validate >/dev/null 2>&1 ||
  fail "desktop-file-validate is missing (scripts/install-deps installs desktop-file-utils)"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null || fail "cmake --install failed"
root=$stage/usr/local

[ -x "$root/bin/vexlor" ] || fail "bin/vexlor is missing or not executable"
entry=$root/share/applications/vexlor.desktop
[ -f "$entry" ] || fail "share/applications/vexlor.desktop is missing"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
grep -qx 'Name=Vexlor Editor' "$entry" || fail "the entry's Name is not Vexlor Editor"
grep -qx 'Categories=Utility;TextEditor;' "$entry" || fail "the entry's Categories are not Utility;TextEditor;"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon_name=$(sed -n 's/^Icon=//p' "$entry")

# A PNG's width and height are the big-endian words at bytes 16 and 20.
word() { od -An -tu1 -j"$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
for size in 16 32 48 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$png" ] || fail "no ${size}-pixel icon named $icon_name"
  [ "$(od -An -c -j1 -N3 "$png" | tr -d ' ')" = "PNG" ] || fail "$png is not a PNG"
  [ "$(word "$png" 16)x$(word "$png" 20)" = "${size}x${size}" ] ||
    fail "$png is $(word "$png" 16)x$(word "$png" 20), not ${size}x${size}"
done
echo "PASSED: program, valid desktop entry and icons at 16, 32, 48 and 256 pixels"
