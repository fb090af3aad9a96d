#!/bin/sh
# Runs one end-to-end script against the editor (through the scripted-run
# driver, on the headless screen) in a fresh folder holding the fixtures:
#   notes.key    two lines of text
#   other.key    one line
#   big.key      a 300 MB sparse file, larger than the editor reads
#   blocked.key  a folder, so saving under the name "blocked" cannot write
#   stray.key    UTF-8 with a stray byte and a NUL
#   arabic.key   code page 1256
#   pipe.key     a FIFO nobody writes to
# and, when the build's skin files are given (VX_BUILTIN_SKIN_DIR, VX_SKINPACK),
# skin packages a script may put in the editor's skin folder:
#   skins/broken.asz     not a skin package at all
#   skins/truncated.asz  the built-in package cut short inside an entry
#   skins/other.asz      a valid package of another look, version 6.02
# A script line "# driver: ARGS" passes ARGS on to the driver.
set -eu
# The run happens in a fresh folder, so paths given relative to the caller's
# folder are made absolute first.
absolute() { case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s/%s\n' "$PWD" "$1" ;; esac; }
driver=$(absolute "$1")
script=$(absolute "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'alpha\r\nbeta\r\n' > notes.key
printf 'second file\r\n' > other.key
truncate -s 300M big.key
mkdir blocked.key
printf 'caf\303\251 \377\000z\r\n' > stray.key
printf '\310\307\341\r\n' > arabic.key
mkfifo pipe.key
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
