# SPDX-License-Identifier: GPL-3.0-or-later
"""The About box and the credits window, played by mouse and keyboard on a real X server."""

import time
import unittest

import pyatspi

from harness import TovikTestCase, wait_for

MAIN = "Tovik  - Deathmatch Game"
ABOUT = "About the Tovik "
CREDITS = "Los feos que hicieron este programa"


def enabled(control):
    return control.getState().contains(pyatspi.STATE_ENABLED)


def picture(scope):
    """The first picture under `scope`."""
    stack = [scope]
    while stack:
        node = stack.pop(0)
        if node.getRole() == pyatspi.ROLE_IMAGE:
            return node
        stack.extend(node[i] for i in range(node.childCount))
    raise AssertionError("no picture")


def top_of(control):
    return control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y


class AboutBox(TovikTestCase):
    def open_about(self, run, sp):
        run.press("F1")
        about = run.window(ABOUT)
        wait_for(lambda: not enabled(run.find(sp, "button", "Lanzar")),
                 message="the main window to be disabled")
        return about

    def test_every_way_of_closing_enables_the_main_window(self):
        run = self.tovik(ini="configured").start()
        sp = run.window(MAIN, timeout=15)
        launch = run.find(sp, "button", "Lanzar")
        for close in ("Escape", "Return", "KP_Enter", "OK"):
            with self.subTest(close=close):
                about = self.open_about(run, sp)
                run.find(about, "label", "Gordon")
                run.find(about, "label", "Black Mesa")
                if close == "OK":
                    run.click(run.find(about, "button", "OK"))
                else:
                    run.press(close)
                wait_for(lambda: ABOUT not in run.window_titles(), message="the box to close")
                wait_for(lambda: enabled(launch), message="the main window to be enabled")
        # The main window takes input again: without a map the launch asks for one.
        run.click(launch)
        run.window("No hay ningún mapa seleccionado")
        self.assertFalse(run.game_started())

    def test_main_window_ignores_clicks_while_the_box_is_open(self):
        run = self.tovik(ini="configured").start()
        sp = run.window(MAIN, timeout=15)
        self.open_about(run, sp)
        run.screenshot("about-0-open")
        run.click(run.find(sp, "button", "Lanzar"))
        run.click(run.find(sp, "radio", "Single player"))
        time.sleep(0.5)
        self.assertEqual(run.window_titles(), [ABOUT, MAIN])
        self.assertFalse(run.is_checked(run.find(sp, "radio", "Single player")))

    def test_picture_opens_the_credits_which_outlive_the_box(self):
        run = self.tovik(ini="configured").start()
        sp = run.window(MAIN, timeout=15)
        about = self.open_about(run, sp)
        run.click(picture(about))
        credits = run.window(CREDITS)
        text = run.find(credits, "label")
        first = top_of(text)
        wait_for(lambda: top_of(text) < first - 20, message="the credits to rise")
        run.screenshot("about-1-credits")

        # A second click shows the same window; the text goes on from where it was.
        risen = top_of(text)
        run.click(picture(about))
        time.sleep(0.3)
        self.assertEqual(run.window_titles().count(CREDITS), 1)
        self.assertLess(top_of(text), risen)

        run.click(run.find(about, "button", "OK"))
        wait_for(lambda: ABOUT not in run.window_titles(), message="the box to close")
        self.assertIn(CREDITS, run.window_titles())
        before = top_of(text)
        wait_for(lambda: top_of(text) != before, message="the credits to go on scrolling")
        self.assertTrue(enabled(run.find(sp, "button", "Lanzar")))
        run.screenshot("about-2-credits-alone")


if __name__ == "__main__":
    unittest.main()
