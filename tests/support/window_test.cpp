// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window_test.h"

#include <QApplication>
#include <fstream>
#include <sstream>

#include "app/windows.h"
#include "core/common/program_folder.h"

namespace tovik::test {

void WindowTest::SetUp() {
  temp_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(temp_->isValid());
  // The program folder is pointed at this test's temporary folder before any window is registered,
  // so every read or write of tovik.ini stays inside it.
  OverrideProgramFolder(folder());
  services = std::make_unique<ui::ScopedServices>(ui::Services{&messages, &files, &game});
  forms = std::make_unique<TestForms>();
  // Counts each end-of-program signal, so a test can check whether and when the program would have
  // ended.
  forms->setOnEnd([this] { ++programEnds; });
  app::RegisterWindows(*forms);
}

void WindowTest::TearDown() {
  // Windows go first, then settle() runs their deferred deletes while the fake services are still
  // installed; only after that are the services and the program folder released.
  forms.reset();
  settle();
  services.reset();
  OverrideProgramFolder(std::nullopt);
  temp_.reset();
}

std::filesystem::path WindowTest::folder() const {
  return std::filesystem::path(temp_->path().toStdString());
}

std::filesystem::path WindowTest::ini() const {
  return folder() / "tovik.ini";
}

void WindowTest::writeIni(const std::string& bytes) const {
  std::ofstream out(ini(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string WindowTest::readIni() const {
  std::ifstream in(ini(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path WindowTest::makeFolder(const std::string& name,
                                             std::initializer_list<std::string> names) const {
  const auto dir = folder() / name;
  std::filesystem::create_directories(dir);
  // Each file is written with a single byte.
  for (const std::string& file : names) std::ofstream(dir / file).put('x');
  return dir;
}

void WindowTest::activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QCoreApplication::processEvents();
}

void WindowTest::settle() {
  // Three rounds also run events and deletes posted while the previous round was being handled.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace tovik::test
