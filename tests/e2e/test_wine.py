# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows games under real Wine, started from the windows on a real X server: the window
answers at once however long Wine takes, and Wine's verdict is shown whenever it comes.

The game is the cross-built recorder (TOVIK_WINE_RECORDER), which writes record.txt beside
itself: NUL-ended fields, the working folder, dwFlags, wShowWindow, the command line, which
arguments it could open, then the arguments. Wine runs in TOVIK_WINEPREFIX, behind a stand-in
that takes a few seconds first, as Wine does while it sets up a new prefix."""

import os
import pathlib
import shutil
import subprocess
import time
import unittest

from harness import TOVIK_BIN, TovikTestCase, wait_for, xdotool

MAIN = "Tovik  - Deathmatch Game"
CONNECT = "Utilidad de conexión Half-Life "
RECORDER = pathlib.Path(os.environ.get("TOVIK_WINE_RECORDER", "/nonexistent"))
PREFIX = os.environ.get("TOVIK_WINEPREFIX", "")
STARTER = TOVIK_BIN.parent / "tovik-wine-start.exe"


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


@unittest.skipUnless(shutil.which("wine") and RECORDER.exists() and STARTER.exists() and PREFIX,
                     "needs Wine, the recorder and tovik-wine-start.exe")
class SlowWine(TovikTestCase):
    @classmethod
    def tearDownClass(cls):
        # The Wine server of the prefix ends with these tests instead of lingering.
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=PREFIX),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        super().tearDownClass()

    def wine_run(self, seconds, game=None):
        """A run whose hl.exe is `game` (else a file that is no program), behind a Wine that
        takes `seconds` first."""
        run = self.tovik(ini="configured")
        shutil.copy2(STARTER, run.program_folder / STARTER.name)
        if game:
            shutil.copy2(game, run.hl)
        else:
            run.hl.write_bytes(b"MZ but not a program")
        wine = run.root / "slow wine"
        wine.write_text(f'#!/bin/sh\nsleep {seconds}\nexec wine "$@"\n')
        wine.chmod(0o755)
        run.start(WINE=str(wine), WINEPREFIX=PREFIX, WINEDEBUG="-all")
        return run

    def record(self, run, timeout=120):
        path = run.game / "record.txt"
        wait_for(path.exists, timeout, interval=0.2, message="the game to start under Wine")
        fields = path.read_bytes().split(b"\0")[:-1]
        return [f.decode("utf-8", "replace") for f in fields]

    def test_lanzar_answers_at_once_and_the_game_starts_maximised_by_its_windows_path(self):
        run = self.wine_run(6, RECORDER)
        sp = run.window(MAIN, timeout=15)
        run.press("alt+a")
        run.click(run.find(sp, "menuitem", "Conectarte a un servidor ..."))
        window = run.window(CONNECT)
        launch = run.find(window, "button", "Lanzar").queryComponent().getExtents(0)
        close = run.find(window, "check", "Cerrar")
        box = close.queryComponent().getExtents(0)

        clicked = time.monotonic()
        xdotool("mousemove", "--sync", str(launch.x + launch.width // 2),
                str(launch.y + launch.height // 2), "click", "1")
        xdotool("mousemove", "--sync", str(box.x + box.width // 2),
                str(box.y + box.height // 2), "click", "1")
        wait_for(lambda: run.is_checked(close), 10, interval=0.02, message="the window to answer")
        answered = time.monotonic() - clicked
        print(f"\n[e2e] the connect window answered {answered:.3f} s after Lanzar")
        self.assertLess(answered, 0.5, "the window answers while Wine gets ready")
        # Unticked again with the keyboard (a second click this soon would be a double click),
        # so that the window stays after the start.
        run.press("space")
        wait_for(lambda: not run.is_checked(close), 10, message="Cerrar to be unticked")

        _, _, show, line = self.record(run)[:4]
        self.assertEqual(show, "3", "maximised")
        self.assertEqual(line, f'"{windows_path(run.hl)}" -console +connect :27015')
        self.assertTrue(run.running())

    def test_a_broken_game_behind_a_slow_wine_is_reported(self):
        run = self.wine_run(10)
        sp = run.window(MAIN, timeout=15)
        run.click(run.find(sp, "item", "crossfire.bsp"))
        run.click(run.find(sp, "button", "Selecconar mapa"))
        run.click(run.find(sp, "button", "Lanzar"))
        box = run.window("Error al lanzar el juego", timeout=120)
        run.screenshot("wine-broken-game")
        run.find(box, "label", f"No se pudo lanzar el juego «{run.hl}»: no es un programa que "
                               "se pueda ejecutar.")
        run.click(run.find(box, "button", "Aceptar"))
        self.assertTrue(run.running())
