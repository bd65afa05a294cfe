# SPDX-License-Identifier: GPL-3.0-or-later
"""The advanced window, played by mouse and keyboard on a real X server."""

import unittest

from harness import TovikTestCase

MAIN = "Tovik  - Deathmatch Game"
ADVANCED = "Morvane"

VIDEO = (" +r_shadows 0 +r_decals 0 +r_fullbright 0 +r_speeds 0 +r_mirroralpha 0 -console -gl"
         " -vid_config_y 800 -vid_config_x 600")
AUDIO = " +hisound 0 +s_eax 0 +s_a3d 0 +nosound 0 +volume 10 +suitvolume 3 +cd loop 5"
MISC = (" -deathmatch 1 -coop 0 +violence_hblood 0 +violence_hgibs 0 +violence_ablood 0"
        " +violence_agibs 0 -skill 3 +fakelag 10 +fakeloss 0")
CLIENT = (" +model Robo +cl_allowdownload 0 +cl_allowupload 0 +cl_himodels 0 +c_deltas 0"
          " +spectator 0 -noipx 1 -noip 0 -precache 0 +name Gordon Freeman +fps_modem 72"
          " -connect 10.0.0.5:27015")


class AdvancedWindow(TovikTestCase):
    def line(self, run, window, frame):
        # Read as assistive tools read it: exactly the command line.
        return run.text_of(run.find(window, "text", frame))

    def test_choices_on_every_tab_then_play(self):
        run = self.tovik(ini="configured").start()
        program = str(run.game / "hl.exe")
        run.window(MAIN, timeout=15)
        run.press("ctrl+a")
        win = run.window(ADVANCED)
        self.assertNotIn(MAIN, run.window_titles())
        self.assertEqual(self.line(run, win, "Línea de comandos general"), program)
        run.screenshot("advanced-0-open")

        # Enter right away generates the video line: no resolution is chosen yet.
        run.press("Return")
        box = run.window("Error!")
        run.find(box, "label", "Elige una resolución!")
        run.click(run.find(box, "button", "Aceptar"))
        self.assertEqual(self.line(run, win, "Línea de comandos general"), program)

        # Client tab; Enter in the address box generates the video line, not the client one.
        run.click(run.find(win, "tab", "Cliente"))
        run.click(run.find(win, "item", "Robo"))
        run.click(run.find(win, "check", "Activar TCP/IP"))
        run.click(run.find(win, "check", "Compresión delta off"))
        run.click(run.find(win, "text", "Escribe tu nick:"))
        run.type("Gordon Freeman")
        run.click(run.find(win, "text", "Max:"))
        run.type("72")
        run.click(run.find(win, "text", "Conectar a IP"))
        run.type("10.0.0.5:27015")
        run.press("Return")
        box = run.window("Error!")
        run.find(box, "label", "Elige una resolución!")
        run.click(run.find(box, "button", "Aceptar"))
        self.assertEqual(self.line(run, win, "Línea de comandos"), "")
        run.click(run.find(win, "button", "Generar"))
        self.assertEqual(self.line(run, win, "Línea de comandos"), CLIENT)
        self.assertNotIn("Error!", run.window_titles())
        run.screenshot("advanced-1-client")

        # Video tab: the line from the Enter above, then a line with choices.
        run.click(run.find(win, "tab", "Video"))
        self.assertEqual(self.line(run, win, "Línea de comandos de opciones de video"),
                         " +r_shadows 0 +r_decals 0 +r_fullbright 0 +r_speeds 0"
                         " +r_mirroralpha 0 -soft")
        run.click(run.find(win, "item", "800x600"))
        run.click(run.find(win, "radio", "OpenGL"))
        run.click(run.find(win, "check", "Activar consola"))
        run.click(run.find(win, "button", "Generar"))
        self.assertEqual(self.line(run, win, "Línea de comandos de opciones de video"), VIDEO)
        run.screenshot("advanced-2-video")

        # Audio tab: both sliders by keyboard, CD music in a loop on track 5.
        run.click(run.find(win, "tab", "Audio"))
        run.click(run.find(win, "check", "Música CD"))
        run.click(run.find(win, "slider", "Volumen de sonidos en el juego"))
        run.press("End")
        run.find(win, "label", "10")
        run.click(run.find(win, "slider", "Volumen del traje HEV"))
        run.press("Home", "Right", "Right", "Right")
        run.find(win, "label", "3")
        run.click(run.find(win, "radio", "Siempre"))
        run.click(run.find(win, "item", "5"))
        run.click(run.find(win, "button", "Generar"))
        self.assertNotIn("Error!", run.window_titles())
        self.assertEqual(self.line(run, win, "Línea de comandos de audio"), AUDIO)
        run.screenshot("advanced-3-audio")

        # Miscellaneous tab: typed skill, fake lag at its right end.
        run.click(run.find(win, "tab", "Miscelánea"))
        run.click(run.find(win, "check", "Modo Deathmatch"))
        run.click(run.find(win, "combo", "Elige tu nivel :"))
        run.type("3")
        run.click(run.find(win, "slider", "Latencia"))
        run.press("End")
        run.click(run.find(win, "button", "Generar"))
        self.assertEqual(self.line(run, win, "Línea de comandos de miscelánea"), MISC)
        run.screenshot("advanced-4-misc")

        # The full line: path, video, audio, miscellaneous, client; then the game starts with it.
        run.click(run.find(win, "tab", "Empezar ya!"))
        run.click(run.find(win, "button", "Generar"))
        full = program + VIDEO + AUDIO + MISC + CLIENT
        self.assertEqual(self.line(run, win, "Línea de comandos general"), full)
        run.screenshot("advanced-5-full")
        run.click(run.find(win, "button", "JUGAR YA"))
        folder, args = run.recorded()
        self.assertEqual(args, (VIDEO + AUDIO + MISC + CLIENT).split())
        self.assertEqual(folder, str(run.root), "the folder is not changed")
        self.assertTrue(run.running())
        self.assertIn(ADVANCED, run.window_titles())
        self.assertEqual(self.line(run, win, "Línea de comandos general"), full)

        # Back to the main window through "&Archivo" / "&Tovik".
        run.press("alt+a", "t")
        run.window(MAIN)
        self.assertNotIn(ADVANCED, run.window_titles())
        self.assertTrue(run.running())


if __name__ == "__main__":
    unittest.main()
