// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows.h"

#include "about/frmAbout.h"
#include "about/secret.h"
#include "advanced/frmAdvanced.h"
#include "app/splash.h"
#include "launcher/sp.h"
#include "server/DM.h"
#include "server/connect.h"
#include "setup/firstuse.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "ui/forms.h"
#include "ui/window_ids.h"

namespace tovik::app {

// All window classes are added before the check below, which looks at every id in
// ui::windows::kAll at once.
void RegisterWindows(ui::Forms& forms) {
  forms.add<splash>();
  forms.add<launcher::sp>();
  forms.add<advanced::frmAdvanced>();

  forms.add<setup::firstuse1>();
  forms.add<setup::firstuse2>();
  forms.add<setup::firstuseconfig>();
  forms.add<setup::firstusedone>();
  forms.add<setup::config>();
  forms.add<setup::DirMaps>();
  forms.add<setup::DirMapsTFC>();
  forms.add<setup::configtfc>();
  forms.add<server::DM>();
  forms.add<server::connect>();
  forms.add<about::frmAbout>();
  forms.add<about::secret>();

  // Any id in ui::windows::kAll left without a class stops the program through qFatal, naming that
  // id; main runs this before the splash is shown, so the gap shows at start-up.
  for (const ui::WindowId id : ui::windows::kAll)
    if (!forms.isRegistered(id)) qFatal("No window class is registered as \"%s\"", id.name);
}

}  // namespace tovik::app
