// SPDX-License-Identifier: GPL-3.0-or-later
// TestForms: the window registry with its calls by run-time name, for tests that go through
// every registered window or register windows of their own without a class.
#pragma once

#include "ui/forms.h"

namespace tovik::test {

class TestForms : public ui::Forms {
 public:
  using Forms::add;
  using Forms::findByName;
  using Forms::hideByName;
  using Forms::isLoadedByName;
  using Forms::isRegistered;
  using Forms::loadByName;
  using Forms::loaded;
  using Forms::registered;
  using Forms::showByName;
  using Forms::unloadByName;
};

}  // namespace tovik::test
