// SPDX-License-Identifier: GPL-3.0-or-later
// WindowTest: a fixture for window tests. Each test gets its own program folder (and so its
// own tovik.ini), a fresh window registry with every window registered, and recording fakes.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/fakes.h"
#include "tests/support/test_forms.h"

namespace tovik::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program folder of this test, and its tovik.ini.
  std::filesystem::path folder() const;
  std::filesystem::path ini() const;
  // Writes tovik.ini with exactly these bytes.
  void writeIni(const std::string& bytes) const;
  std::string readIni() const;
  // Makes a folder under the program folder holding empty files with these names.
  std::filesystem::path makeFolder(const std::string& name,
                                   std::initializer_list<std::string> names) const;

  // Shows window T, makes it the active window (so that its shortcuts work) and returns it.
  template <class T>
  T* show() {
    T* form = forms->show<T>();
    if (form && form->isVisible()) activate(form);
    return form;
  }
  // The same for a window known by name only, returned as T.
  template <class T>
  T* showByName(const QString& name) {
    ui::Form* form = forms->showByName(name);
    if (form && form->isVisible()) activate(form);
    return qobject_cast<T*>(form);
  }
  // Makes `window` the active window, as a click on it would.
  static void activate(QWidget* window);
  // Lets queued work run (deferred deletes, the end-of-program check).
  void settle();

  FakeMessages messages;
  FakeFileDialog files;
  FakeGame game;
  std::unique_ptr<ui::ScopedServices> services;
  std::unique_ptr<TestForms> forms;
  int programEnds = 0;

 private:
  std::unique_ptr<QTemporaryDir> temp_;
};

}  // namespace tovik::test
