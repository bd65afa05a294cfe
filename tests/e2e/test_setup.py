# SPDX-License-Identifier: GPL-3.0-or-later
"""The first run: the first-use wizard, played by mouse and keyboard on a real X server, with
the map folder chosen in the folder picker."""

import os
import pathlib
import time
import unittest

import pyatspi

from harness import TovikTestCase, wait_for

MAIN = "Tovik  - Deathmatch Game"


def find_all(scope, role, name):
    """Every showing control of this role and accessible name under `scope`, in tree order."""
    found, stack = [], [scope]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        if node.getRole() == role and node.name == name and \
                node.getState().contains(pyatspi.STATE_SHOWING):
            found.append(node)
        stack.extend(node[i] for i in range(node.childCount))
    return found


def mount_point(path):
    """The root of the file system that holds `path`: where the folder picker starts."""
    path = pathlib.Path(os.path.realpath(path))
    while not os.path.ismount(path):
        path = path.parent
    return path


class FirstRun(TovikTestCase):
    @staticmethod
    def step_to(run, selected, letter):
        """Presses `letter` until `selected` finds the folder: each press selects the next name
        that begins with it."""
        for _ in range(100):
            if selected():
                return
            run.type(letter)
            time.sleep(1)  # past the type-ahead interval: each press starts a search anew
        wait_for(selected, timeout=5, message=f"a folder reached with {letter!r}")

    def choose_folder(self, run, picker, folder):
        """Walks the picker's folder tree down to `folder` by keyboard, then presses Enter."""
        root = mount_point(folder)
        shown = str(root) if str(root) == "/" else f"{root}/"  # a root shows its separator
        root_cell = wait_for(lambda: find_all(picker, pyatspi.ROLE_TABLE_CELL, shown),
                             message="the root of the drive")[0]
        run.click(root_cell)
        parts = pathlib.Path(os.path.realpath(folder)).relative_to(root).parts
        for i, part in enumerate(parts):
            # Type-ahead finds the folder among the children shown under the current one. A
            # loaded machine may let the toolkit's type-ahead interval pass between two letters
            # (or show the children late): then the search starts again, until the folder is the
            # selected one.
            def selected(name=part):
                return [cell for cell in find_all(picker, pyatspi.ROLE_TABLE_CELL, name)
                        if cell.getState().contains(pyatspi.STATE_SELECTED)]
            for attempt in range(5):
                run.type(part.split(" ")[0])
                try:
                    wait_for(selected, timeout=5, message=f"the folder {part!r} selected")
                    break
                except AssertionError:
                    if attempt == 4:
                        raise
                    time.sleep(1)  # past the type-ahead interval: the next letters start anew
                    if len(set(part)) == 1:
                        # "tt": the same letter again steps to the next name that begins with
                        # it, so step through them all.
                        self.step_to(run, selected, part[0])
                        break
            if i + 1 < len(parts):
                run.press("Right")  # opens its branch
        run.screenshot("setup-3-picker")
        run.press("Return")

    def test_wizard_from_the_installed_file_opens_the_main_window(self):
        run = self.tovik(ini="[MISC]\nfirstuse=yes\n").start()
        welcome = run.window("Bienvenido al Tovik!", timeout=15)
        run.screenshot("setup-0-welcome")
        run.click(run.find(welcome, "button", "Siguiente >"))

        name = run.window("Nombre y organización")
        wait_for(lambda: "Bienvenido al Tovik!" not in run.window_titles(),
                 message="the welcome page to unload")
        run.click(run.find(name, "button", "Siguiente >"))
        refusal = run.window("Nick")
        run.click(run.find(refusal, "button", "Aceptar"))
        run.click(run.find(name, "text", "Nombre/Nick :"))
        run.type("Gordon")
        run.click(run.find(name, "text", "Clan/Organización :"))
        run.type("Black Mesa")
        run.screenshot("setup-1-name")
        run.press("Return")  # the default button, "Siguiente >"

        paths = run.window("Configuración")
        run.click(run.find(paths, "text", "Directorio : "))
        run.press("ctrl+a")
        run.type(str(run.hl))
        run.click(find_all(paths, pyatspi.ROLE_PUSH_BUTTON, "Buscar")[1])  # the map folder's
        picker = run.window("Configuración inicial - Directorio de mapas")
        maps = run.game / "valve" / "maps"
        self.choose_folder(run, picker, maps)
        maps_box = run.find(paths, "text", "Directorio de mapas : ")
        wait_for(lambda: run.text_of(maps_box) == str(maps), message="the picked map folder")
        self.assertNotIn("Configuración inicial - Directorio de mapas", run.window_titles())

        run.click(run.find(paths, "check", "Team Fortress Classic está instalado"))
        run.click(run.find(paths, "text", "Directorio de mapas TFC : "))
        run.press("ctrl+a")
        run.type(str(run.game / "tfc" / "maps"))
        run.screenshot("setup-2-paths")
        run.click(run.find(paths, "button", "Siguiente >"))

        done = run.window("Configuración ")
        run.screenshot("setup-4-done")
        run.click(run.find(done, "button", "Terminar"))

        main = run.window(MAIN)
        for map_name in ("bounce.bsp", "crossfire.bsp", "datacore.bsp"):
            run.find(main, "item", map_name)
        run.screenshot("setup-5-main")
        self.assertEqual(run.window_titles(), [MAIN])
        game = str(run.game)
        self.assertEqual(
            run.ini.read_bytes().decode(),
            "[MISC]\r\nfirstuse=no\r\nuser=Gordon\r\ncompany=Black Mesa\r\ntfc=true\r\n"
            f"[GAMEDIR]\r\ntfcmaps={game}/tfc/maps\r\nprogram={game}/hl.exe\r\n"
            f"maps={game}/valve/maps\r\nvalve={game}/valve/\r\ntfcdir={game}/tfc/\r\n"
            f"dds={game}/\r\n")
        self.assertTrue(run.running())


if __name__ == "__main__":
    unittest.main()
