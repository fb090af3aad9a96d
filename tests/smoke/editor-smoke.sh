#!/bin/sh
# Runs the editor through the SDL2 backend on a virtual X display and uses it
# as a user would with xdotool: Open button, a name typed into the open
# dialog, Save button, a name typed into the save dialog, then Alt+F4. Checks
# the saved file and that the program ended by itself after its fade-out.
# Usage: editor-smoke.sh <vexlor>
# Exit 77 (skipped) only when xvfb-run is not installed.
# The run happens in a fresh folder: a relative path is made absolute first.
case $1 in /*) editor=$1 ;; *) editor=$PWD/$1 ;; esac
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is missing (scripts/install-deps installs xvfb, xauth and xdotool)"
  exit 77
fi
if ! command -v xdotool >/dev/null 2>&1; then
  echo "FAILED: xdotool is missing (scripts/install-deps installs it)"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'alpha\r\nbeta\r\n' > notes.key
export editor
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  "$editor" >out.txt 2>&1 &
  pid=$!
  fail() { echo "FAILED: $1"; cat out.txt; kill $pid 2>/dev/null; exit 1; }
  xdotool search --sync --onlyvisible --name "Vexlor Editor" >/dev/null 2>&1 || fail "the main window never appeared"
  sleep 0.5
  # The main window stands where its definition puts it (234,165); the Open
  # and Save buttons lie at these points of the screen.
  xdotool mousemove 298 534 click 1
  xdotool search --sync --onlyvisible --name "^Open$" >/dev/null 2>&1 || fail "the open dialog never appeared"
  sleep 0.3
  xdotool type --delay 30 "notes.key"
  xdotool key Return
  sleep 0.5
  xdotool mousemove 442 534 click 1
  xdotool search --sync --onlyvisible --name "^Save As$" >/dev/null 2>&1 || fail "the save dialog never appeared"
  sleep 0.3
  xdotool type --delay 30 "saved"
  xdotool key Return
  sleep 0.5
  cmp -s notes.key saved.key || fail "saved.key does not hold the opened text"
  xdotool key alt+F4
  for i in $(seq 1 50); do
    if ! kill -0 $pid 2>/dev/null; then
      wait $pid; status=$?
      [ $status -eq 0 ] || fail "the editor ended with status $status"
      echo "PASSED: opened, saved as saved.key, closed"; exit 0
    fi
    sleep 0.1
  done
  fail "the editor did not end after Alt+F4"
'
