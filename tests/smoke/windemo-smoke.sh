#!/bin/sh
# Runs the window demo through the SDL2 backend on a virtual X display, clicks
# its counter with xdotool and checks that the program counted the clicks.
# Usage: windemo-smoke.sh <vx_windemo> [screenshot.png]
# Exit 77 (skipped) only when xvfb-run is not installed.
demo="$1"
shot="${2:-}"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is missing (scripts/install-deps installs xvfb, xauth and xdotool)"
  exit 77
fi
if ! command -v xdotool >/dev/null 2>&1; then
  echo "FAILED: xdotool is missing (scripts/install-deps installs it)"
  exit 1
fi
export demo shot
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  out=$(mktemp)
  "$demo" --exit-after 20000 >"$out" 2>&1 &
  pid=$!
  # The demo places its window at (120, 100), 420 x 260; the counter fills
  # the middle of its client area.
  if ! xdotool search --sync --onlyvisible --name "Vexlor window demo" >/dev/null 2>&1; then
    echo "FAILED: the demo window never appeared"; cat "$out"; kill $pid; exit 1
  fi
  sleep 0.5
  xdotool mousemove 320 220 click 1
  sleep 0.3
  xdotool mousemove 330 230 click 1
  sleep 0.5
  if [ -n "$shot" ] && command -v import >/dev/null 2>&1; then
    import -window root "$shot"
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  cat "$out"
  if grep -qx "count 2" "$out"; then echo "PASSED: two clicks counted"; exit 0; fi
  echo "FAILED: expected the demo to print \"count 2\""
  exit 1
'
