// SPDX-License-Identifier: GPL-3.0-or-later
// Tovik: a front end for Half-Life and Team Fortress Classic.
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "app/splash.h"
#include "app/windows.h"
#include "ui/forms.h"
#include "ui/look.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovik"));
  // Task bars and docks match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tovik.Tovik"));
  // The file dialog and context menus in Spanish, as is everything else.
  tovik::ui::InstallQtSpanishOnDemand();
  tovik::ui::ApplyLook();
  // Windows unload themselves; the program ends when none is left (or on "&Quitar").
  QApplication::setQuitOnLastWindowClosed(false);
  tovik::ui::Forms forms;
  tovik::app::RegisterWindows(forms);
  // The splash is a bare picture off the task bar: the icon that the windows after it need is
  // set up once it is on screen, within its three seconds. Task bars take the small sizes from
  // here and larger ones from the installed icon theme. (The font, Liberation Sans, is the
  // system's.)
  tovik::app::splash::setWorkAfterShown([] {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
      // Read as PNG outright: left to guess, the reader loads every image plug-in to ask it.
      QImageReader reader(QStringLiteral(":/icons/tovik-%1.png").arg(size), "png");
      reader.setAutoDetectImageFormat(false);
      icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
  });
  forms.show<tovik::app::splash>();
  return QApplication::exec();
}
