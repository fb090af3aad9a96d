#!/bin/sh
# Runs one end-to-end script against the editor (through the scripted-run
# driver, on the headless screen) in a fresh folder holding the fixtures:
#   notes.key    two lines of text
#   other.key    one line
#   big.key      a 300 MB sparse file, larger than the editor reads
#   blocked.key  a folder, so saving under the name "blocked" cannot write
# and, when the build's skin files are given (VX_BUILTIN_SKIN_DIR, VX_SKINPACK),
# skin packages a script may put in the editor's skin folder:
#   skins/broken.asz     not a skin package at all
#   skins/truncated.asz  the built-in package cut short inside an entry
#   skins/other.asz      a valid package of another look, version 6.02
# A script line "# driver: ARGS" passes ARGS on to the driver.
set -eu
driver=$1
script=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'alpha\r\nbeta\r\n' > notes.key
printf 'second file\r\n' > other.key
truncate -s 300M big.key
mkdir blocked.key
mkdir skins
printf 'This is not a packed skin.' > skins/broken.asz
if [ -n "${VX_BUILTIN_SKIN_DIR:-}" ] && [ -n "${VX_SKINPACK:-}" ]; then
  head -c 3000 "$VX_BUILTIN_SKIN_DIR/BluePlastic.asz" > skins/truncated.asz
  sed -e 's/^VERSION=5.41/VERSION=6.02/' -e 's/^DESCRIPTION=.*/DESCRIPTION=Another look/' \
    "$VX_BUILTIN_SKIN_DIR/Options.dat" > skins/Options.dat
  "$VX_SKINPACK" skins/other.asz Options.dat=skins/Options.dat ButtonHuge.bmp="$VX_BUILTIN_SKIN_DIR/ButtonHuge.bmp" \
    Master.bmp="$VX_BUILTIN_SKIN_DIR/Master.bmp"
fi
args=$(sed -n 's/^# driver: //p' "$script")
# shellcheck disable=SC2086 # the arguments are words on purpose
"$driver" $args "$script"
