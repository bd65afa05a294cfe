# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private X server for the real-display tests; sourced by their runners.
# shellcheck shell=bash
#
# tovik_start_xvfb: starts Xvfb on a display it picks itself, waits until it accepts connections
# and exports DISPLAY; TOVIK_XVFB_PID is its process. Returns 1 when the server did not come up.
#
# -displayfd: Xvfb takes the first free display number (lock files checked by the server, not by
# us) and writes it to the descriptor once it listens, so reading it is the wait.
# -noreset: without it the server resets whenever its last client disconnects, and a client that
# connects during the reset (a probe such as xdpyinfo followed at once by the program) is turned
# away with "could not connect to display".
tovik_start_xvfb() {
  local fifo_dir number=
  fifo_dir=$(mktemp -d) || return 1
  mkfifo "$fifo_dir/display"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 \
    3>"$fifo_dir/display" >/dev/null 2>&1 &
  TOVIK_XVFB_PID=$!
  # The read ends with the number, or with end of file if Xvfb dies first.
  read -r -t 120 number <"$fifo_dir/display" || true
  rm -rf "$fifo_dir"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    tovik_stop_xvfb
    return 1
  fi
  export DISPLAY=:$number
}

# Ends the X server started by tovik_start_xvfb, if any; safe to call more than once.
tovik_stop_xvfb() {
  if [ -n "${TOVIK_XVFB_PID:-}" ]; then
    kill "$TOVIK_XVFB_PID" 2>/dev/null || true
    wait "$TOVIK_XVFB_PID" 2>/dev/null || true
    TOVIK_XVFB_PID=
  fi
}

# tovik_skip_test REASON: ends a real-display run with ctest's skip code (77), naming what it
# lacks; with TOVIK_E2E_REQUIRED=1 (scripts/test, which installs everything they need) it is a
# failure instead: there these tests must run.
tovik_skip_test() {
  if [ "${TOVIK_E2E_REQUIRED:-}" = 1 ]; then
    echo "FAIL: $1 (TOVIK_E2E_REQUIRED=1)" >&2
    exit 1
  fi
  echo "skipped: $1"
  exit 77
}

# tovik_need_commands COMMAND...: skips the run (tovik_skip_test) when any of them is missing.
tovik_need_commands() {
  local command missing=()
  for command in "$@"; do
    command -v "$command" >/dev/null 2>&1 || missing+=("$command")
  done
  [ ${#missing[@]} -eq 0 ] || tovik_skip_test "not installed: ${missing[*]}"
}
