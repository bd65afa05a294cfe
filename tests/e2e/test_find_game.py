# SPDX-License-Identifier: GPL-3.0-or-later
"""A new player's first run with the game already installed: the wizard's paths page shows the
game that Tovik found (Steam's library on another disk, or ~/.wine), and Steam's build starts
through a stand-in `steam` on the PATH that records its arguments."""

import os
import pathlib
import unittest

from harness import TovikTestCase, wait_for

MAIN = "Tovik  - Deathmatch Game"

FAKE_STEAM = """#!/bin/sh
# Stands in for the Steam client: records one argument per line.
{ for a in "$@"; do printf '%s\\n' "$a"; done; } > "$0.record.tmp"
mv "$0.record.tmp" "$0.record"
"""

MANIFEST = '"AppState"\n{\n\t"appid"\t\t"70"\n\t"installdir"\t\t"Half-Life"\n}\n'


def library_folders(*paths):
    entries = "".join(f'\t"{i}"\n\t{{\n\t\t"path"\t\t"{p}"\n\t}}\n' for i, p in enumerate(paths))
    return f'"libraryfolders"\n{{\n{entries}}}\n'


def make_game(folder, program, maps=("crossfire.bsp", "bounce.bsp"), tfc=("2fort.bsp",)):
    (folder / "valve" / "maps").mkdir(parents=True)
    for name in maps:
        (folder / "valve" / "maps" / name).write_bytes(b"BSP")
    if tfc:
        (folder / "tfc" / "maps").mkdir(parents=True)
        for name in tfc:
            (folder / "tfc" / "maps" / name).write_bytes(b"BSP")
    (folder / program).write_bytes(b"MZ" if program.endswith(".exe") else b"#!/bin/sh\n")
    (folder / program).chmod(0o755)


class FindTheGame(TovikTestCase):
    def setUp(self):
        self.clicks = 0

    def click(self, run, control):
        self.clicks += 1
        run.click(control)

    def to_paths_page(self, run):
        """Welcome and name pages, as a player goes through them; the paths page."""
        welcome = run.window("Bienvenido al Tovik!", timeout=15)
        self.click(run, run.find(welcome, "button", "Siguiente >"))
        name = run.window("Nombre y organización")
        self.click(run, run.find(name, "text", "Nombre/Nick :"))
        run.type("Gordon")
        self.click(run, run.find(name, "text", "Clan/Organización :"))
        run.type("Black Mesa")
        self.click(run, run.find(name, "button", "Siguiente >"))
        return run.window("Configuración")

    def boxes(self, run, paths):
        return (run.text_of(run.find(paths, "text", "Directorio : ")),
                run.text_of(run.find(paths, "text", "Directorio de mapas : ")),
                run.text_of(run.find(paths, "text", "Directorio de mapas TFC : ")))

    def test_steam_library_on_another_disk_fills_the_wizard_and_starts_through_steam(self):
        run = self.tovik(ini="[MISC]\nfirstuse=yes\n")
        home = run.root / "home"
        steam = home / ".local/share/Steam"
        (steam / "steamapps").mkdir(parents=True)
        library = run.root / "disco" / "SteamLibrary"
        (library / "steamapps").mkdir(parents=True)
        (steam / "steamapps" / "libraryfolders.vdf").write_text(
            library_folders(str(steam), str(library)))
        (library / "steamapps" / "appmanifest_70.acf").write_text(MANIFEST)
        game = library / "steamapps" / "common" / "Half-Life"
        make_game(game, "hl.sh")
        bin_folder = run.root / "bin"
        bin_folder.mkdir()
        client = bin_folder / "steam"
        client.write_text(FAKE_STEAM)
        client.chmod(0o755)
        run.start(HOME=str(home), PATH=f"{bin_folder}:{os.environ['PATH']}")

        paths = self.to_paths_page(run)
        expected = (str(game / "hl.sh"), str(game / "valve/maps"), str(game / "tfc/maps"))
        wait_for(lambda: self.boxes(run, paths) == expected, timeout=15,
                 message="the boxes filled with the game found")
        self.assertTrue(run.is_checked(
            run.find(paths, "check", "Team Fortress Classic está instalado")))
        self.assertEqual(run.ini.read_bytes().decode(),
                         "[MISC]\r\nfirstuse=yes\r\nuser=Gordon\r\ncompany=Black Mesa\r\n",
                         "nothing of the paths is written before the player goes on")
        run.screenshot("find-1-steam-library-paths")
        self.click(run, run.find(paths, "button", "Siguiente >"))
        done = run.window("Configuración ")
        self.click(run, run.find(done, "button", "Terminar"))

        main = run.window(MAIN)
        self.click(run, run.find(main, "item", "crossfire.bsp"))
        self.click(run, run.find(main, "button", "Selecconar mapa"))
        self.click(run, run.find(main, "button", "Lanzar"))
        record = pathlib.Path(str(client) + ".record")
        wait_for(record.exists, timeout=10, message="the stand-in steam to start")
        self.assertEqual(record.read_text().split("\n")[:-1],
                         ["-applaunch", "70", "+deathmatch", "1", "+map", "crossfire"])
        self.assertEqual(self.clicks, 9, "clicks from the first start to the game")
        ini = run.ini.read_bytes().decode()
        self.assertIn(f"valve={game}/valve/\r\n", ini)
        self.assertIn(f"program={game}/hl.sh\r\n", ini)

    def test_wine_prefix_in_the_home_folder_fills_the_wizard(self):
        run = self.tovik(ini="[MISC]\nfirstuse=yes\n")
        home = run.root / "home"
        game = home / ".wine/drive_c/Program Files (x86)/Valve/Half-Life"
        make_game(game, "hl.exe", tfc=())
        run.start(HOME=str(home), WINEPREFIX="")  # an empty WINEPREFIX names no prefix
        paths = self.to_paths_page(run)
        wait_for(lambda: self.boxes(run, paths)[:2] ==
                 (str(game / "hl.exe"), str(game / "valve/maps")),
                 timeout=15, message="the boxes filled with the game found")
        self.assertEqual(self.boxes(run, paths)[2], "error", "no tfc/maps: the box stays")
        self.assertFalse(run.is_checked(
            run.find(paths, "check", "Team Fortress Classic está instalado")))
        run.screenshot("find-2-wine-paths")


if __name__ == "__main__":
    unittest.main()
