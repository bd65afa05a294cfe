// Every window of Tovik, registered by name.
#pragma once

namespace tovik::ui {
class Forms;
}

namespace tovik::app {

void RegisterWindows(ui::Forms& forms);

}  // namespace tovik::app
