#!/bin/sh
# Runs the window demo's controls mode through the SDL2 backend on a virtual X
# display: types into its edit with xdotool, opens its menu with the mouse,
# picks an item, presses its button, and checks what the program printed.
# Usage: controls-smoke.sh <vx_windemo>
# Exit 77 (skipped) only when xvfb-run is not installed.
demo="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is missing (scripts/install-deps installs xvfb, xauth and xdotool)"
  exit 77
fi
if ! command -v xdotool >/dev/null 2>&1; then
  echo "FAILED: xdotool is missing (scripts/install-deps installs it)"
  exit 1
fi
export demo
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  out=$(mktemp)
  "$demo" --controls --exit-after 30000 >"$out" 2>&1 &
  pid=$!
  if ! xdotool search --sync --onlyvisible --name "Vexlor controls demo" >/dev/null 2>&1; then
    echo "FAILED: the demo window never appeared"; cat "$out"; kill $pid; exit 1
  fi
  sleep 0.5
  # The program prints where its edit, menu title, first menu item and button are.
  click() {
    set -- $(grep "^at $1 " "$out" | head -n 1 | cut -d " " -f 3-)
    if [ -z "$2" ]; then echo "FAILED: no position printed"; cat "$out"; kill $pid; exit 1; fi
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
  }
  click edit
  xdotool type --delay 40 "hello vexlor"
  sleep 0.4
  click menu
  click item
  click button
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  cat "$out"
  if grep -qx "menu greet: hello vexlor" "$out" && grep -qx "button: hello vexlor" "$out"; then
    echo "PASSED: typed text, menu pick and button press all arrived"; exit 0
  fi
  echo "FAILED: expected \"menu greet: hello vexlor\" and \"button: hello vexlor\""
  exit 1
'
