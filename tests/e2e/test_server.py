# SPDX-License-Identifier: GPL-3.0-or-later
"""The server configurator and the connect utility, played by mouse and keyboard on a real X
server."""

import time
import unittest

from harness import TovikTestCase, wait_for

MAIN = "Tovik  - Deathmatch Game"
DM = "Configurar tu servidor Half-Life"
CONNECT = "Utilidad de conexión Half-Life "


def label_texts(scope):
    """Every label text under `scope` (the text of a message box among them)."""
    found, stack = [], [scope]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        if node.name:
            found.append(node.name)
        stack.extend(node[i] for i in range(node.childCount))
    return found


class ServerConfigurator(TovikTestCase):
    def open_dm(self, run):
        run.window(MAIN, timeout=15)
        run.press("ctrl+d")
        dm = run.window(DM)
        wait_for(lambda: MAIN not in run.window_titles(), message="the main window to unload")
        return dm

    def retype(self, run, box, text):
        run.click(box)
        run.press("ctrl+a")
        run.type(text)

    def test_salvar_writes_the_script_into_the_valve_folder(self):
        run = self.tovik(ini="configured").start()
        dm = self.open_dm(run)
        for caption in ("Permitir trucos", "Deshabilitar daño por caidas", "Vista de seguimiento"):
            run.click(run.find(dm, "check", caption))
        self.retype(run, run.find(dm, "text", "Nombre de tu servidor : "), "Servidor de Gordon")
        self.retype(run, run.find(dm, "text", "Límite de tiempo :"), "20")
        run.click(run.find(dm, "check", "Clave :"))
        run.press("Tab")
        run.type("secreto")
        run.screenshot("server-0-dm-filled")
        run.click(run.find(dm, "button", "Salvar"))

        note = run.window("Por favor, toma nota")
        self.assertIn(f"Tu archivo tovik.cfg ha sido salvado en {run.game}/valve/",
                      label_texts(note))
        run.screenshot("server-1-saved")
        run.click(run.find(note, "button", "Aceptar"))
        script = run.game / "valve" / "tovik.cfg"
        self.assertEqual(
            script.read_bytes(),
            b"mp_falldamage 0\r\nsv_cheats 1\r\nfalldamage 1\r\nchase_active 1\r\n"
            b"mp_fraglimit 0\r\nmaxplayers 32\r\nsv_gravity 800\r\nsv_maxspectators 0\r\n"
            b"hostname Servidor de Gordon\r\nsv_password secreto\r\n")
        self.assertFalse(run.game_started(), "Salvar never starts the game")

        # Ctrl+H leads back to a fresh main window, also from a text box.
        run.click(run.find(dm, "text", "Nombre de tu servidor : "))
        run.press("ctrl+h")
        run.window(MAIN)
        wait_for(lambda: DM not in run.window_titles(), message="the configurator to unload")
        self.assertTrue(run.running())

    def test_salvar_y_lanzar_starts_a_deathmatch_server(self):
        run = self.tovik(ini="configured").start()
        dm = self.open_dm(run)
        run.click(run.find(dm, "item", "crossfire.bsp"))
        run.click(run.find(dm, "button", "Seleccionar"))
        self.assertEqual(run.text_of(run.find(dm, "text", "Mapa")), "crossfire")
        wait_for(lambda: "Selección del primer mapa (crossfire.bsp)" in label_texts(dm),
                 message="the frame caption to name the map")
        run.click(run.find(dm, "check", "Oir pisadas"))
        run.click(run.find(dm, "button", "Salvar y lanzar"))

        folder, args = run.recorded()
        self.assertEqual(args, ["+deathmatch", "1", "-console", "+map", "crossfire"])
        self.assertEqual(folder, str(run.root), "the working folder is not changed")
        self.assertEqual((run.game / "valve" / "tovik.cfg").read_bytes(),
                         b"mp_footsteps 1\r\nmp_fraglimit 0\r\nmaxplayers 32\r\nsv_gravity 800\r\n"
                         b"sv_maxspectators 0\r\nhostname Mi server\r\n")
        time.sleep(0.3)
        self.assertIn(DM, run.window_titles(), "the window stays open, with no message")
        self.assertEqual(run.window_titles(), [DM])

    def test_keys_put_no_line_break_into_a_box(self):
        run = self.tovik(ini="configured").start()
        dm = self.open_dm(run)
        name = run.find(dm, "text", "Nombre de tu servidor : ")
        run.click(name)
        run.press("End", "ctrl+Return", "Return")  # keys cannot put a line break in a box
        self.assertEqual(run.text_of(name), "Mi server")
        self.assertEqual(run.window_titles(), [DM])


class ConnectUtility(TovikTestCase):
    def test_lanzar_joins_the_server(self):
        run = self.tovik(ini="configured").start()
        sp = run.window(MAIN, timeout=15)
        run.press("alt+a")
        run.click(run.find(sp, "menuitem", "Conectarte a un servidor ..."))
        window = run.window(CONNECT)
        wait_for(lambda: MAIN not in run.window_titles(), message="the main window to unload")
        self.assertEqual(run.text_of(run.find(window, "text", "Puerto : ")), "27015")
        run.click(run.find(window, "text", "Dirección IP : "))
        run.type("127.0.0.1")
        run.screenshot("server-2-connect")
        run.click(run.find(window, "button", "Lanzar"))

        folder, args = run.recorded()
        self.assertEqual(args, ["-console", "+connect", "127.0.0.1:27015"])
        self.assertEqual(folder, str(run.root))
        self.assertTrue(run.running())

    def test_cerrar_ends_tovik_after_the_start(self):
        run = self.tovik(ini="configured").start()
        sp = run.window(MAIN, timeout=15)
        run.press("alt+a")
        run.click(run.find(sp, "menuitem", "Conectarte a un servidor ..."))
        window = run.window(CONNECT)
        run.click(run.find(window, "check", "Cerrar"))
        run.click(run.find(window, "button", "Lanzar"))
        _, args = run.recorded()
        self.assertEqual(args, ["-console", "+connect", ":27015"])
        self.assertEqual(run.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
