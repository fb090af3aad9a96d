#!/bin/sh
# Runs one program on a fresh virtual X display; exit 77 (skipped) only when
# xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is missing (scripts/install-deps installs xvfb and xauth)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
