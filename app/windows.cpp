#include "app/windows.h"

#include "app/splash.h"
#include "launcher/sp.h"
#include "ui/forms.h"

namespace tovik::app {
namespace {

// A window that is not built yet: its caption, nothing else.
class CaptionOnly : public ui::Form {
 public:
  CaptionOnly(const QString& name, const QString& caption, bool closeBox)
      : ui::Form(name, caption) {
    setCloseBox(closeBox);
    setFixedClientSize(400, 200);
  }
};

void AddCaptionOnly(ui::Forms& forms, const QString& name, const QString& caption, bool closeBox) {
  forms.add(name, [name, caption, closeBox] { return new CaptionOnly(name, caption, closeBox); });
}

}  // namespace

void RegisterWindows(ui::Forms& forms) {
  forms.add(QStringLiteral("splash"), [] { return new splash; });
  forms.add(QStringLiteral("sp"), [] { return new launcher::sp; });

  AddCaptionOnly(forms, QStringLiteral("firstuse1"), QStringLiteral("Bienvenido al Tovik!"), false);
  AddCaptionOnly(forms, QStringLiteral("firstuse2"), QStringLiteral("Nombre y organización"),
                 false);
  AddCaptionOnly(forms, QStringLiteral("firstuseconfig"), QStringLiteral("Configuración"), false);
  AddCaptionOnly(forms, QStringLiteral("firstusedone"), QStringLiteral("Configuración "), false);
  AddCaptionOnly(forms, QStringLiteral("config"), QStringLiteral("Configuración"), false);
  AddCaptionOnly(forms, QStringLiteral("DirMaps"), QStringLiteral("Half-Life"), true);
  AddCaptionOnly(forms, QStringLiteral("DirMapsTFC"), QStringLiteral("Half-Life"), true);
  AddCaptionOnly(forms, QStringLiteral("configtfc"),
                 QStringLiteral("Configuración inicial - directorio de mapas de TFC"), true);
  AddCaptionOnly(forms, QStringLiteral("DM"), QStringLiteral("Configurar tu servidor Half-Life"),
                 true);
  AddCaptionOnly(forms, QStringLiteral("connect"),
                 QStringLiteral("Utilidad de conexión Half-Life "), true);
  AddCaptionOnly(forms, QStringLiteral("frmAdvanced"), QStringLiteral("Morvane"), true);
  AddCaptionOnly(forms, QStringLiteral("frmAbout"), QStringLiteral("About the Tovik "), true);
  AddCaptionOnly(forms, QStringLiteral("secret"),
                 QStringLiteral("Los feos que hicieron este programa"), true);
}

}  // namespace tovik::app
