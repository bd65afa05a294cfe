// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for the wizard, configuration and picker tests: a game installed on a fake drive
// "c:", two more fake drives, and helpers that work the windows' real controls.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "setup/firstuse.h"
#include "setup/found_game.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/support/input.h"
#include "tests/support/window_test.h"

namespace tovik::test {

class SetupTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    driveC = root("drives/c");
    driveD = root("drives/d");
    driveE = root("drives/e");
    game = folder() / "drives" / "c" / "Juegos" / "Half Life";
    maps = makeFolder("drives/c/Juegos/Half Life/valve/maps", {"crossfire.bsp", "bounce.bsp"});
    tfcMaps = makeFolder("drives/c/Juegos/Half Life/tfc/maps", {"2fort.bsp"});
    makeFolder("drives/c/.hidden", {});
    makeFolder("drives/c/archivos", {});
    makeFolder("drives/c", {"notes.txt"});
    makeFolder("drives/d/mapas", {});
    drives.list = {{"c: [SISTEMA]", driveC}, {"d:", driveD}, {"e:", driveE}};
    drives.current = driveC;
    ui::Services fake;
    fake.drives = &drives;
    drivesInstalled = std::make_unique<ui::ScopedServices>(fake);
    // The game finder looks in a home folder of the test's own, empty unless a test fills it.
    home = makeFolder("home", {});
    setup::SetFinderInputSource([this] {
      setup::FinderInput input;
      input.home = home.string();
      input.environment = finderEnvironment;
      return input;
    });
  }

  void TearDown() override {
    setup::SetFinderInputSource({});
    drivesInstalled.reset();
    WindowTest::TearDown();
  }

  // A folder under the program folder as a drive root, ending in its separator.
  QString root(const std::string& name) const {
    makeFolder(name, {});
    return QString::fromStdString((folder() / name).string()) + QLatin1Char('/');
  }

  static QString text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
  }

  // Moves the picker's folder list into each named subfolder in turn, by double clicks.
  void openFolders(setup::PickerForm* picker, const QStringList& names) {
    setup::FolderList* list = picker->rep;
    for (const QString& name : names) {
      QTreeWidgetItem* current = list->currentItem();
      ASSERT_NE(current, nullptr);
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; i < current->childCount() && !next; ++i)
        if (current->child(i)->text(0) == name) next = current->child(i);
      ASSERT_NE(next, nullptr) << name.toStdString();
      list->scrollToItem(next);
      const QPoint at = list->visualItemRect(next).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      ASSERT_EQ(list->currentItem(), next) << name.toStdString();
    }
  }

  // The names the folder list shows under an item.
  static QStringList children(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) names << item->child(i)->text(0);
    return names;
  }

  template <class T>
  T* find() {
    return forms->find<T>();
  }

  FakeDrives drives;
  QString driveC, driveD, driveE;
  std::filesystem::path game, maps, tfcMaps;
  std::filesystem::path home;                  // the finder's home folder
  std::vector<std::string> finderEnvironment;  // and its environment

 private:
  std::unique_ptr<ui::ScopedServices> drivesInstalled;
};

}  // namespace tovik::test
