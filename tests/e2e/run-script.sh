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
set -eu
driver=$1
script=$2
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
"$driver" "$script"
