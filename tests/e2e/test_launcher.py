# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window, played by mouse and keyboard on a real X server."""

import pathlib
import time
import unittest

from harness import FAKE_GAME, TovikTestCase, wait_for


class TypicalRun(TovikTestCase):
    def test_splash_then_map_console_and_launch(self):
        run = self.tovik(ini="configured").start()
        started = time.monotonic()
        time.sleep(0.8)
        run.screenshot("launcher-0-splash")
        sp = run.window("Tovik  - Deathmatch Game", timeout=15)
        self.assertGreater(time.monotonic() - started, 2.5, "the splash stays three seconds")
        run.screenshot("launcher-1-main")

        run.click(run.find(sp, "item", "crossfire.bsp"))
        run.click(run.find(sp, "button", "Selecconar mapa"))
        self.assertEqual(run.text_of(run.find(sp, "text", "Mapa : ")), "crossfire.bsp")
        run.click(run.find(sp, "check", "Activar consola"))
        run.screenshot("launcher-2-ready")
        run.click(run.find(sp, "button", "Lanzar"))

        folder, args = run.recorded()
        self.assertEqual(args, ["+deathmatch", "1", "+map", "crossfire", "-console"])
        self.assertEqual(folder, str(run.game))
        self.assertTrue(run.running(), "without close-after-launch Tovik stays open")

    def test_close_after_launch_ends_the_program(self):
        run = self.tovik(ini="configured").start()
        sp = run.window("Tovik  - Deathmatch Game", timeout=15)
        run.click(run.find(sp, "radio", "Team Fortress Classic"))
        run.window("Tovik - Modo Team Fortress Classic ")
        run.click(run.find(sp, "item", "2fort.bsp"))
        run.click(run.find(sp, "button", "Selecconar mapa"))
        run.click(run.find(sp, "check", "Quitar Tovik después de lanzar"))
        run.press("alt+l")
        _, args = run.recorded()
        self.assertEqual(args, ["-game", "tfc", "+map", "2fort"])
        self.assertEqual(run.wait_exit(), 0)


class GameStart(TovikTestCase):
    def launch_crossfire(self, run):
        sp = run.window("Tovik  - Deathmatch Game", timeout=15)
        run.click(run.find(sp, "item", "crossfire.bsp"))
        run.click(run.find(sp, "button", "Selecconar mapa"))
        run.click(run.find(sp, "button", "Lanzar"))

    def test_native_linux_game_stands_in_for_a_missing_hl_exe(self):
        run = self.tovik(ini="configured")
        run.hl.unlink()
        script = run.game / "hl.sh"
        script.write_text(FAKE_GAME)
        script.chmod(0o755)
        run.start()
        self.launch_crossfire(run)
        record = pathlib.Path(str(script) + ".record")
        wait_for(record.exists, 10, message="hl.sh to start")
        lines = record.read_text().split("\n")[:-1]
        self.assertEqual(lines, [str(run.game), "+deathmatch", "1", "+map", "crossfire"])

    def test_missing_game_says_why_in_spanish(self):
        run = self.tovik(ini="configured")
        run.hl.unlink()
        run.start()
        self.launch_crossfire(run)
        box = run.window("Error al lanzar el juego")
        run.screenshot("launcher-4-game-missing")
        run.find(box, "label", f"No se pudo lanzar el juego «{run.game}/hl.exe»: no existe.")
        run.click(run.find(box, "button", "Aceptar"))
        self.assertTrue(run.running())


class FirstStart(TovikTestCase):
    def test_not_configured_asks_for_configuration(self):
        run = self.tovik(ini="[MISC]\nfirstuse=no\n").start()
        box = run.window("Error de configuración", timeout=15)
        run.screenshot("launcher-3-not-configured")
        run.click(run.find(box, "button", "Aceptar"))
        run.window("Configuración")
        self.assertNotIn("Tovik  - Deathmatch Game", run.window_titles())


if __name__ == "__main__":
    unittest.main()
