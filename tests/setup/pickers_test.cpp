// SPDX-License-Identifier: GPL-3.0-or-later
// The folder pickers through their real controls, on fake drives.
#include <gtest/gtest.h>

#include <ostream>

#include <QPointer>
#include <QTest>
#include <QWindow>

#include "setup/firstuse.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/setup/setup_test.h"
#include "tests/support/row_name.h"
#include "ui/msgbox.h"

namespace {

using namespace tovik;
using setup::config;
using setup::firstuse2;
using setup::firstuseconfig;
using setup::PathsForm;
using setup::PickerForm;

// Drives the folder pickers through real clicks and keys, on fake drives that are folders under
// the test folder. PickerTest writes a settings file whose map boxes hold "m" and "t". It opens an
// opener window by name and looks pickers up by name without showing them. Each test clicks an
// opener's "Buscar" button and then works the picker's drive list (drve), folder list (rep) and
// OK/Cancel buttons (Command1/Command2). It then checks the opener's boxes, which forms are still
// loaded and the recorded message boxes. The parameterised suites run one body over rows that pair
// an opener with a button, a picker and a target box.
class PickerTest : public test::SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    // tfc=false leaves the opener's TFC box disabled, which FillsTheDisabledTfcBox relies on. "m"
    // and "t" are the texts that untouched boxes show, checked after a picker is left or its
    // opener is gone.
    writeIni(
        "[MISC]\r\nfirstuse=yes\r\ntfc=false\r\n[GAMEDIR]\r\nprogram=p\r\nmaps=m\r\n"
        "tfcmaps=t\r\n");
  }

  // showByName shows the form as well as loading it. qobject_cast yields null for a form that is
  // not a PathsForm, which the tests catch with ASSERT_NE.
  PathsForm* opener(const QString& name) {
    return qobject_cast<PathsForm*>(forms->showByName(name));
  }

  // findByName does not show anything, so it returns null until a "Buscar" click has loaded the
  // picker.
  PickerForm* picker(const QString& name) {
    return qobject_cast<PickerForm*>(forms->findByName(name));
  }

  // A map folder box of `window` by its name.
  static QLineEdit* box(PathsForm* window, const QString& name) {
    return window->findChild<QLineEdit*>(name);
  }
};

// One row per opener and button pair. The name is what PrintTo and RowName use to label the row.
struct OpenCase {
  const char* name;
  QString window;  // the opener
  bool tfcButton;  // its TFC "Buscar", else the map folder's
  QString picker;
  QString caption;
  QString box;  // the box OK fills
};

// Lets gtest print a row by its name in failure output instead of dumping its bytes.
void PrintTo(const OpenCase& c, std::ostream* out) {
  *out << c.name;
}

class PickerOpen : public PickerTest, public ::testing::WithParamInterface<OpenCase> {};

// OK with nothing opened hands over driveC, which root() ends with '/'. The folder tests below get
// paths without a trailing separator.
TEST_P(PickerOpen, OkUntouchedHandsOverTheRootWithItsSeparator) {
  const OpenCase& row = GetParam();
  PathsForm* window = opener(row.window);
  ASSERT_NE(window, nullptr);
  test::Click(row.tfcButton ? window->cmdTFCMaps : window->cmdMaps);
  PickerForm* p = picker(row.picker);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->windowTitle(), row.caption);
  EXPECT_TRUE(p->hasCloseBox());
  EXPECT_EQ(p->Command1->text(), "OK");
  EXPECT_EQ(p->Command2->text(), "Cancel");
  // The picker starts on driveC because the fixture sets drives.current to it.
  EXPECT_EQ(p->drve->drive(), driveC);
  EXPECT_EQ(p->drve->currentText(), "c: [SISTEMA]");
  EXPECT_EQ(p->rep->path(), driveC);
  // Modeless, so it opens down and right of its opener, owned by it: the opener stays in sight.
  ASSERT_NE(p->windowHandle(), nullptr);
  EXPECT_EQ(p->windowHandle()->transientParent(), window->windowHandle());
  // Frame corners are compared, so both offsets being positive means the picker lies below and to
  // the right of its opener.
  const QPoint offset = p->frameGeometry().topLeft() - window->frameGeometry().topLeft();
  EXPECT_GT(offset.x(), 0);
  EXPECT_GT(offset.y(), 0);

  // The box this row does not target must keep its text, which proves OK fills only one box.
  const QString otherBox = row.box == "txtMaps" ? "TFCmaps" : "txtMaps";
  const QString otherText = box(window, otherBox)->text();
  test::Click(p->Command1);
  // Lets deferred closing and deletion run before isLoadedByName is asked.
  settle();
  EXPECT_EQ(box(window, row.box)->text(), driveC);
  EXPECT_EQ(box(window, otherBox)->text(), otherText);
  EXPECT_FALSE(forms->isLoadedByName(row.picker));
  EXPECT_TRUE(window->isVisible());
}

const QString kWizardCaption = "Configuración inicial - Directorio de mapas";

// Both wizard and config map rows use the one "DirMaps" picker, whereas their TFC rows use
// different pickers, "configtfc" and "DirMapsTFC".
INSTANTIATE_TEST_SUITE_P(
    Rows, PickerOpen,
    ::testing::Values(OpenCase{"config maps", "config", false, "DirMaps",
                               "Selecciona el directorio de mapas", "txtMaps"},
                      OpenCase{"config tfc maps", "config", true, "DirMapsTFC",
                               "Dónde tienes los mapas de TFC ?", "TFCmaps"},
                      OpenCase{"wizard maps", "firstuseconfig", false, "DirMaps", kWizardCaption,
                               "txtMaps"},
                      OpenCase{"wizard tfc maps", "firstuseconfig", true, "configtfc",
                               "Configuración inicial - directorio de mapas de TFC", "TFCmaps"}),
    test::RowName());

// The file notes.txt is left out of the list. "archivos" comes before "Juegos" even though 'J'
// sorts before 'a' in ASCII, so case does not decide the order.
TEST_F(PickerTest, FolderListShowsTheSubfoldersAndOkGivesTheFolderWithoutSeparator) {
  PathsForm* window = opener("config");
  test::Click(window->cmdMaps);
  PickerForm* p = picker("DirMaps");
  const QTreeWidgetItem* top = p->rep->topLevelItem(0);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(children(top), (QStringList{".hidden", "archivos", "Juegos"}))
      << "folders only, hidden ones too, in alphabetical order";
  openFolders(p, {"Juegos", "Half Life", "valve", "maps"});
  // The path comes from std::filesystem, so it has no trailing separator, unlike a drive root.
  EXPECT_EQ(p->rep->path(), text(maps));
  test::Click(p->Command1);
  EXPECT_EQ(window->txtMaps->text(), text(maps));
}

// Both openers share the single "DirMaps" picker. The loop runs twice with the roles swapped: the
// opener clicked last sets the caption and receives OK, and the other keeps its text.
TEST_F(PickerTest, CaptionDecidesWhichWindowDirMapsFills) {
  PathsForm* wizard = opener("firstuseconfig");
  PathsForm* configuration = opener("config");
  for (PathsForm* last : {configuration, wizard}) {
    PathsForm* first = last == wizard ? configuration : wizard;
    const QString firstText = first->txtMaps->text();
    test::Click(first->cmdMaps);
    test::Click(last->cmdMaps);
    PickerForm* p = picker("DirMaps");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(),
              last == wizard ? kWizardCaption : QString("Selecciona el directorio de mapas"));
    openFolders(p, {"archivos"});
    test::Click(p->Command1);
    settle();
    // driveC already ends in '/', so appending the folder name gives its full path.
    EXPECT_EQ(last->txtMaps->text(), driveC + "archivos");
    EXPECT_EQ(first->txtMaps->text(), firstText);
  }
}

// A second click finds the loaded picker: the same object, with its caption set again but its
// folder list left where it was.
TEST_F(PickerTest, ShowingAnOpenPickerAgainKeepsItsFolder) {
  PathsForm* window = opener("config");
  test::Click(window->cmdMaps);
  PickerForm* p = picker("DirMaps");
  openFolders(p, {"Juegos"});
  // A stray caption that a fresh setWindowTitle must overwrite.
  p->setWindowTitle("otro");
  test::Click(window->cmdMaps);
  EXPECT_EQ(picker("DirMaps"), p);
  EXPECT_EQ(p->windowTitle(), "Selecciona el directorio de mapas") << "the caption is set again";
  EXPECT_EQ(p->rep->path(), driveC + "Juegos");
}

// The message's second line and title prefix differ per picker; the configtfc row expects French
// text.
struct NotReadyCase {
  const char* name;
  QString window;
  bool tfcButton;
  QString picker;
  QString secondLine;
  QString titleWord;
};

void PrintTo(const NotReadyCase& c, std::ostream* out) {
  *out << c.name;
}

class PickerNotReady : public PickerTest, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(PickerNotReady, ShowsTheMessageAndSetsTheDriveListBack) {
  const NotReadyCase& row = GetParam();
  // e: is placed directly under c:, so a single Down key selects it.
  drives.list = {{"c: [SISTEMA]", driveC}, {"e:", "e:\\"}, {"d:", driveD}};
  drives.notReady = {"e:\\"};
  PathsForm* window = opener(row.window);
  test::Click(row.tfcButton ? window->cmdTFCMaps : window->cmdMaps);
  PickerForm* p = picker(row.picker);
  ASSERT_NE(p, nullptr);
  openFolders(p, {"Juegos"});

  p->drve->setFocus();
  QTest::keyClick(p->drve, Qt::Key_Down);  // the user picks e:
  // The drive check runs asynchronously. qWaitFor polls until checkingDrive() turns false, so the
  // message and the drive list are read only after the answer arrives.
  ASSERT_TRUE(QTest::qWaitFor([p] { return !p->checkingDrive(); })) << "the drive's answer";
  ASSERT_EQ(messages.shown.size(), 1u);
  // The message names the drive root in upper case, "E:\\", while the title uses "E:".
  EXPECT_EQ(messages.shown[0].text, "E:\\ no está accesible.\r\n\r\n" + row.secondLine);
  EXPECT_EQ(messages.shown[0].title, row.titleWord + "E:");
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical | ui::vbSystemModal);
  EXPECT_EQ(p->drve->drive(), driveC) << "back to the drive the folder list shows";
  EXPECT_EQ(p->drve->currentText(), "c: [SISTEMA]");
  EXPECT_EQ(p->rep->path(), driveC + "Juegos") << "the folder list is not changed";

  // The failure is not remembered: choosing e: again checks the drive once more and shows a second
  // message.
  QTest::keyClick(p->drve, Qt::Key_Down);  // e: once more: the same message again
  ASSERT_TRUE(QTest::qWaitFor([p] { return !p->checkingDrive(); }));
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(p->drve->drive(), driveC);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PickerNotReady,
    ::testing::Values(NotReadyCase{"DirMaps", "config", false, "DirMaps",
                                   "El dispositivo no está listo.", "Lectura "},
                      NotReadyCase{"DirMapsTFC", "config", true, "DirMapsTFC",
                                   "El dispositivo no está listo.", "Lectura "},
                      NotReadyCase{"configtfc", "firstuseconfig", true, "configtfc",
                                   "Le périphérique n'est pas prêt.", "Lecteur "}),
    test::RowName());

// driveE fails in a way other than "not ready", so changing to it shows nothing and leaves the
// list on d:.
TEST_F(PickerTest, AnotherDriveShowsItsRootAndOtherFailuresAreSilent) {
  drives.failing = {driveE};
  PathsForm* window = opener("config");
  test::Click(window->cmdMaps);
  PickerForm* p = picker("DirMaps");
  EXPECT_EQ(p->drve->count(), 3);

  p->drve->setFocus();
  QTest::keyClick(p->drve, Qt::Key_Down);  // d:
  ASSERT_TRUE(QTest::qWaitFor([p] { return !p->checkingDrive(); })) << "the drive's answer";
  EXPECT_EQ(p->rep->path(), driveD);
  // d: holds only the folder "mapas", created by the fixture.
  EXPECT_EQ(children(p->rep->topLevelItem(0)), QStringList{"mapas"});

  QTest::keyClick(p->drve, Qt::Key_Down);  // e: cannot be opened
  ASSERT_TRUE(QTest::qWaitFor([p] { return !p->checkingDrive(); }));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(p->rep->path(), driveD);
  // Only the two drive changes are recorded; showing c: when the picker opens adds nothing to
  // accessed.
  EXPECT_EQ(drives.accessed, (QStringList{driveD, driveE}));

  test::Click(p->Command1);
  // OK after the silent failure hands over d:'s root, separator included.
  EXPECT_EQ(window->txtMaps->text(), driveD);
}

TEST_F(PickerTest, FoldersShowTheirArrowUntilOpened) {
  // An empty folder, so that opening it must clear its arrow.
  makeFolder("drives/c/Juegos/vacía", {});
  PathsForm* window = opener("config");
  test::Click(window->cmdMaps);
  PickerForm* p = picker("DirMaps");
  QTreeWidgetItem* top = p->rep->topLevelItem(0);
  EXPECT_EQ(children(top), (QStringList{".hidden", "archivos", "Juegos"}));
  // Rows: the folder, whether it holds folders. Before it is opened nothing is known of it, so
  // every folder has its arrow and no child items; opening it settles the arrow.
  const struct {
    QString path;
    bool hasFolders;
  } rows[] = {
      {driveC + "archivos", false},
      {driveC + "Juegos", true},
      {driveC + "Juegos/vacía", false},
      {driveC + "Juegos/Half Life", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path.toStdString());
    QTreeWidgetItem* item = p->rep->itemOf(row.path);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(item->childCount(), 0);
    // Expanding the item loads its subfolders and settles the indicator policy.
    item->setExpanded(true);
    EXPECT_EQ(item->childCount() > 0, row.hasFolders);
    EXPECT_EQ(item->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
  }
}

// leave is a std::function, so each row can close the picker in its own way.
struct LeaveCase {
  const char* name;
  std::function<void(PickerForm*)> leave;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class PickerLeave : public PickerTest, public ::testing::WithParamInterface<LeaveCase> {};

// After moving into "archivos", every way out except OK leaves the box at the "m" from SetUp. The
// config window stays loaded and programEnds stays 0, so closing a picker never ends the program.
TEST_P(PickerLeave, WithoutOkTheBoxStaysAsItWas) {
  PathsForm* window = opener("config");
  test::Click(window->cmdMaps);
  PickerForm* p = picker("DirMaps");
  openFolders(p, {"archivos"});
  GetParam().leave(p);
  settle();
  EXPECT_FALSE(forms->isLoaded<tovik::setup::DirMaps>());
  EXPECT_EQ(window->txtMaps->text(), "m");
  EXPECT_TRUE(forms->isLoaded<tovik::setup::config>());
  EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PickerLeave,
    ::testing::Values(
        LeaveCase{"Cancel", [](PickerForm* p) { QTest::mouseClick(p->Command2, Qt::LeftButton); }},
        LeaveCase{"close box", [](PickerForm* p) { p->close(); }},
        LeaveCase{"Esc in the folder list",
                  [](PickerForm* p) { QTest::keyClick(p->rep, Qt::Key_Escape); }}),
    test::RowName());

// Return in the folder list acts as OK and also unloads the picker.
TEST_F(PickerTest, EnterInTheFolderListIsOk) {
  PathsForm* window = opener("config");
  test::Click(window->cmdTFCMaps);
  PickerForm* p = picker("DirMapsTFC");
  openFolders(p, {"Juegos", "Half Life", "tfc"});
  QTest::keyClick(p->rep, Qt::Key_Return);
  settle();
  EXPECT_FALSE(forms->isLoaded<tovik::setup::DirMapsTFC>());
  EXPECT_EQ(window->TFCmaps->text(), text(game / "tfc"));
}

// The picker writes into the TFC box even while it is disabled, and the box stays disabled
// afterwards.
TEST_F(PickerTest, FillsTheDisabledTfcBox) {
  PathsForm* window = opener("config");
  ASSERT_FALSE(window->TFCmaps->isEnabled());
  test::Click(window->cmdTFCMaps);
  openFolders(picker("DirMapsTFC"), {"archivos"});
  test::Click(picker("DirMapsTFC")->Command1);
  EXPECT_EQ(window->TFCmaps->text(), driveC + "archivos");
  EXPECT_FALSE(window->TFCmaps->isEnabled());
}

// Pickers outlive the page that opened them. The QPointer turns null once that page is deleted,
// and OK on an orphaned picker changes nothing on the new page. The new page reads "t" and "m"
// from the settings.
TEST_F(PickerTest, APickerWhoseOpenerWasLeftHandsNothingOver) {
  QPointer<firstuseconfig> page = qobject_cast<firstuseconfig*>(opener("firstuseconfig"));
  test::Click(page->cmdTFCMaps);
  test::Click(page->cmdMaps);
  // Back to the name page and on again: a new paths page, read from the settings.
  test::Click(page->cmdPrev);
  settle();
  auto* name = find<firstuse2>();
  test::Type(name->txtNick, "Gordon");
  test::Type(name->txtClan, "Black Mesa");
  test::Click(name->cmdNext);
  settle();
  auto* again = find<firstuseconfig>();
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(page.isNull()) << "the page that opened the pickers is gone";
  test::Click(picker("configtfc")->Command1);
  test::Click(picker("DirMaps")->Command1);
  settle();
  EXPECT_EQ(again->TFCmaps->text(), "t");
  EXPECT_EQ(again->txtMaps->text(), "m");
  EXPECT_FALSE(forms->isLoaded<tovik::setup::configtfc>());
  EXPECT_FALSE(forms->isLoaded<tovik::setup::DirMaps>());

  // A picker whose configuration window has gone just closes.
  auto* window = qobject_cast<config*>(opener("config"));
  test::Click(window->cmdMaps);
  // Command3 closes the config window while its picker is still open.
  test::Click(window->Command3);
  settle();
  test::Click(picker("DirMaps")->Command1);
  settle();
  EXPECT_FALSE(forms->isLoaded<tovik::setup::DirMaps>());
  EXPECT_FALSE(forms->isLoaded<tovik::setup::config>());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
