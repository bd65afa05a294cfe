// SPDX-License-Identifier: GPL-3.0-or-later
// The first-use wizard through its real controls, with recording fakes for boxes, the file
// dialog and the drives.
#include <gtest/gtest.h>

#include <ostream>

#include <QTest>

#include "launcher/sp.h"
#include "setup/firstuse.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/setup/setup_test.h"
#include "tests/support/row_name.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace {

using namespace tovik;
using setup::config;
using setup::configtfc;
using setup::DirMaps;
using setup::firstuse1;
using setup::firstuse2;
using setup::firstuseconfig;
using setup::firstusedone;

// Runs the first-use wizard's pages (welcome, name, paths, done) and the config window through
// clicks, typing and keys. Recording fakes capture message boxes (messages), file dialog calls and
// answers (files) and drive access, and the settings file is then compared byte for byte.
// kInstalled is the settings file as installed, written first so the pages read known values.
// WizardTest adds pathsPage, which fills the name page and moves on, and expectOnly, which checks
// that after pending events exactly one named form is loaded. Parameter rows cover the name
// checks, the path checks, the folders derived on completion and the executable dialog on both
// windows.
const std::string kInstalled = "[MISC]\r\nfirstuse=yes\r\n";

class WizardTest : public test::SetupTest {
 protected:
  // Shows the name page directly, fills both boxes and clicks Next. It returns null if the paths
  // page did not open.
  firstuseconfig* pathsPage() {
    show<firstuse2>();
    auto* page = find<firstuse2>();
    test::Type(page->txtNick, "Gordon");
    test::Type(page->txtClan, "Black Mesa");
    test::Click(page->cmdNext);
    settle();
    return find<firstuseconfig>();
  }

  // settle comes first because page changes happen after the click returns.
  void expectOnly(const QString& window) {
    settle();
    EXPECT_EQ(forms->loaded(), QStringList{window});
  }
};

TEST_F(WizardTest, FirstUseFromTheInstalledFileWritesTheKeysInOrder) {
  writeIni(kInstalled);
  auto* welcome = show<firstuse1>();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->windowTitle(), "Bienvenido al Tovik!");
  EXPECT_EQ(welcome->Label1->text(),
            "Esta es la primera vez que usas este programa. Te ayudaré a configurarlo.");
  EXPECT_EQ(welcome->Label2->text(), "Pulsa \"Suiguiente\".");
  EXPECT_FALSE(welcome->Picture1->pixmap().isNull());
  test::Click(welcome->cmdNext);
  expectOnly("firstuse2");

  auto* name = find<firstuse2>();
  EXPECT_EQ(name->windowTitle(), "Nombre y organización");
  test::Type(name->txtNick, "Gordon");
  test::Type(name->txtClan, "Black Mesa");
  test::Click(name->cmdNext);
  expectOnly("firstuseconfig");

  auto* paths = find<firstuseconfig>();
  // With no [GAMEDIR] keys, every box shows "error".
  EXPECT_EQ(paths->program->text(), "error");
  EXPECT_EQ(paths->txtMaps->text(), "error");
  EXPECT_EQ(paths->TFCmaps->text(), "error");
  EXPECT_FALSE(paths->chkTFC->value());
  EXPECT_FALSE(paths->TFCmaps->isEnabled());

  const QString hl = text(game / "hl.exe");
  // files.answers queues the fake file dialog's replies, one per dialog shown.
  files.answers = {hl};
  test::Click(paths->Command2);
  EXPECT_EQ(paths->program->text(), hl);

  test::Click(paths->cmdMaps);
  auto* picker = find<DirMaps>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), "Configuración inicial - Directorio de mapas");
  openFolders(picker, {"Juegos", "Half Life", "valve", "maps"});
  test::Click(picker->Command1);
  EXPECT_EQ(paths->txtMaps->text(), text(maps));

  test::Click(paths->chkTFC);
  EXPECT_TRUE(paths->TFCmaps->isEnabled());
  test::Click(paths->cmdTFCMaps);
  auto* tfcPicker = find<configtfc>();
  ASSERT_NE(tfcPicker, nullptr);
  EXPECT_EQ(tfcPicker->windowTitle(), "Configuración inicial - directorio de mapas de TFC");
  openFolders(tfcPicker, {"Juegos", "Half Life", "tfc", "maps"});
  test::Click(tfcPicker->Command1);
  EXPECT_EQ(paths->TFCmaps->text(), text(tfcMaps));

  test::Click(paths->cmdFinish);
  expectOnly("firstusedone");
  auto* done = find<firstusedone>();
  EXPECT_EQ(done->windowTitle(), "Configuración ");
  EXPECT_EQ(done->Label1->text(), "Completado");
  EXPECT_EQ(done->Label2->text(), "La configuración del Tovik se ha completado con éxito.");
  EXPECT_EQ(done->Label3->text(), "Ahora se ejecutará el Tovik.");
  test::Click(done->cmdFinish);
  expectOnly("sp");

  // Keys land in write order. The name page adds user and company. The paths page adds tfc, then
  // tfcmaps (only when ticked) before program and maps. Completion sets firstuse=no in place and
  // appends folders derived from the paths: maps g/valve/maps gives valve=g/valve/, tfcmaps gives
  // tfcdir=g/tfc/, and program g/hl.exe gives dds=g/.
  const std::string g = game.string();
  EXPECT_EQ(readIni(),
            "[MISC]\r\nfirstuse=no\r\nuser=Gordon\r\ncompany=Black Mesa\r\ntfc=true\r\n"
            "[GAMEDIR]\r\ntfcmaps=" +
                g + "/tfc/maps\r\nprogram=" + g + "/hl.exe\r\nmaps=" + g + "/valve/maps\r\nvalve=" +
                g + "/valve/\r\ntfcdir=" + g + "/tfc/\r\ndds=" + g + "/\r\n");
  auto* main = find<launcher::sp>();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  // The main window lists the maps folder's .bsp files sorted: bounce before crossfire, though the
  // fixture created them the other way round.
  EXPECT_EQ(main->dirFichiers->items(), (QStringList{"bounce.bsp", "crossfire.bsp"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(programEnds, 0);
}

struct NameCase {
  const char* name;
  QString nick, clan;
  // Row fields: an empty message means the page goes on; otherwise it is the expected box text and
  // title.
  QString message, title;  // no message: the page goes on
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.name;
}

class NamePage : public WizardTest, public ::testing::WithParamInterface<NameCase> {};

// Nick is checked before clan, so both empty gives the nick message. A refused Next writes nothing
// and keeps what was typed.
TEST_P(NamePage, RefusesEmptyBoxesInOrder) {
  const NameCase& row = GetParam();
  writeIni(kInstalled);
  auto* page = show<firstuse2>();
  test::Type(page->txtNick, row.nick);
  test::Type(page->txtClan, row.clan);
  test::Click(page->cmdNext);
  settle();
  if (row.message.isEmpty()) {
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(forms->loaded(), QStringList{"firstuseconfig"});
    // Blanks and accents are written unchanged, without trimming.
    EXPECT_EQ(readIni(), kInstalled + "user=" + row.nick.toStdString() +
                             "\r\ncompany=" + row.clan.toStdString() + "\r\n")
        << "written as typed";
    return;
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, row.message);
  EXPECT_EQ(messages.shown[0].title, row.title);
  EXPECT_EQ(messages.shown[0].style, ui::vbOKOnly);
  EXPECT_EQ(readIni(), kInstalled) << "nothing is written";
  EXPECT_EQ(forms->loaded(), QStringList{"firstuse2"});
  EXPECT_EQ(page->txtNick->text(), row.nick) << "what was typed stays";
}

const QString kNick = "Por favor, escribe tu nombre o nick";
const QString kClan = "Por favor escribe el nombre de tu clan u organización";

INSTANTIATE_TEST_SUITE_P(Rows, NamePage,
                         ::testing::Values(NameCase{"both empty", "", "", kNick, "Nick"},
                                           NameCase{"nick empty", "", "Black Mesa", kNick, "Nick"},
                                           NameCase{"clan empty", "Gordon", "", kClan, "Clan"},
                                           NameCase{"blanks are accepted", " ", "  ", "", ""},
                                           NameCase{"accents are kept", "Gordón", "Mesa Negra ñ",
                                                    "", ""}),
                         test::RowName());

struct PathsCase {
  const char* name;
  bool tfc;
  QString program, maps, tfcmaps;
  QString message;  // empty: the page goes on
};

void PrintTo(const PathsCase& c, std::ostream* out) {
  *out << c.name;
}

class PathsPage : public WizardTest, public ::testing::WithParamInterface<PathsCase> {};

// The page saves its boxes before checking them, so even a refused Finish leaves them in the
// settings. tfcmaps is written only when the box is ticked; otherwise the seeded "old tfc"
// survives.
TEST_P(PathsPage, WritesFirstThenChecks) {
  const PathsCase& row = GetParam();
  writeIni(kInstalled + "[GAMEDIR]\r\ntfcmaps=old tfc\r\n");
  auto* page = show<firstuseconfig>();
  if (row.tfc) test::Click(page->chkTFC);
  test::Type(page->program, row.program);
  test::Type(page->txtMaps, row.maps);
  test::Type(page->TFCmaps, row.tfcmaps);
  test::Click(page->cmdFinish);
  settle();

  // The writes stay whatever the checks say.
  EXPECT_EQ(ui::ReadSetting({"MISC", "tfc"}), row.tfc ? "true" : "false");
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "tfcmaps"}), row.tfc ? row.tfcmaps : "old tfc");
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "program"}), row.program);
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "maps"}), row.maps);
  if (row.message.isEmpty()) {
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(forms->loaded(), QStringList{"firstusedone"});
    return;
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, row.message);
  EXPECT_EQ(messages.shown[0].title, ui::kProgramTitle);
  EXPECT_EQ(messages.shown[0].style, ui::vbOKOnly);
  EXPECT_EQ(forms->loaded(), QStringList{"firstuseconfig"});
}

const QString kNoProgram = "Tienes que seleccionar donde está tovik.exe";
const QString kNoMaps = "Por favor, selecciona donde está instalado Half-Life";
const QString kNoTfc = "Tienes que seleccionar donde está instalado TFC, o desactivar la casilla";

// The checks run program, maps, then the TFC folder, and the TFC folder is checked only when
// ticked. "tfc not ticked" therefore passes with that box empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathsPage,
    ::testing::Values(
        PathsCase{"all empty", true, "", "", "", kNoProgram},
        PathsCase{"program empty", false, "", "/hl/valve/maps", "", kNoProgram},
        PathsCase{"maps empty", true, "/hl/hl.exe", "", "", kNoMaps},
        PathsCase{"tfc folder empty", true, "/hl/hl.exe", "/hl/valve/maps", "", kNoTfc},
        PathsCase{"tfc not ticked", false, "/hl/hl.exe", "/hl/valve/maps", "", ""},
        PathsCase{"everything filled", true, "/hl/hl.exe", "/hl/valve/maps", "/hl/tfc/maps", ""}),
    test::RowName());

// The untouched boxes hold "error", which counts as filled. tfcmaps is not written because TFC is
// unticked, while program and maps are saved as "error".
TEST_F(WizardTest, UntouchedPathsPagePassesWithErrorInEveryBox) {
  writeIni(kInstalled);
  auto* page = show<firstuseconfig>();
  test::Click(page->cmdFinish);
  settle();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(forms->loaded(), QStringList{"firstusedone"});
  EXPECT_EQ(readIni(), kInstalled + "tfc=false\r\n[GAMEDIR]\r\nprogram=error\r\nmaps=error\r\n");
}

// Going back writes nothing and empties the name page. Coming forward again writes the new name,
// and the paths page reads back the boxes a refused Finish saved.
TEST_F(WizardTest, GoingBackEmptiesTheNamePageAndWritesItAgain) {
  writeIni(kInstalled);
  firstuseconfig* paths = pathsPage();
  ASSERT_NE(paths, nullptr);
  // A refused Next still saves the boxes; the page shows them when it comes back.
  test::Type(paths->program, "/hl/hl.exe");
  test::Type(paths->txtMaps, "");
  test::Click(paths->cmdFinish);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string saved = readIni();

  test::Click(paths->cmdPrev);
  settle();
  EXPECT_EQ(forms->loaded(), QStringList{"firstuse2"});
  EXPECT_EQ(readIni(), saved) << "going back writes nothing";
  auto* name = find<firstuse2>();
  EXPECT_EQ(name->txtNick->text(), "");
  EXPECT_EQ(name->txtClan->text(), "");

  test::Type(name->txtNick, "Adrian");
  test::Type(name->txtClan, "HECU");
  test::Click(name->cmdNext);
  settle();
  EXPECT_EQ(ui::ReadSetting({"MISC", "user"}), "Adrian");
  EXPECT_EQ(ui::ReadSetting({"MISC", "company"}), "HECU");
  paths = find<firstuseconfig>();
  ASSERT_NE(paths, nullptr);
  EXPECT_EQ(paths->program->text(), "/hl/hl.exe");
  EXPECT_EQ(paths->txtMaps->text(), "");

  // Two steps back lead from the paths page to the welcome page.
  test::Click(paths->cmdPrev);
  settle();
  test::Click(find<firstuse2>()->cmdPrev);
  settle();
  EXPECT_EQ(forms->loaded(), QStringList{"firstuse1"});
}

struct CompletionCase {
  const char* name;
  std::string ini;
  std::string expected;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
  *out << c.name;
}

class Completion : public WizardTest, public ::testing::WithParamInterface<CompletionCase> {};

// Completion turns firstuse to no, derives valve, dds and tfcdir from the saved paths and opens
// the main window.
TEST_P(Completion, DerivesTheFoldersAndOpensTheMainWindow) {
  writeIni(GetParam().ini);
  auto* done = show<firstusedone>();
  test::Click(done->cmdFinish);
  expectOnly("sp");
  EXPECT_EQ(readIni(), GetParam().expected);
  EXPECT_TRUE(find<launcher::sp>()->isVisible());
  EXPECT_EQ(programEnds, 0);
}

// An unticked TFC box removes any tfcdir key; a ticked one replaces its value in place. Backslash
// paths are cut at backslashes: program C:\HL\hl.exe gives dds=C:\HL\.
INSTANTIATE_TEST_SUITE_P(
    Rows, Completion,
    ::testing::Values(
        CompletionCase{
            "tfc not ticked removes tfcdir",
            "[MISC]\r\nfirstuse=yes\r\ntfc=false\r\n[GAMEDIR]\r\ntfcmaps=/hl/tfc/maps\r\n"
            "tfcdir=/old/\r\nprogram=/hl/hl.exe\r\nmaps=/hl/valve/maps\r\n",
            "[MISC]\r\nfirstuse=no\r\ntfc=false\r\n[GAMEDIR]\r\ntfcmaps=/hl/tfc/maps\r\n"
            "program=/hl/hl.exe\r\nmaps=/hl/valve/maps\r\nvalve=/hl/valve/\r\n"
            "dds=/hl/\r\n"},
        CompletionCase{"tfc ticked replaces tfcdir",
                       "[MISC]\r\nfirstuse=yes\r\ntfc=true\r\n[GAMEDIR]\r\ntfcdir=/old/\r\n"
                       "tfcmaps=C:\\HL\\tfc\\maps\r\nprogram=C:\\HL\\hl.exe\r\nmaps=C:\\\r\n",
                       "[MISC]\r\nfirstuse=no\r\ntfc=true\r\n[GAMEDIR]\r\ntfcdir=C:\\HL\\tfc\\\r\n"
                       "tfcmaps=C:\\HL\\tfc\\maps\r\nprogram=C:\\HL\\hl.exe\r\nmaps=C:\\\r\n"
                       "valve=\r\ndds=C:\\HL\\\r\n"},
        CompletionCase{"missing keys derive from error", "[MISC]\r\nfirstuse=yes\r\ntfc=false\r\n",
                       "[MISC]\r\nfirstuse=no\r\ntfc=false\r\n[GAMEDIR]\r\nvalve=e\r\ndds=\r\n"}),
    test::RowName());

struct DialogCase {
  const char* name;
  QString window;
  QString title;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << c.name;
}

class ExecutableDialog : public WizardTest, public ::testing::WithParamInterface<DialogCase> {};

// Cancel yields the name the dialog held, not the box's text. The first click has no queued answer
// and so cancels with the box unchanged. The second picks chosen. The third cancels but still
// gives chosen, overwriting the hand-edited text.
TEST_P(ExecutableDialog, CancelGivesBackTheNameTheDialogHeld) {
  writeIni("[MISC]\r\ntfc=true\r\n[GAMEDIR]\r\nprogram=/old/hl.exe\r\n");
  auto* window = qobject_cast<setup::PathsForm*>(forms->showByName(GetParam().window));
  ASSERT_NE(window, nullptr);

  // The first cancel leaves what the box showed.
  test::Click(window->Command2);
  EXPECT_EQ(window->program->text(), "/old/hl.exe");

  const QString chosen = text(game / "hl.exe");
  // std::nullopt stands for a cancelled dialog.
  files.answers = {chosen, std::nullopt};
  test::Click(window->Command2);
  EXPECT_EQ(window->program->text(), chosen);

  test::Type(window->program, "edited by hand");
  test::Click(window->Command2);
  EXPECT_EQ(window->program->text(), chosen) << "the cancelled dialog still held the file";

  ASSERT_EQ(files.calls.size(), 3u);
  for (const test::DialogCall& call : files.calls) {
    EXPECT_EQ(call.title, GetParam().title);
    // The native Linux game's launcher script and program are listed beside hl.exe.
    EXPECT_EQ(call.filter, "Ejecutable Half-Life (hl.exe hl.sh hl_linux)");
  }
  // The first two dialogs start on the saved program. The third starts on the file picked before,
  // in its folder.
  EXPECT_EQ(files.calls[0].fileName, "/old/hl.exe");
  EXPECT_EQ(files.calls[1].fileName, "/old/hl.exe");
  EXPECT_EQ(files.calls[2].fileName, chosen);
  EXPECT_EQ(files.calls[2].folder, text(game)) << "opens where the held file is";
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "program"}), "/old/hl.exe") << "the dialog saves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExecutableDialog,
    ::testing::Values(DialogCase{"paths page", "firstuseconfig", "Selecciona el ejecutable"},
                      DialogCase{"config", "config", "Selecciona el ejecutable Half-Life"}),
    test::RowName());

// Each row is a window name that must refuse Escape and close requests.
class NoWayOut : public WizardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoWayOut, EscapeAndCloseRequestsLeaveTheWindowOpen) {
  writeIni(kInstalled);
  ui::Form* window = forms->showByName(GetParam());
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->hasCloseBox());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  QTest::keyClick(window, Qt::Key_Escape);
  // A second Escape goes to the focused control, in case it is handled there rather than by the
  // window.
  QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
  // close() returns false when the window refuses the request.
  EXPECT_FALSE(window->close()) << "Alt+F4 and the window manager ask for a close";
  settle();
  EXPECT_EQ(forms->loaded(), QStringList{GetParam()});
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, NoWayOut,
                         ::testing::Values("firstuse1", "firstuse2", "firstuseconfig",
                                           "firstusedone", "config"));

// Return on the welcome page runs its default Next. Keypad Enter in a box presses the name page's
// default Next, whose clan check fails. Return on a focused button presses that button instead of
// the default.
TEST_F(WizardTest, EnterPressesTheDefaultButton) {
  writeIni(kInstalled);
  auto* welcome = show<firstuse1>();
  QTest::keyClick(welcome, Qt::Key_Return);
  settle();
  auto* name = find<firstuse2>();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->cmdNext->isDefault());
  // From inside a box: the default button runs its checks.
  QTest::keyClicks(name->txtNick, "Gordon");
  QTest::keyClick(name->txtNick, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Clan");
  // A button with the focus answers Enter itself.
  QTest::keyClick(name->cmdPrev, Qt::Key_Return);
  settle();
  EXPECT_EQ(forms->loaded(), QStringList{"firstuse1"});
}

// The settings tick the TFC box, so its folder box starts enabled and filled from tfcmaps.
TEST_F(WizardTest, PathsPageControls) {
  writeIni("[MISC]\r\ntfc=true\r\n[GAMEDIR]\r\ntfcmaps=/hl/tfc/maps\r\n");
  auto* page = show<firstuseconfig>();
  EXPECT_EQ(page->windowTitle(), "Configuración");
  EXPECT_EQ(page->frmHLC->title(), "Half-Life ");
  EXPECT_EQ(page->Label1->text(), "Directorio : ");
  EXPECT_EQ(page->lblMaps->text(), "Directorio de mapas : ");
  EXPECT_EQ(page->chkTFC->text(), "&Team Fortress Classic está instalado");
  EXPECT_EQ(page->frmTFC->title(), "Team Fortress Classic ");
  EXPECT_EQ(page->tfcCaption->text(), "Directorio de mapas TFC : ");
  EXPECT_EQ(page->cmdPrev->text(), "< &Anterior");
  EXPECT_EQ(page->cmdPrev->toolTip(), "Saves parameters in \"tovik.ini\"");
  EXPECT_EQ(page->cmdFinish->text(), "&Siguiente >");
  EXPECT_TRUE(page->cmdFinish->isDefault());
  for (QPushButton* b : {page->Command2, page->cmdMaps, page->cmdTFCMaps})
    EXPECT_EQ(b->text(), "Buscar");
  EXPECT_TRUE(page->chkTFC->value());
  EXPECT_TRUE(page->TFCmaps->isEnabled());
  EXPECT_EQ(page->TFCmaps->text(), "/hl/tfc/maps");

  // Unticking greys the box but keeps its text; the TFC picker stays available.
  const QColor enabledBackground = page->TFCmaps->palette().color(QPalette::Base);
  test::Click(page->chkTFC);
  EXPECT_FALSE(page->TFCmaps->isEnabled());
  EXPECT_NE(page->TFCmaps->palette().color(QPalette::Base), enabledBackground);
  EXPECT_EQ(page->TFCmaps->text(), "/hl/tfc/maps");
  EXPECT_TRUE(page->cmdTFCMaps->isEnabled());
  test::Click(page->chkTFC);
  EXPECT_EQ(page->TFCmaps->palette().color(QPalette::Base), enabledBackground);
}

// Replacing the settings file with a folder of the same name makes every later write fail. The
// name page's two writes then yield one critical message, and the wizard still moves on.
TEST_F(WizardTest, FailedWritesShowOneMessagePerClick) {
  writeIni(kInstalled);
  auto* name = show<firstuse2>();
  // From now on the settings file cannot be written.
  std::filesystem::remove(ini());
  std::filesystem::create_directories(ini());
  test::Type(name->txtNick, "Gordon");
  test::Type(name->txtClan, "Black Mesa");
  test::Click(name->cmdNext);
  settle();
  ASSERT_EQ(messages.shown.size(), 1u) << "one message for two failed writes";
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_EQ(messages.shown[0].title, "Error al guardar la configuración");
  auto* paths = find<firstuseconfig>();
  ASSERT_NE(paths, nullptr) << "a failed write does not stop the wizard";

  test::Type(paths->program, "");
  test::Click(paths->cmdFinish);
  // Finish first reports the failed write, then shows the empty-program check.
  ASSERT_EQ(messages.shown.size(), 3u) << "the error first, then the check";
  EXPECT_EQ(messages.shown[1].style, ui::vbCritical);
  EXPECT_EQ(messages.shown[2].text, kNoProgram);
}

}  // namespace
