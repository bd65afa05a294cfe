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

namespace tovik::app {

void RegisterWindows(ui::Forms& forms) {
  forms.add(QStringLiteral("splash"), [] { return new splash; });
  forms.add(QStringLiteral("sp"), [] { return new launcher::sp; });
  forms.add(QStringLiteral("frmAdvanced"), [] { return new advanced::frmAdvanced; });

  forms.add(QStringLiteral("firstuse1"), [] { return new setup::firstuse1; });
  forms.add(QStringLiteral("firstuse2"), [] { return new setup::firstuse2; });
  forms.add(QStringLiteral("firstuseconfig"), [] { return new setup::firstuseconfig; });
  forms.add(QStringLiteral("firstusedone"), [] { return new setup::firstusedone; });
  forms.add(QStringLiteral("config"), [] { return new setup::config; });
  forms.add(QStringLiteral("DirMaps"), [] { return new setup::DirMaps; });
  forms.add(QStringLiteral("DirMapsTFC"), [] { return new setup::DirMapsTFC; });
  forms.add(QStringLiteral("configtfc"), [] { return new setup::configtfc; });
  forms.add(QStringLiteral("DM"), [] { return new server::DM; });
  forms.add(QStringLiteral("connect"), [] { return new server::connect; });
  forms.add(QStringLiteral("frmAbout"), [] { return new about::frmAbout; });
  forms.add(QStringLiteral("secret"), [] { return new about::secret; });
}

}  // namespace tovik::app
