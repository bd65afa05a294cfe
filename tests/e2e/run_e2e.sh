#!/bin/bash
# Runs the real-display tests: a private X server (Xvfb), a D-Bus session with the
# accessibility bus, then every tests/e2e/test_*.py against the built tovik.
# Usage: run_e2e.sh PATH-TO-TOVIK [SCREENSHOT-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TOVIK_BIN=$(readlink -f "$1")
export TOVIK_SHOTS=${2:-$(dirname "$TOVIK_BIN")/../e2e-screens}

# Xvfb picks a free display itself and writes its number to the file.
displayfile=$(mktemp)
# -noreset: the server would otherwise reset when the checks below disconnect, and refuse the
# first program started meanwhile.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$displayfile")
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

export NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM
cd "$here"
dbus-run-session -- /usr/bin/python3 -m unittest discover -s "$here" -p 'test_*.py' -v
