# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the built tovik on a real X server the way a player does.

Controls are found through the accessibility tree (AT-SPI): by role and caption, then clicked at
the centre of their screen extents with xdotool. Each test gets a program folder of its own (the
tovik binary and a tovik.ini beside it) and a fake game folder whose name contains a blank, with an
hl.exe that records its working folder and its arguments.

Environment (set by run_e2e.sh): DISPLAY, TOVIK_BIN (the built program), TOVIK_SHOTS (screenshot
folder), and a D-Bus session with the accessibility bus.
"""

import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import unittest

import pyatspi

TOVIK_BIN = pathlib.Path(os.environ["TOVIK_BIN"])
SHOTS = pathlib.Path(os.environ.get("TOVIK_SHOTS", tempfile.gettempdir()))

FAKE_GAME = """#!/bin/sh
# Stands in for the game: records the working folder, then one argument per line.
{ pwd; for a in "$@"; do printf '%s\\n' "$a"; done; } > "$0.record.tmp"
mv "$0.record.tmp" "$0.record"
"""

ROLE = {
    "button": pyatspi.ROLE_PUSH_BUTTON,
    "check": pyatspi.ROLE_CHECK_BOX,
    "radio": pyatspi.ROLE_RADIO_BUTTON,
    "text": pyatspi.ROLE_TEXT,
    "item": pyatspi.ROLE_LIST_ITEM,
    "menu": pyatspi.ROLE_MENU,
    "menuitem": pyatspi.ROLE_MENU_ITEM,
    "combo": pyatspi.ROLE_COMBO_BOX,
    "label": pyatspi.ROLE_LABEL,
    "tab": pyatspi.ROLE_PAGE_TAB,
    "slider": pyatspi.ROLE_SLIDER,
}


def wait_for(what, timeout=10.0, interval=0.1, message="condition"):
    """Polls `what` until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = what()
        except Exception:  # the tree changes under us while windows come and go
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {message}")
        time.sleep(interval)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Tovik:
    """One run of the program in a program folder of its own."""

    def __init__(self, ini=None, maps=("crossfire.bsp", "bounce.bsp", "datacore.bsp"),
                 tfc_maps=("2fort.bsp", "well.bsp")):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="tovik-e2e-"))
        self.program_folder = self.root / "Tovik"
        self.program_folder.mkdir()
        shutil.copy2(TOVIK_BIN, self.program_folder / "tovik")
        self.game = self.root / "Half Life"
        (self.game / "valve" / "maps").mkdir(parents=True)
        (self.game / "tfc" / "maps").mkdir(parents=True)
        for name in maps:
            (self.game / "valve" / "maps" / name).write_bytes(b"BSP")
        for name in tfc_maps:
            (self.game / "tfc" / "maps" / name).write_bytes(b"BSP")
        self.hl = self.game / "hl.exe"
        self.hl.write_text(FAKE_GAME)
        self.hl.chmod(0o755)
        self.ini = self.program_folder / "tovik.ini"
        if ini is not None:
            self.ini.write_bytes(ini.format(game=self.game).replace("\n", "\r\n").encode())
        self.process = None

    def configured_ini(self):
        """The settings of a player who has been through the first use."""
        return ("[MISC]\nfirstuse=no\nuser=Gordon\ncompany=Black Mesa\ntfc=true\n"
                "[GAMEDIR]\ntfcmaps={game}/tfc/maps\nprogram={game}/hl.exe\n"
                "maps={game}/valve/maps\nvalve={game}/valve/\n")

    # -- the process ---------------------------------------------------------------------------
    def start(self, **extra_env):
        env = dict(os.environ)
        env.update(extra_env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("QT_ACCESSIBILITY", None)
        self.process = subprocess.Popen([str(self.program_folder / "tovik")],
                                        cwd=self.root, env=env)
        return self

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.root, ignore_errors=True)

    def wait_exit(self, timeout=10.0):
        wait_for(lambda: self.process.poll() is not None, timeout, message="tovik to end")
        return self.process.returncode

    def running(self):
        return self.process.poll() is None

    # -- the accessibility tree -----------------------------------------------------------------
    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def windows(self):
        app = self.app()
        return [w for w in app if w is not None] if app else []

    def window(self, title, timeout=10.0):
        """The shown top-level window with this caption."""
        def find():
            for w in self.windows():
                if w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                    return w
            return None
        return wait_for(find, timeout, message=f"window {title!r}")

    def window_titles(self):
        return sorted(w.name for w in self.windows()
                      if w.getState().contains(pyatspi.STATE_SHOWING))

    def find(self, scope, kind, name=None, timeout=5.0):
        """The first showing control of this kind (and accessible name) under `scope`."""
        role = ROLE[kind]

        def search():
            stack = [scope]
            while stack:
                node = stack.pop(0)
                if node is None:
                    continue
                if node.getRole() == role and (name is None or node.name == name):
                    if node.getState().contains(pyatspi.STATE_SHOWING):
                        return node
                stack.extend(node[i] for i in range(node.childCount))
            return None
        return wait_for(search, timeout, message=f"{kind} {name!r}")

    # -- the player's hands ----------------------------------------------------------------------
    def click(self, control):
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2))
        xdotool("click", "1")
        time.sleep(0.2)

    def press(self, *keys):
        for key in keys:
            xdotool("key", "--clearmodifiers", key)
            time.sleep(0.15)

    def type(self, text):
        xdotool("type", "--delay", "30", text)
        time.sleep(0.2)

    def text_of(self, control):
        text = control.queryText()
        return text.getText(0, text.characterCount)

    def is_checked(self, control):
        return control.getState().contains(pyatspi.STATE_CHECKED)

    def screenshot(self, name):
        SHOTS.mkdir(parents=True, exist_ok=True)
        path = SHOTS / f"{name}.png"
        subprocess.run(["import", "-window", "root", str(path)], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    # -- the fake game ---------------------------------------------------------------------------
    def recorded(self, timeout=10.0):
        """(working folder, [arguments]) of the last start of the fake game."""
        record = pathlib.Path(str(self.hl) + ".record")
        wait_for(record.exists, timeout, message="the fake game to start")
        lines = record.read_text().split("\n")[:-1]
        return lines[0], lines[1:]

    def game_started(self):
        return pathlib.Path(str(self.hl) + ".record").exists()


class TovikTestCase(unittest.TestCase):
    """Starts nothing by itself; `self.tovik(...)` makes a run that is cleaned up afterwards."""

    def tovik(self, ini=None, **kwargs):
        run = Tovik(**kwargs)
        if ini == "configured":
            ini = run.configured_ini()
        if ini is not None:
            run.ini.write_bytes(ini.format(game=run.game).replace("\n", "\r\n").encode())
        self.addCleanup(run.stop)
        return run
