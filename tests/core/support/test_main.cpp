// SPDX-License-Identifier: GPL-3.0-or-later
// main() for the core's tests: GoogleTest in a temporary folder of the program's own.
#include <gtest/gtest.h>

#include "tests/core/support/private_temp.h"

int main(int argc, char** argv) {
  const tovik::test::PrivateTempFolder temp;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
