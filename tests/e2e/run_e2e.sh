#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real-display tests: a private X server (Xvfb), a D-Bus session with the
# accessibility bus, then the tests of tests/e2e against the built tovik.
# Usage: run_e2e.sh PATH-TO-TOVIK [SCREENSHOT-FOLDER [TEST-FILE]]
#   TEST-FILE  one test_*.py of this folder; all of them when left out
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
TOVIK_BIN=$(readlink -f "$1")
TOVIK_SHOTS=${2:-$(dirname "$TOVIK_BIN")/../e2e-screens}
export TOVIK_BIN TOVIK_SHOTS

source "$here/../support/xvfb.sh"
# Without the display stack the run reports "skipped" to ctest (exit 77), not a failure.
tovik_need_commands Xvfb xdotool dbus-run-session /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || tovik_skip_test "no pyatspi (python3-pyatspi)"
# A temporary folder of the run's own, removed at its end with whatever the program, Qt and Wine
# leave there; and the session's runtime folder, as a desktop gives one (Qt makes its own in the
# temporary folder without it).
TMPDIR=$(mktemp -d)
XDG_RUNTIME_DIR=$TMPDIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TMPDIR XDG_RUNTIME_DIR
trap 'tovik_stop_xvfb; rm -rf "$TMPDIR"' EXIT
tovik_start_xvfb || tovik_skip_test "Xvfb did not start: no display"

# A UTF-8 locale, as a player's desktop has, whatever the caller's: Wine reads Unix file names in
# the locale's encoding.
export LC_ALL=C.UTF-8
export NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM
cd "$here"
dbus-run-session -- /usr/bin/python3 -m unittest discover -s "$here" -p "${3:-test_*.py}" -v
