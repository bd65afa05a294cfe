// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up baseline: the smallest Qt Widgets program that shows one borderless window of
// the splash's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
  window.resize(611, 359);
  window.show();
  return QApplication::exec();
}
