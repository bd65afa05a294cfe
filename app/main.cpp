// Tovik: a front end for Half-Life and Team Fortress Classic.
#include <QApplication>

#include "app/splash.h"
#include "app/windows.h"
#include "ui/forms.h"
#include "ui/look.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovik"));
  tovik::ui::ApplyLook();
  // Windows unload themselves; the program ends when none is left (or on "&Quitar").
  QApplication::setQuitOnLastWindowClosed(false);
  tovik::ui::Forms forms;
  tovik::app::RegisterWindows(forms);
  forms.show<tovik::app::splash>();
  return QApplication::exec();
}
