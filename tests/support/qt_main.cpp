// SPDX-License-Identifier: GPL-3.0-or-later
// main() for window tests: one QApplication on the offscreen platform for the whole program.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include "tests/core/support/private_temp.h"
#include "ui/look.h"

int main(int argc, char** argv) {
  const tovik::test::PrivateTempFolder temp;  // before Qt reads the temporary folder
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  tovik::ui::ApplyLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
