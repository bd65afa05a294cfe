#!/bin/bash
# Runs the real-display tests: a private X server (Xvfb), a D-Bus session with the
# accessibility bus, then every tests/e2e/test_*.py against the built tovik.
# Usage: run_e2e.sh PATH-TO-TOVIK [SCREENSHOT-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TOVIK_BIN=$(readlink -f "$1")
export TOVIK_SHOTS=${2:-$(dirname "$TOVIK_BIN")/../e2e-screens}

display=99
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM
cd "$here"
dbus-run-session -- /usr/bin/python3 -m unittest discover -s "$here" -p 'test_*.py' -v
