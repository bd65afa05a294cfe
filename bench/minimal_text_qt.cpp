// SPDX-License-Identifier: GPL-3.0-or-later
// A reference beside the start-up baseline, for information only: the minimal program's window
// with one line of text. Drawing any text brings in the font set-up (fontconfig, FreeType,
// HarfBuzz, a font file) that the blank baseline window never needs and every Tovik window does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
  window.resize(611, 359);
  QLabel text(QStringLiteral("Tovik"), &window);
  window.show();
  return QApplication::exec();
}
