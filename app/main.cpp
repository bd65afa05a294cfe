// Tovik: a front end for Half-Life and Team Fortress Classic.
#include <QApplication>
#include <QIcon>

#include "app/windows.h"
#include "ui/forms.h"
#include "ui/look.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovik"));
  // Task bars and docks match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tovik.Tovik"));
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/icons/tovik-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  // The file dialog and context menus in Spanish, as is everything else.
  tovik::ui::InstallQtSpanishOnDemand();
  tovik::ui::ApplyLook();
  // Windows unload themselves; the program ends when none is left (or on "&Quitar").
  QApplication::setQuitOnLastWindowClosed(false);
  tovik::ui::Forms forms;
  tovik::app::RegisterWindows(forms);
  forms.show(QStringLiteral("splash"));
  return QApplication::exec();
}
