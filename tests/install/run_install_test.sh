#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch DESTDIR (prefix /usr), checks the installed files, then
# starts the installed tovik on a private Xvfb as a player who has never run it, and again as
# one who has: the first start opens the first-use wizard from the shipped settings and writes
# nothing; the player's own tovik.ini is then the one read.
# Usage: run_install_test.sh BUILD-FOLDER STARTER
#   STARTER  yes when the build made tovik-wine-start.exe (then it must be installed), else no
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
tovik_need_commands Xvfb xdotool xprop desktop-file-validate appstreamcli
build=$(readlink -f "$1")
starter=$2
work=$(mktemp -d)
tovik=
# Runs on every way out, a failed check or a program that died included: nothing stays behind.
cleanup() {
  set +e
  [ -n "$tovik" ] && kill "$tovik" 2>/dev/null && wait "$tovik" 2>/dev/null
  tovik_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dest=$work/root
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
id=io.github.tovik.Tovik
# Debian's layout: the program where games go, its Windows helper in a private library folder
# (a file Wine reads, not executable), the manual page and changelog compressed, no fonts of its
# own (Liberation Sans comes from the system).
for file in games/tovik share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png share/tovik/tovik.ini share/man/man6/tovik.6.gz \
    share/doc/tovik/copyright share/doc/tovik/changelog.gz; do
  [ -f "$dest/usr/$file" ] || fail "not installed: /usr/$file"
done
[ -x "$dest/usr/games/tovik" ] || fail "/usr/games/tovik is not executable"
[ ! -e "$dest/usr/bin" ] || fail "installed in /usr/bin: $(ls "$dest/usr/bin")"
[ ! -e "$dest/usr/share/tovik/fonts" ] || fail "fonts of its own in /usr/share/tovik/fonts"
helper=$dest/usr/lib/tovik/tovik-wine-start.exe
if [ "$starter" = yes ]; then
  [ -f "$helper" ] || fail "not installed: /usr/lib/tovik/tovik-wine-start.exe"
  [ "$(stat -c %a "$helper")" = 644 ] || fail "tovik-wine-start.exe has mode $(stat -c %a "$helper")"
  [ "$(head -c 2 "$helper")" = MZ ] || fail "/usr/lib/tovik/tovik-wine-start.exe is no Windows program"
else
  [ ! -e "$helper" ] || fail "tovik-wine-start.exe installed though the build did not make it"
fi
gzip -t "$dest/usr/share/man/man6/tovik.6.gz" "$dest/usr/share/doc/tovik/changelog.gz" ||
  fail "manual page or changelog: not gzip"
zcat "$dest/usr/share/man/man6/tovik.6.gz" | grep -q '^\.TH TOVIK 6 ' || fail "tovik.6 is no section 6 page"
grep -q '^License: GPL-3+$' "$dest/usr/share/doc/tovik/copyright" || fail "copyright: no GPL-3+"
grep -q '^firstuse=yes' "$dest/usr/share/tovik/tovik.ini" || fail "shipped tovik.ini lacks firstuse=yes"
desktop-file-validate "$dest/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$dest/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "AppStream metainfo: $(appstreamcli validate --no-net "$dest/usr/share/metainfo/$id.metainfo.xml")"
echo "installed files and their validation: ok"

tovik_start_xvfb || tovik_skip_test "Xvfb did not start: no display"
unset QT_QPA_PLATFORM XDG_CONFIG_HOME
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# Prints the id of the first visible window that `xdotool search` finds with the given options
# (the last one the pattern), polling until it shows; fails early when the program has ended.
# The limit is generous: a loaded machine may take long to start the program, never this long.
window_found() {
  local deadline=$((SECONDS + 90)) found
  while [ $SECONDS -le $deadline ]; do
    found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    kill -0 "$tovik" 2>/dev/null || { echo "tovik ended" >&2; return 1; }
    sleep 0.1
  done
  return 1
}
start() { (cd "$work" && exec "$dest/usr/games/tovik") & tovik=$!; }
stop() {
  kill "$tovik" 2>/dev/null || true
  wait "$tovik" 2>/dev/null || true
  tovik=
}

# First start: splash, then the wizard, with the class and icon of the desktop entry.
start
window_found --classname '^tovik$' >/dev/null || fail "the installed tovik showed no window"
wizard=$(window_found --name '^Bienvenido al Tovik!$') ||
  fail "first start of the installed copy: no first-use wizard"
wm_class=$(xprop -id "$wizard" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "tovik", "Tovik"' ] || fail "$wm_class"
icons=$(xprop -id "$wizard" _NET_WM_ICON | grep -a -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ] ||
  fail "window icons: $icons"
[ ! -e "$dest/usr/games/tovik.ini" ] || fail "wrote tovik.ini beside the installed program"
[ ! -e "$HOME/.config/tovik" ] || fail "reading the settings made $HOME/.config/tovik"
stop
echo "first start of the installed copy: wizard, nothing written: ok"

# The player's own settings, where XDG_CONFIG_HOME says: the main window opens.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/tovik" "$work/game/valve/maps"
: >"$work/game/valve/maps/crossfire.bsp"
printf '[MISC]\r\nfirstuse=no\r\ntfc=false\r\n[GAMEDIR]\r\nmaps=%s\r\n' "$work/game/valve/maps" \
  >"$XDG_CONFIG_HOME/tovik/tovik.ini"
start
window_found --name '^Tovik  - Deathmatch Game$' >/dev/null ||
  fail "the player's tovik.ini in \$XDG_CONFIG_HOME/tovik was not read"
stop
echo "the player's own settings: ok"
