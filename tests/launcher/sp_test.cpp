// SPDX-License-Identifier: GPL-3.0-or-later
// The main window through its real controls, with recording fakes for boxes and the game.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "about/frmAbout.h"
#include "launcher/sp.h"
#include "server/connect.h"
#include "setup/paths_form.h"
#include "tests/support/input.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/file_names.h"
#include "ui/msgbox.h"

namespace {

using tovik::launcher::sp;
using tovik::test::GameCall;
using namespace tovik;

// Fixture for the window tests. SetUp lays out valve and tfc maps folders under the test folder.
// configure() then writes settings that point at them, so each test chooses whether the window
// opens configured.
class SpTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The valve folder holds an upper-case .BSP and a .txt file. The list checks then show that
    // the extension is matched regardless of case and that other files stay out.
    maps = makeFolder("Half Life/valve/maps",
                      {"crossfire.bsp", "Bounce.BSP", "datacore.bsp", "readme.txt"});
    tfcMaps = makeFolder("Half Life/tfc/maps", {"2fort.bsp", "well.bsp"});
    // Only the path is set: starts go to the recording game fake, and the tests check it for the
    // folder and the program file name.
    program = folder() / "Half Life" / "hl.exe";
  }

  // Writes the settings with CRLF line ends, firstuse=no and the three game paths. The tfc value
  // is copied in as given, so SpTfcSetting can write values other than true.
  void configure(const std::string& tfc = "true") {
    writeIni("[MISC]\r\nfirstuse=no\r\ntfc=" + tfc + "\r\n[GAMEDIR]\r\nmaps=" + maps.string() +
             "\r\ntfcmaps=" + tfcMaps.string() + "\r\nprogram=" + program.string() + "\r\n");
  }

  sp* open() { return show<sp>(); }

  // Selects a map by its exact text in the list. ASSERT_GE inside a helper returns from the helper
  // only, so a missing map fails the test while the caller's later steps still run.
  void select(sp* w, const QString& map) {
    const int row = static_cast<int>(w->dirFichiers->items().indexOf(map));
    ASSERT_GE(row, 0) << map.toStdString();
    w->dirFichiers->setCurrentIndex(row);
  }

  // The six check boxes in one list, so the reset test can tick every one and then expect every
  // one cleared.
  static std::vector<ui::CheckBox*> allBoxes(sp* w) {
    return {w->cheats, w->console, w->dev, w->numeric, w->chkAdd, w->chkClose};
  }

  std::filesystem::path maps, tfcMaps, program;
};

// The opening state: deathmatch chosen, difficulty greyed and blank though it holds three entries,
// and the parameters box hidden. The load title has two blanks before the dash and differs from
// the one the deathmatch option sets later.
TEST_F(SpTest, LoadsInItsDesignState) {
  configure();
  sp* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Tovik  - Deathmatch Game");
  EXPECT_TRUE(w->optDM->isChecked());
  EXPECT_TRUE(w->optTFC->isEnabled());
  EXPECT_FALSE(w->cmbDifficult->isEnabled());
  EXPECT_EQ(w->cmbDifficult->currentText(), "");
  EXPECT_EQ(w->cmbDifficult->count(), 3);
  EXPECT_TRUE(w->parameters->isHidden());
  EXPECT_EQ(w->parameters->toolTip(), "Type here your(s) additional(s) parameter(s)");
  EXPECT_EQ(w->launch->toolTip(), "Let's punch it!");
  EXPECT_EQ(w->txtSelMap->toolTip(), "No hay ningún mapa seleccionado");
  // The expected order differs from the order the files were made in, and readme.txt is left out.
  EXPECT_EQ(w->dirFichiers->items(), (QStringList{"Bounce.BSP", "crossfire.bsp", "datacore.bsp"}));
  EXPECT_EQ(w->txtCommand->text(), "");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(w->frm2->geometry(), QRect(328, 8, 193, 193));
  EXPECT_EQ(w->launch->geometry(), QRect(432, 296, 89, 25));
}

// A tfc setting and whether the TFC option should end up enabled.
struct TfcCase {
  const char* name;
  std::string tfc;
  bool enabled;
};

class SpTfcSetting : public SpTest, public ::testing::WithParamInterface<TfcCase> {};

// Only the exact text false disables the option; the rows show that False and an empty value both
// leave it enabled.
TEST_P(SpTfcSetting, EnablesTheTfcGameTypeUnlessFalse) {
  configure(GetParam().tfc);
  sp* w = open();
  EXPECT_EQ(w->optTFC->isEnabled(), GetParam().enabled);
  EXPECT_TRUE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, SpTfcSetting,
                         ::testing::Values(TfcCase{"true", "true", true},
                                           TfcCase{"false", "false", false},
                                           TfcCase{"False", "False", true},
                                           TfcCase{"empty", "", true}),
                         test::RowName());

// The settings lack the GAMEDIR paths. The request for configuration is shown and the
// configuration window opens. The window stays loaded but hidden, and the program does not end
// even after settle.
TEST_F(SpTest, NotConfiguredAsksForConfigurationAndHides) {
  writeIni("[MISC]\r\nfirstuse=no\r\n");
  sp* w = open();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Por favor, configura el Tovik");
  EXPECT_EQ(messages.shown[0].title, "Error de configuración");
  EXPECT_EQ(messages.shown[0].style, ui::vbOKOnly);
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>());
  EXPECT_FALSE(w->isVisible());
  ASSERT_TRUE(forms->isLoaded<tovik::setup::config>());
  EXPECT_TRUE(forms->find<tovik::setup::config>()->isVisible());
  // The rest of the load still ran.
  EXPECT_TRUE(w->optTFC->isEnabled());
  // With no usable maps folder, the list is pointed at "error" and shows nothing.
  EXPECT_EQ(w->dirFichiers->path(), "error");
  EXPECT_EQ(w->dirFichiers->count(), 0);
  settle();
  EXPECT_EQ(programEnds, 0);
}

// With no settings file, the same single message appears and the window stays hidden.
TEST_F(SpTest, NoSettingsFileAtAll) {
  sp* w = open();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(std::filesystem::exists(ini())) << "reading never creates the file";
}

// Each game type sets its own caption and tooltip suffix. Only single player enables the
// difficulty box, and the DM suffix ends in a blank.
TEST_F(SpTest, GameTypeSetsCaptionListToolTipAndDifficulty) {
  configure();
  sp* w = open();
  test::Click(w->optSP);
  EXPECT_EQ(w->windowTitle(), "Tovik - Modo Single Player");
  EXPECT_TRUE(w->cmbDifficult->isEnabled());
  EXPECT_EQ(w->txtSelMap->toolTip(), "No hay ningún mapa seleccionado (estás en modo SP)");
  EXPECT_EQ(w->dirFichiers->count(), 3);
  // Index 2 is Hard, which the TFC step expects to find still shown in the greyed box.
  w->cmbDifficult->setCurrentIndex(2);

  test::Click(w->optTFC);
  EXPECT_EQ(w->windowTitle(), "Tovik - Modo Team Fortress Classic ");
  EXPECT_FALSE(w->cmbDifficult->isEnabled());
  EXPECT_EQ(w->cmbDifficult->currentText(), "Hard") << "the difficulty stays in the greyed box";
  EXPECT_EQ(w->dirFichiers->items(), (QStringList{"2fort.bsp", "well.bsp"}));
  EXPECT_EQ(w->txtSelMap->toolTip(), "No hay ningún mapa seleccionado (estás en modo TFC)");
  // A map confirmed in TFC mode, so the deathmatch step can show that a change of type keeps it.
  select(w, "2fort.bsp");
  test::Click(w->confirmMap);

  test::Click(w->optDM);
  EXPECT_EQ(w->windowTitle(), "Tovik - Modo Deathmatch");
  EXPECT_FALSE(w->cmbDifficult->isEnabled());
  EXPECT_EQ(w->dirFichiers->count(), 3);
  EXPECT_EQ(w->txtSelMap->toolTip(), "No hay ningún mapa seleccionado (estás en modo DM )");
  EXPECT_EQ(w->txtSelMap->text(), "2fort.bsp") << "a confirmed map survives a change of type";
}

// A map file made after the window opened shows up once a game type is clicked again, so the list
// is read from disk at each change.
TEST_F(SpTest, ListIsReadAgainAtEachChangeOfType) {
  configure();
  sp* w = open();
  std::ofstream(maps / "gasworks.bsp") << "x";
  test::Click(w->optDM);
  EXPECT_TRUE(w->dirFichiers->items().contains("gasworks.bsp"));
}

// Confirming with nothing selected empties the map box; the tooltip keeps its prefix with nothing
// after it.
TEST_F(SpTest, ConfirmCopiesTheSelectionOrEmpties) {
  configure();
  sp* w = open();
  select(w, "crossfire.bsp");
  test::Click(w->confirmMap);
  EXPECT_EQ(w->txtSelMap->text(), "crossfire.bsp");
  EXPECT_EQ(w->txtSelMap->toolTip(), "El mapa seleccionado es crossfire.bsp");

  w->dirFichiers->clearSelection();
  test::Click(w->confirmMap);
  EXPECT_EQ(w->txtSelMap->text(), "");
  EXPECT_EQ(w->txtSelMap->toolTip(), "El mapa seleccionado es ");
}

// The preview puts -sv_cheats 1 before -console whatever the click order, after two leading
// blanks. With every switch off, a single blank remains, unlike the empty text a reset leaves.
TEST_F(SpTest, SwitchPreviewAndAdditionalParameters) {
  configure();
  sp* w = open();
  test::Click(w->console);
  EXPECT_EQ(w->txtCommand->text(), "  -console");
  test::Click(w->cheats);
  EXPECT_EQ(w->txtCommand->text(), "  -sv_cheats 1 -console");
  test::Click(w->cheats);
  test::Click(w->console);
  EXPECT_EQ(w->txtCommand->text(), " ");

  test::Click(w->chkAdd);
  EXPECT_TRUE(w->parameters->isVisible());
  QTest::keyClicks(w->parameters, " +maxplayers 8");
  test::Click(w->chkAdd);
  EXPECT_FALSE(w->parameters->isVisible());
  EXPECT_EQ(w->parameters->text(), " +maxplayers 8") << "hiding keeps the text";
}

// Table-driven check of every caption, tooltip, menu title and shortcut; SCOPED_TRACE names the
// failing row.
TEST_F(SpTest, CaptionsMenusAndShortcutsAreTheDesignTexts) {
  configure();
  sp* w = open();
  ASSERT_NE(w, nullptr);

  const std::pair<QGroupBox*, const char*> frames[] = {
      {w->frm1, "General"},
      {w->frm3, "Mapas disponibles"},
      {w->frm2, "Tipo de juego"},
      {w->frmCommand, "L\u00ednea de comandos"},
  };
  for (const auto& [frame, caption] : frames) EXPECT_EQ(frame->title(), caption);

  struct Caption {
    QAbstractButton* control;
    const char* caption;
    const char* tip;
  };
  const Caption captions[] = {
      {w->cheats, "Activar trucos", ""},
      {w->console, "Activar consola", ""},
      {w->dev, "Modo desarrollo", ""},
      {w->numeric, "Ping en n\u00fameros", ""},
      {w->chkAdd, "Comandos adicionales", ""},
      {w->confirmMap, "&Selecconar mapa", ""},
      {w->optDM, "Deathmatch", ""},
      {w->optTFC, "Team Fortress Classic", ""},
      {w->optSP, "Single player", ""},
      {w->chkClose, "Quitar Tovik despu\u00e9s de lanzar", ""},
      {w->reset, "&Borrrar todo", ""},
      {w->launch, "&Lanzar", "Let's punch it!"},
  };
  for (const Caption& c : captions) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.control->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.tip));
  }
  EXPECT_EQ(w->Selmap->text(), "Mapa : ");
  EXPECT_EQ(w->parameters->toolTip(), "Type here your(s) additional(s) parameter(s)");

  const std::pair<QMenu*, const char*> menus[] = {
      {w->mnuFichier, "&Archivo"}, {w->mnuEdit, "&Editar"}, {w->mnuHelp, "&?"}};
  for (const auto& [menu, title] : menus) EXPECT_EQ(menu->title(), title);

  struct Item {
    QMenu* menu;
    QAction* item;
    const char* text;
    QKeySequence shortcut;
  };
  const Item items[] = {
      {w->mnuFichier, w->mnuConfigitmDMM, "&Configurar tu servidor ...", QKeySequence("Ctrl+D")},
      {w->mnuFichier, w->mnuFileitmMorvane, "&Tovik avanzado", QKeySequence("Ctrl+A")},
      {w->mnuFichier, w->mnuFileMapcleItm, "&Editor de rotaci\u00f3n de mapas...", {}},
      {w->mnuFichier, w->mnuFileitmConnect, "Conectarte a un &servidor ...", {}},
      {w->mnuFichier, w->mnuFichieritmQuitter, "&Quitar", QKeySequence("Ctrl+Q")},
      {w->mnuEdit, w->mnuEdititmConfig, "&Configuraci\u00f3n", QKeySequence("Ctrl+C")},
      {w->mnuEdit, w->mnuEdititmReset, "&Volver a opciones por defecto", QKeySequence("Ctrl+R")},
      {w->mnuHelp, w->mnuHelpitmAbout, "&Acerca de ...", QKeySequence(Qt::Key_F1)},
  };
  for (const Item& i : items) {
    SCOPED_TRACE(i.text);
    EXPECT_EQ(i.item->text(), QString::fromUtf8(i.text));
    EXPECT_EQ(i.item->shortcut(), i.shortcut);
    // Each action must also sit in its own menu, not merely exist on the window.
    EXPECT_TRUE(i.menu->actions().contains(i.item));
  }
}

// The map box text loses its last four characters, so crossfire.bsp is launched as +map crossfire.
// The start comes after a ChangeDirectory call into the program's folder and uses only the program
// file name, in a maximised focused window.
TEST_F(SpTest, LaunchChangesIntoTheGameFolderAndStartsMaximised) {
  configure();
  sp* w = open();
  select(w, "crossfire.bsp");
  test::Click(w->confirmMap);
  test::Click(w->console);
  test::Click(w->launch);
  ASSERT_EQ(game.calls.size(), 2u);
  EXPECT_EQ(game.calls[0].kind, GameCall::ChangeDirectory);
  EXPECT_EQ(game.calls[0].text, (folder() / "Half Life").string());
  EXPECT_EQ(game.calls[1].kind, GameCall::Start);
  EXPECT_EQ(game.calls[1].text, "hl.exe +deathmatch 1 +map crossfire -console");
  EXPECT_EQ(game.calls[1].style, WindowStyle::MaximizedFocus);
  EXPECT_TRUE(messages.shown.empty());
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>())
      << "without close-after-launch the window stays";

  // Without close-after-launch, nothing stops a second start.
  test::Click(w->launch);
  EXPECT_EQ(game.started().size(), 2u) << "each click starts another game";
}

// Expected order: the map, then +set skill with the difficulty index (Medium is index 1), then the
// additional parameters, then the switches. The switches come as -sv_cheats, -dev, -numericping,
// although they were clicked as numeric, dev, cheats. Single player adds no +deathmatch 1.
TEST_F(SpTest, LaunchUsesEveryChoice) {
  configure();
  sp* w = open();
  test::Click(w->optSP);
  w->cmbDifficult->setCurrentIndex(1);
  QTest::keyClicks(w->txtSelMap, "c1a0.bsp");
  test::Click(w->chkAdd);
  QTest::keyClicks(w->parameters, " +developer 1");
  test::Click(w->chkAdd);  // hidden, still passed
  test::Click(w->numeric);
  test::Click(w->dev);
  test::Click(w->cheats);
  test::Click(w->launch);
  ASSERT_EQ(game.started().size(), 1u);
  EXPECT_EQ(game.started()[0],
            "hl.exe +map c1a0 +set skill 1 +developer 1 -sv_cheats 1 -dev -numericping");
}

#ifndef _WIN32
// A file name is bytes: one written in Latin-1 ("caf\xE9.bsp") reaches the game as those bytes,
// not as the replacement character a UTF-8 decoder would put in its place.
struct ByteNameCase {
  // Row label; folder and file are created under the test folder, and line is the exact start text
  // expected.
  std::string name;
  std::string folder;  // the maps folder, under the program folder
  std::string file;
  std::string line;
};

class SpByteNames : public SpTest, public ::testing::WithParamInterface<ByteNameCase> {};

TEST_P(SpByteNames, MapNameReachesTheGameAsItsBytes) {
  const ByteNameCase& row = GetParam();
  // The row's folder replaces the maps path before configure() writes it, so the settings
  // themselves name a folder whose name may not be UTF-8.
  maps = makeFolder(row.folder, {row.file, "other.bsp"});
  configure();
  sp* w = open();
  // The list shows names through ui::TextFromBytes, so the row is looked up by that text rather
  // than by the raw bytes.
  select(w, ui::TextFromBytes(row.file));
  test::Click(w->confirmMap);
  test::Click(w->launch);
  ASSERT_EQ(game.started().size(), 1u);
  EXPECT_EQ(game.started()[0], row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpByteNames,
    ::testing::Values(ByteNameCase{"latin1 map", "maps", "caf\xE9.bsp",
                                   "hl.exe +deathmatch 1 +map caf\xE9"},
                      ByteNameCase{"utf8 map", "maps", "caf\xC3\xA9.bsp",
                                   "hl.exe +deathmatch 1 +map caf\xC3\xA9"},
                      ByteNameCase{"stray bytes in the middle", "maps", "a\x80\xFFz.bsp",
                                   "hl.exe +deathmatch 1 +map a\x80\xFFz"},
                      ByteNameCase{"latin1 maps folder", "mapas espa\xF1oles", "caf\xE9.bsp",
                                   "hl.exe +deathmatch 1 +map caf\xE9"}),
    test::RowName());
#endif

struct NoMapCase {
  const char* name;
  const char* typed;
};

class SpNoMap : public SpTest, public ::testing::WithParamInterface<NoMapCase> {};

// Fewer than four characters in the map box earn a warning and start nothing. Characters are
// counted, not bytes: three ñ are six UTF-8 bytes but still three characters. The typed text is
// left in place.
TEST_P(SpNoMap, WarnsAndStartsNothing) {
  configure();
  sp* w = open();
  test::Type(w->txtSelMap, QString::fromUtf8(GetParam().typed));
  test::Click(w->launch);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Por favor, selecciona un mapa");
  EXPECT_EQ(messages.shown[0].title, "No hay ningún mapa seleccionado");
  EXPECT_EQ(messages.shown[0].style, ui::vbExclamation);
  EXPECT_TRUE(game.calls.empty());
  EXPECT_EQ(w->txtSelMap->text(), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpNoMap,
                         ::testing::Values(NoMapCase{"empty", ""}, NoMapCase{"one", "a"},
                                           NoMapCase{"three", "c1a"},
                                           NoMapCase{"three non-ASCII", "\u00f1\u00f1\u00f1"}),
                         test::RowName());

// The map box loses its last 4 characters, not bytes; exactly 4 leave an empty name.
struct MapCutCase {
  const char* name;
  const char* typed;
  const char* line;
};

class SpMapCut : public SpTest, public ::testing::WithParamInterface<MapCutCase> {};

// Worked rows: crossfiré has nine characters, and dropping four leaves cross. An a followed by
// four ñ keeps only the a.
TEST_P(SpMapCut, StartsTheMapWithoutItsLastFourCharacters) {
  configure();
  sp* w = open();
  test::Type(w->txtSelMap, QString::fromUtf8(GetParam().typed));
  test::Click(w->launch);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(game.started().size(), 1u);
  EXPECT_EQ(game.started()[0], GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpMapCut,
    ::testing::Values(
        MapCutCase{"accent", "crossfir\u00e9", "hl.exe +deathmatch 1 +map cross"},
        MapCutCase{"four enye", "a\u00f1\u00f1\u00f1\u00f1", "hl.exe +deathmatch 1 +map a"},
        MapCutCase{"four with two enye", "a\u00f1\u00f1a", "hl.exe +deathmatch 1 +map "},
        MapCutCase{"extension only", ".bsp", "hl.exe +deathmatch 1 +map "},
        MapCutCase{"four letters", "abcd", "hl.exe +deathmatch 1 +map "}),
    test::RowName());

// With close-after-launch ticked, the window is unloaded as soon as the start succeeds. The
// program end is counted only after settle.
TEST_F(SpTest, CloseAfterLaunchEndsTheProgram) {
  configure();
  sp* w = open();
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  test::Click(w->chkClose);
  test::Click(w->launch);
  EXPECT_EQ(game.started().size(), 1u);
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
  settle();
  EXPECT_EQ(programEnds, 1);
}

// The failure message names the full program path. Although close-after-launch is ticked, the
// window stays, nothing ends and the box stays ticked.
TEST_F(SpTest, FailedStartReportsAndKeepsTheWindow) {
  configure();
  sp* w = open();
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  test::Click(w->chkClose);
  game.failStart = true;
  test::Click(w->launch);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_EQ(messages.shown[0].text,
            QStringLiteral("No se pudo lanzar el juego «%1»: no tienes permiso.")
                .arg(QString::fromStdString((folder() / "Half Life" / "hl.exe").string())));
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>());
  EXPECT_EQ(programEnds, 0);
  EXPECT_TRUE(w->chkClose->isChecked());
}

// A start through Wine takes seconds: the window stays usable, a second click starts no
// second game, "Quitar Tovik después de lanzar" waits for the game to be on its way, and a
// late failure is still shown.
TEST_F(SpTest, WhileAStartIsOnItsWayTheWindowStaysUsableAndStartsNoSecondGame) {
  configure();
  sp* w = open();
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  test::Click(w->chkClose);
  // holdStarts keeps each start pending in the fake until finishStart gives the verdict.
  game.holdStarts = true;
  test::Click(w->launch);
  // A second click while the first start is pending adds no start.
  test::Click(w->launch);
  EXPECT_EQ(game.started().size(), 1u) << "one click, one game";
  EXPECT_EQ(game.pending(), 1u);
  // The busy cursor lasts while a start is pending and goes back to the arrow once the verdict
  // arrives.
  EXPECT_EQ(w->cursor().shape(), Qt::BusyCursor);

  test::Click(w->console);
  EXPECT_TRUE(w->console->value()) << "the rest of the window answers";
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>()) << "not closed before the verdict";

  // A failure delivered by finishStart is shown then, under its own title, and keeps the window
  // even with close-after-launch ticked.
  game.finishStart(Error::Of(Fault::WineEnded, (folder() / "Half Life" / "hl.exe").string()));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_EQ(messages.shown[0].text,
            QStringLiteral("No se pudo lanzar el juego «%1»: Wine terminó sin llegar a arrancar "
                           "el juego.")
                .arg(QString::fromStdString((folder() / "Half Life" / "hl.exe").string())));
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>()) << "a failed start keeps the window";
  EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);

  test::Click(w->launch);
  EXPECT_EQ(game.started().size(), 2u) << "a new start once the first is decided";
  // finishStart with no error is the success verdict; only then does close-after-launch unload the
  // window and end the program.
  game.finishStart();
  settle();
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>()) << "closed once the game is on its way";
  EXPECT_EQ(programEnds, 1);
}

// When entering the folder fails, the message names the game folder rather than the program, and
// Start is never reached.
TEST_F(SpTest, MissingGameFolderReportsBeforeStarting) {
  configure();
  sp* w = open();
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  game.failChangeDirectory = true;
  test::Click(w->launch);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_EQ(messages.shown[0].text,
            QStringLiteral("No se pudo entrar en la carpeta del juego «%1»: no existe.")
                .arg(QString::fromStdString((folder() / "Half Life").string())));
  EXPECT_TRUE(game.started().empty());
}

TEST_F(SpTest, UnsetGamePathSaysWhereToSetIt) {
  // These settings hold maps but neither firstuse nor a program path. Only one message appears in
  // all, so opening raises no configuration request. The launch alone reports the unset path, and
  // it does so before any folder change.
  writeIni("[MISC]\r\ntfc=true\r\n[GAMEDIR]\r\nmaps=" + maps.string() + "\r\n");
  sp* w = open();
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  test::Click(w->launch);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_EQ(messages.shown[0].text,
            "No se pudo lanzar el juego: la ruta del juego no está configurada "
            "(Editar › Configuración, Ctrl+C).");
  EXPECT_TRUE(game.calls.empty()) << "no folder entered, nothing started";
}

// Both ways to reset, each answered OK and Cancel.
struct ResetCase {
  const char* name;
  bool byMenu;
  int answer;
};

class SpReset : public SpTest, public ::testing::WithParamInterface<ResetCase> {};

// The set-up moves the window far from its defaults: TFC chosen, difficulty Medium, 2fort
// confirmed, every box ticked (which also shows the parameters box) and text typed.
TEST_P(SpReset, PutsTheWindowBackAfterConfirmation) {
  configure();
  sp* w = open();
  test::Click(w->optSP);
  w->cmbDifficult->setCurrentIndex(1);
  test::Click(w->optTFC);
  select(w, "2fort.bsp");
  test::Click(w->confirmMap);
  for (QAbstractButton* box : allBoxes(w)) test::Click(box);
  QTest::keyClicks(w->parameters, "+x");

  // The fake message box gives this answer to the confirmation.
  messages.answers = {GetParam().answer};
  // Ctrl+R goes through the menu item; the other rows click the reset button.
  if (GetParam().byMenu)
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
  else
    test::Click(w->reset);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Estás seguro?");
  EXPECT_EQ(messages.shown[0].title, "Volver a las opciones por defecto");
  EXPECT_EQ(messages.shown[0].style, ui::vbOKCancel);

  if (GetParam().answer != ui::vbOK) {
    EXPECT_TRUE(w->optTFC->isChecked());
    EXPECT_EQ(w->txtSelMap->text(), "2fort.bsp");
    EXPECT_EQ(w->parameters->text(), "+x");
    EXPECT_TRUE(w->chkClose->isChecked());
    // Cancel leaves the preview as the four ticked switches build it, in their fixed order.
    EXPECT_EQ(w->txtCommand->text(), "  -sv_cheats 1 -console -dev -numericping");
    return;
  }
  for (QAbstractButton* box : allBoxes(w))
    EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
  EXPECT_EQ(w->parameters->text(), "");
  EXPECT_TRUE(w->parameters->isHidden());
  EXPECT_EQ(w->txtSelMap->text(), "");
  EXPECT_EQ(w->txtCommand->text(), "") << "empty, not the single blank of the preview";
  EXPECT_TRUE(w->optDM->isChecked());
  EXPECT_EQ(w->windowTitle(), "Tovik - Modo Deathmatch");
  EXPECT_EQ(w->dirFichiers->count(), 3);
  EXPECT_FALSE(w->cmbDifficult->isEnabled());
  EXPECT_EQ(w->cmbDifficult->currentText(), "Medium") << "the difficulty is not reset";
  EXPECT_EQ(w->txtSelMap->toolTip(), "No hay ningún mapa seleccionado");

  // Single player can be chosen again, and the kept difficulty still reaches the launch.
  test::Click(w->optSP);
  EXPECT_TRUE(w->cmbDifficult->isEnabled());
  test::Click(w->optDM);
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  test::Click(w->launch);
  ASSERT_EQ(game.started().size(), 1u);
  // Even in deathmatch the line carries +set skill 1. The launch test with a blank difficulty
  // shows no skill at all.
  EXPECT_EQ(game.started()[0], "hl.exe +deathmatch 1 +map crossfire +set skill 1");
}

INSTANTIATE_TEST_SUITE_P(Rows, SpReset,
                         ::testing::Values(ResetCase{"button_ok", false, ui::vbOK},
                                           ResetCase{"button_cancel", false, ui::vbCancel},
                                           ResetCase{"menu_ok", true, ui::vbOK},
                                           ResetCase{"menu_cancel", true, ui::vbCancel}),
                         test::RowName());

// Menu items that move on: the window named opens and the main window is unloaded.
struct MoveCase {
  // Row label, the form name the forms registry should report as loaded, and the key pressed with
  // Ctrl.
  const char* name;
  const char* window;
  int key;
};

class SpMenus : public SpTest, public ::testing::WithParamInterface<MoveCase> {};

// Moving to another window unloads this one without ending the program, unlike closing it.
TEST_P(SpMenus, ShortcutOpensTheWindowAndUnloadsTheMainWindow) {
  configure();
  sp* w = open();
  QTest::keyClick(w, static_cast<Qt::Key>(GetParam().key), Qt::ControlModifier);
  EXPECT_TRUE(forms->isLoadedByName(GetParam().window));
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
  settle();
  EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpMenus,
                         ::testing::Values(MoveCase{"server", "DM", Qt::Key_D},
                                           MoveCase{"advanced", "frmAdvanced", Qt::Key_A},
                                           MoveCase{"configuration", "config", Qt::Key_C}),
                         test::RowName());

// In a focused line edit, Ctrl+C would be the edit's own copy key; the menu shortcut must still
// open the configuration window.
TEST_F(SpTest, MenuShortcutsWinOverTheTextBoxes) {
  configure();
  sp* w = open();
  QTest::keyClicks(w->txtSelMap, "crossfire.bsp");
  w->txtSelMap->setFocus();
  QTest::keyClick(w->txtSelMap, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(forms->isLoaded<tovik::setup::config>());
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
}

// The map rotation item only shows a notice and leaves this window as the only loaded form. The
// connect item moves on like the shortcut items do.
TEST_F(SpTest, MenuItemsWithoutShortcuts) {
  configure();
  sp* w = open();
  EXPECT_EQ(w->mnuFichier->title(), "&Archivo");
  EXPECT_EQ(w->mnuEdit->title(), "&Editar");
  EXPECT_EQ(w->mnuHelp->title(), "&?");
  EXPECT_EQ(w->mnuConfigitmDMM->shortcut(), QKeySequence("Ctrl+D"));
  EXPECT_EQ(w->mnuFichieritmQuitter->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_EQ(w->mnuHelpitmAbout->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_TRUE(w->mnuFileMapcleItm->shortcut().isEmpty());

  w->mnuFileMapcleItm->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "El editor de rotación de mapas todavía no está terminado");
  EXPECT_EQ(messages.shown[0].title, "Ooops");
  EXPECT_EQ(messages.shown[0].style, ui::vbInformation);
  EXPECT_EQ(forms->loaded(), QStringList{"sp"});

  w->mnuFileitmConnect->trigger();
  EXPECT_TRUE(forms->isLoaded<tovik::server::connect>());
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
}

// About opens alongside; the window is disabled rather than unloaded.
TEST_F(SpTest, AboutDisablesTheMainWindow) {
  configure();
  sp* w = open();
  QTest::keyClick(w, Qt::Key_F1);
  EXPECT_TRUE(forms->isLoaded<tovik::about::frmAbout>());
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>());
  EXPECT_FALSE(w->isEnabled());
}

// The end is counted without settle, and every form is unloaded.
TEST_F(SpTest, QuitEndsAtOnce) {
  configure();
  sp* w = open();
  QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(forms->loaded().isEmpty());
}

// Closing unloads at once, but the program end is counted only after settle.
TEST_F(SpTest, ClosingTheWindowEndsTheProgram) {
  configure();
  sp* w = open();
  w->close();
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
  settle();
  EXPECT_EQ(programEnds, 1);
}

// Leaving through Ctrl+D and opening again gives the default state, including the load-time title.
TEST_F(SpTest, ComingBackGivesAFreshWindow) {
  configure();
  sp* w = open();
  test::Click(w->optSP);
  test::Click(w->console);
  QTest::keyClicks(w->txtSelMap, "c1a0.bsp");
  QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
  settle();
  sp* again = open();
  EXPECT_TRUE(again->optDM->isChecked());
  EXPECT_FALSE(again->console->isChecked());
  EXPECT_EQ(again->txtSelMap->text(), "");
  EXPECT_EQ(again->windowTitle(), "Tovik  - Deathmatch Game");
  EXPECT_EQ(again->dirFichiers->count(), 3);
}

}  // namespace
