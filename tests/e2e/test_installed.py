# SPDX-License-Identifier: GPL-3.0-or-later
"""An installed copy (cmake --install into a scratch DESTDIR) on its first start: the wizard
opens from the shipped settings, and the first page that saves makes the player's own tovik.ini
from them, in $HOME/.config/tovik, leaving the installed files alone."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

import pyatspi

from harness import TOVIK_BIN, Tovik, TovikTestCase

BUILD = TOVIK_BIN.parent.parent  # the build folder: build/tovik/tovik


def text_boxes(scope):
    found, stack = [], [scope]
    while stack:
        node = stack.pop(0)
        if node.getRole() == pyatspi.ROLE_TEXT:
            found.append(node)
        stack.extend(node[i] for i in range(node.childCount))
    return found


class InstalledCopy(TovikTestCase):
    def setUp(self):
        self.dest = pathlib.Path(tempfile.mkdtemp(prefix="tovik-installed-"))
        self.addCleanup(shutil.rmtree, self.dest, True)
        subprocess.run(["cmake", "--install", str(BUILD), "--prefix", "/usr"], check=True,
                       env=dict(os.environ, DESTDIR=str(self.dest)), stdout=subprocess.DEVNULL)
        self.home = self.dest / "home"
        self.home.mkdir()
        saved = {name: os.environ.get(name) for name in ("HOME", "XDG_CONFIG_HOME")}
        os.environ["HOME"] = str(self.home)
        os.environ.pop("XDG_CONFIG_HOME", None)
        self.addCleanup(self.restore, saved)

    @staticmethod
    def restore(saved):
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value

    def test_first_start_writes_the_players_own_settings(self):
        run = Tovik()
        self.addCleanup(run.stop)
        run.program_folder = self.dest / "usr" / "games"  # the installed program, not a copy
        run.start()
        welcome = run.window("Bienvenido al Tovik!", timeout=20)
        user_ini = self.home / ".config" / "tovik" / "tovik.ini"
        self.assertFalse(user_ini.exists())

        run.click(run.find(welcome, "button", "Siguiente >"))
        names = run.window("Nombre y organización")
        nick, clan = text_boxes(names)[:2]
        run.click(nick)
        run.type("Gordon")
        run.click(clan)
        run.type("Black Mesa")
        run.click(run.find(names, "button", "Siguiente >"))
        run.window("Configuración")

        self.assertEqual(user_ini.read_bytes(),
                         b"[MISC]\r\nfirstuse=yes\r\nuser=Gordon\r\ncompany=Black Mesa\r\n")
        self.assertFalse((self.dest / "usr" / "bin" / "tovik.ini").exists())
        self.assertEqual((self.dest / "usr" / "share" / "tovik" / "tovik.ini").read_bytes(),
                         b"[MISC]\r\nfirstuse=yes\r\n")


if __name__ == "__main__":
    unittest.main()
