// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of Tovik, registered under its id (ui/window_ids.h); an id left without a class
// stops the program at start-up.
#pragma once

namespace tovik::ui {
class Forms;
}

namespace tovik::app {

void RegisterWindows(ui::Forms& forms);

}  // namespace tovik::app
