// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration window through its real controls.
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QTest>

#include "launcher/sp.h"
#include "server/DM.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/setup/setup_test.h"
#include "tests/support/row_name.h"
#include "ui/file_names.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace {

using namespace tovik;
using setup::config;
using setup::DirMaps;
using setup::DirMapsTFC;

// Fixture for the configuration window, built on the shared setup fixture that provides the game
// folder, the settings file helpers, the message log and the form registry.
class ConfigTest : public test::SetupTest {
 protected:
  // A player who has been through the first use.
  std::string configured(const std::string& tfc = "true") const {
    // configured() returns the settings file of a player who has been through the first use. Lines
    // end in CRLF, and every path derives from the game folder g. For g = /g: program=/g/hl.exe,
    // maps=/g/valve/maps, valve=/g/valve/ and dds=/g/. tfc is written exactly as passed, so a row
    // can test other spellings.
    const std::string g = game.string();
    return "[MISC]\r\nfirstuse=no\r\nuser=Gordon\r\ncompany=Black Mesa\r\ntfc=" + tfc +
           "\r\n[GAMEDIR]\r\ntfcmaps=" + g + "/tfc/maps\r\nprogram=" + g + "/hl.exe\r\nmaps=" + g +
           "/valve/maps\r\nvalve=" + g + "/valve/\r\ntfcdir=" + g + "/tfc/\r\ndds=" + g + "/\r\n";
  }
};

// One row of ConfigLoad. withFile says whether a settings file is written first. tfc is the
// MISC/tfc value it holds. ticked is the state the TFC box is expected to show.
struct LoadCase {
  const char* name;
  bool withFile;
  std::string tfc;
  bool ticked;
};

// Lets gtest print a row by its name rather than by its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

class ConfigLoad : public ConfigTest, public ::testing::WithParamInterface<LoadCase> {};

// Without a settings file every path box reads "error". The TFC box is ticked only for tfc=true,
// and TFCmaps is enabled exactly when it is ticked. The TFC folder button stays enabled either
// way. Loading shows no message.
TEST_P(ConfigLoad, ShowsTheSettings) {
  const LoadCase& row = GetParam();
  if (row.withFile) writeIni(configured(row.tfc));
  auto* window = show<config>();
  ASSERT_NE(window, nullptr);
  const QString g = text(game);
  EXPECT_EQ(window->program->text(), row.withFile ? g + "/hl.exe" : "error");
  EXPECT_EQ(window->txtMaps->text(), row.withFile ? g + "/valve/maps" : "error");
  EXPECT_EQ(window->TFCmaps->text(), row.withFile ? g + "/tfc/maps" : "error");
  EXPECT_EQ(window->chkTFC->value(), row.ticked);
  EXPECT_EQ(window->TFCmaps->isEnabled(), row.ticked);
  EXPECT_TRUE(window->cmdTFCMaps->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

// The "True" row expects the box unticked, so the check on the tfc value is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Rows, ConfigLoad,
                         ::testing::Values(LoadCase{"tfc true", true, "true", true},
                                           LoadCase{"tfc false", true, "false", false},
                                           LoadCase{"tfc in another case", true, "True", false},
                                           LoadCase{"no settings file", false, "", false}),
                         test::RowName());

// The window keeps its captions in Spanish, and Ok is the default button.
TEST_F(ConfigTest, Controls) {
  auto* window = show<config>();
  EXPECT_EQ(window->windowTitle(), "Configuración");
  EXPECT_EQ(window->frmHLC->title(), "Half-Life :");
  EXPECT_EQ(window->Label1->text(), "Programa :");
  EXPECT_EQ(window->lblMaps->text(), "Directorio de mapas: ");
  EXPECT_EQ(window->chkTFC->text(), "&Team Fortress Classic");
  EXPECT_EQ(window->frmTFC->title(), "Team Fortress Classic ");
  EXPECT_EQ(window->tfcCaption->text(), "Directorio de mapas TFC : ");
  EXPECT_EQ(window->cmdOK->text(), "Ok");
  EXPECT_EQ(window->cmdOK->toolTip(), "Saves parameters in \"tovik.ini\"");
  EXPECT_TRUE(window->cmdOK->isDefault());
  EXPECT_EQ(window->Command3->text(), "Cancel");
  // Esc is sent to the program box. The window must still be loaded afterwards, because Esc does
  // not act as Cancel.
  QTest::keyClick(window->program, Qt::Key_Escape);
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::setup::config>()) << "Esc is not bound to Cancel";
}

// With no settings file, Ok writes exactly tfc under MISC and program, maps and tfcmaps under
// GAMEDIR, in that order. It writes the "error" values unchecked and shows no message. It then
// closes, leaving only the main window sp loaded.
TEST_F(ConfigTest, OkWritesFourKeysWithoutChecks) {
  auto* window = show<config>();
  test::Click(window->cmdOK);
  settle();
  EXPECT_EQ(readIni(),
            "[MISC]\r\ntfc=false\r\n[GAMEDIR]\r\nprogram=error\r\nmaps=error\r\ntfcmaps=error\r\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(forms->loaded(), QStringList{"sp"});
}

// Ok rewrites only its four keys, each in place. firstuse, user, company, valve, tfcdir and dds
// keep their old values, even though program is emptied. tfcmaps is still written from the
// disabled box after the TFC box is unticked.
TEST_F(ConfigTest, OkKeepsTheDerivedKeysAndWritesTheTfcFolderUnticked) {
  writeIni(configured());
  auto* window = show<config>();
  test::Type(window->program, "");
  test::Type(window->TFCmaps, "/otro/tfc/maps");
  test::Click(window->chkTFC);
  EXPECT_FALSE(window->TFCmaps->isEnabled());
  EXPECT_EQ(window->TFCmaps->text(), "/otro/tfc/maps") << "unticking keeps the text";
  const std::string g = game.string();
  test::Click(window->cmdOK);
  settle();
  EXPECT_EQ(readIni(),
            "[MISC]\r\nfirstuse=no\r\nuser=Gordon\r\ncompany=Black Mesa\r\ntfc=false\r\n"
            "[GAMEDIR]\r\ntfcmaps=/otro/tfc/maps\r\nprogram=\r\nmaps=" +
                g + "/valve/maps\r\nvalve=" + g + "/valve/\r\ntfcdir=" + g + "/tfc/\r\ndds=" + g +
                "/\r\n");
  EXPECT_TRUE(messages.shown.empty());
}

#ifndef _WIN32
// Outside Windows, a folder name is any byte string. The picked folder must reach the file as the
// same bytes, whether they are valid UTF-8 or not.
TEST_F(ConfigTest, PickedFolderWithAnyBytesIsWrittenAsItsBytes) {
  const struct {
    const char* name;
    std::string folder;
  } rows[] = {
      {"latin1", "caf\xE9"},
      {"utf8", "M\xC3\xBAsica"},
      {"stray bytes", "a\x80\xFF"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The folder is made under the fixture's drive C, and then opened in the picker by its text
    // form.
    makeFolder("drives/c/" + row.folder, {});
    auto* window = show<config>();
    test::Click(window->cmdMaps);
    auto* picker = find<DirMaps>();
    ASSERT_NE(picker, nullptr);
    openFolders(picker, {ui::TextFromBytes(row.folder)});
    // Command1 of the picker hands the open folder to the maps box.
    test::Click(picker->Command1);
    test::Click(window->cmdOK);
    settle();
    const std::string ini = readIni();
    // The expected line joins the bytes of driveC and the raw folder bytes, so no text conversion
    // sits between the picker and the file.
    const std::string line = "\r\nmaps=" + ui::BytesFromText(driveC) + row.folder + "\r\n";
    EXPECT_NE(ini.find(line), std::string::npos) << ini;
  }
}
#endif

// A settings file kept in UTF-16 cannot hold a folder named in Latin-1: "Ok" writes none of
// its four keys (not the others without that one, nor the folder with a replacement character)
// and says why in one message.
TEST_F(ConfigTest, OkWritesAllFourKeysOrNone) {
  // A byte order mark FF FE followed by each byte and a zero byte: the ASCII settings text in
  // UTF-16 little-endian.
  std::string utf16 = "\xFF\xFE";
  for (const char c : configured()) utf16 += std::string{c, '\0'};
  writeIni(utf16);
  auto* window = show<config>();
  window->chkTFC->setValue(false);
  // Byte E9 is given through TextFromBytes, so the name is the Latin-1 form of the folder.
  window->txtMaps->setText(ui::TextFromBytes("/juegos/caf\xE9/maps"));
  test::Click(window->cmdOK);
  settle();
  // The file must match byte for byte, so even the keys that could be encoded stay unwritten.
  EXPECT_EQ(readIni(), utf16) << "none of the keys written";
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_TRUE(messages.shown[0].text.contains("Unicode (UTF-16)"))
      << messages.shown[0].text.toStdString();

  // The same folder in UTF-8 goes in, with the other three keys, in one write.
  auto* again = show<config>();
  again->chkTFC->setValue(false);
  again->txtMaps->setText(QStringLiteral("/juegos/café/maps"));
  test::Click(again->cmdOK);
  settle();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(ui::ReadSetting(ini::kMaps), "/juegos/café/maps");
  EXPECT_EQ(ui::ReadSetting(ini::kTfc), "false");
}

// Cancel undoes all the edits: a typed program, a toggled TFC box, a folder chosen in the picker
// and an executable chosen in the file dialog. The file stays byte-identical, and the main window
// is shown again.
TEST_F(ConfigTest, CancelLeavesTheFileAsItWas) {
  writeIni(configured());
  const std::string before = readIni();
  auto* window = show<config>();
  test::Type(window->program, "/otro/hl.exe");
  test::Click(window->chkTFC);
  test::Click(window->cmdMaps);
  test::Click(find<DirMaps>()->Command1);
  // The picker's Command1 changed the box even without browsing. This proves an edit existed for
  // Cancel to discard.
  EXPECT_EQ(window->txtMaps->text(), driveC);
  // Scripted answer for the file dialog that Command2 opens.
  files.answers = {QString("/elegido/hl.exe")};
  test::Click(window->Command2);
  test::Click(window->Command3);
  settle();
  EXPECT_EQ(readIni(), before);
  EXPECT_EQ(forms->loaded(), QStringList{"sp"});
  EXPECT_TRUE(find<launcher::sp>()->isVisible());
}

// Cancel runs first, so it sees the folder saved by configured() before the Ok run replaces it. In
// both runs the main window comes back as a new instance. Its console flag is therefore reset, and
// its map list is read from whatever folder is saved by then.
TEST_F(ConfigTest, FromTheMenuBothButtonsReturnToAFreshMainWindow) {
  writeIni(configured());
  const auto otherMaps = makeFolder("otros/maps", {"stalkyard.bsp"});
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    auto* main = show<launcher::sp>();
    main->console->setValue(true);
    main->mnuEdititmConfig->trigger();
    settle();
    // Opening the configuration from the menu leaves only the config form loaded.
    ASSERT_EQ(forms->loaded(), QStringList{"config"});
    auto* window = find<config>();
    test::Type(window->txtMaps, text(otherMaps));
    test::Click(ok ? window->cmdOK : window->Command3);
    settle();
    ASSERT_EQ(forms->loaded(), QStringList{"sp"});
    main = find<launcher::sp>();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->console->value()) << "loaded afresh";
    EXPECT_EQ(main->dirFichiers->items(),
              ok ? QStringList{"stalkyard.bsp"} : (QStringList{"bounce.bsp", "crossfire.bsp"}))
        << "Ok saved the folder; Cancel left the one saved before";
    // Unloads the main window so the next round's show<sp> creates a fresh one.
    forms->unload<tovik::launcher::sp>();
    settle();
  }
}

// One row of NotConfigured: whether Ok or Cancel closes the window.
struct BackCase {
  const char* name;
  bool ok;
};

void PrintTo(const BackCase& c, std::ostream* out) {
  *out << c.name;
}

class NotConfigured : public ConfigTest, public ::testing::WithParamInterface<BackCase> {};

// Settings with firstuse=no but no program make the main window ask for configuration: one
// message, the config window open and the main window hidden. Either button then brings back that
// same instance with its console flag intact. Its map list is not reread, and maps is changed on
// disk only by Ok.
TEST_P(NotConfigured, BringsBackTheSameMainWindow) {
  writeIni("[MISC]\r\nfirstuse=no\r\n[GAMEDIR]\r\nmaps=" + maps.string() + "\r\n");
  auto* main = show<launcher::sp>();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Por favor, configura el Tovik");
  auto* window = find<config>();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(main->isVisible());
  main->console->setValue(true);

  const auto otherMaps = makeFolder("otros/maps", {"stalkyard.bsp"});
  test::Type(window->txtMaps, text(otherMaps));
  test::Click(GetParam().ok ? window->cmdOK : window->Command3);
  settle();
  EXPECT_EQ(forms->loaded(), QStringList{"sp"});
  EXPECT_EQ(find<launcher::sp>(), main);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(main->console->value()) << "the main window kept its state";
  EXPECT_EQ(main->dirFichiers->items(), (QStringList{"bounce.bsp", "crossfire.bsp"}))
      << "its map list is read again only when it loads";
  // After Cancel, maps still holds the fixture folder written above.
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "maps"}), GetParam().ok ? text(otherMaps) : text(maps));
  EXPECT_EQ(messages.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NotConfigured,
                         ::testing::Values(BackCase{"Ok", true}, BackCase{"Cancel", false}),
                         test::RowName());

// A settings file that cannot be written still lets Ok return to the main window. The four failed
// key writes give exactly one critical message, shown before any other.
TEST_F(ConfigTest, FailedWritesShowOneMessageAndStillReturn) {
  writeIni(configured());
  auto* window = show<config>();
  // The file is replaced by a directory at the same path, so every write to it fails.
  std::filesystem::remove(ini());
  std::filesystem::create_directories(ini());
  test::Click(window->cmdOK);
  settle();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical) << "the error comes before anything else";
  EXPECT_EQ(std::count_if(messages.shown.begin(), messages.shown.end(),
                          [](const test::ShownMessage& m) { return m.style == ui::vbCritical; }),
            1)
      << "one message for four failed writes";
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>())
      << "the window still returns to the main window";
}

// The game found in the known places fills the boxes when the settings name no usable game; the
// boxes of a usable game, or those the player has changed, stay as they are.
struct FoundCase {
  const char* name;
  std::string program;  // GAMEDIR/program; "$GAME" is the fixture's configured game
  bool filled;
};

class ConfigFound : public ConfigTest, public ::testing::WithParamInterface<FoundCase> {
 protected:
  // Half-Life with TFC in ~/.wine, as a player installed it with Wine.
  std::filesystem::path wineGame() {
    // Builds a Wine install holding hl.exe, valve/maps and tfc/maps. It returns the folder the
    // boxes should show.
    const std::filesystem::path found = home / ".wine/drive_c/Sierra/Half-Life";
    makeFolder("home/.wine/drive_c/Sierra/Half-Life", {"hl.exe"});
    makeFolder("home/.wine/drive_c/Sierra/Half-Life/valve/maps", {"crossfire.bsp"});
    makeFolder("home/.wine/drive_c/Sierra/Half-Life/tfc/maps", {"2fort.bsp"});
    return found;
  }
};

TEST_P(ConfigFound, BoxesShowTheGameFoundWithoutWriting) {
  const FoundCase& row = GetParam();
  const std::filesystem::path found = wineGame();
  // A second install holding only hl.exe exists too, yet the rows expect the Wine folder.
  makeFolder("drives/c/Juegos/Half Life", {"hl.exe"});
  std::string program = row.program;
  // substr(5) drops the five-character marker. "$GAME/hl.exe" becomes the fixture game followed by
  // "/hl.exe".
  if (program.starts_with("$GAME")) program = game.string() + program.substr(5);
  writeIni("[MISC]\r\ntfc=false\r\n[GAMEDIR]\r\nprogram=" + program + "\r\nmaps=m\r\n");
  const std::string before = readIni();
  auto* window = show<config>();
  if (row.filled) {
    // The boxes are filled by later events, so the test waits up to 10000 ms for the program box
    // to change.
    QTRY_COMPARE_WITH_TIMEOUT(window->program->text(), text(found / "hl.exe"), 10000);
    EXPECT_EQ(window->txtMaps->text(), text(found / "valve/maps"));
    EXPECT_EQ(window->TFCmaps->text(), text(found / "tfc/maps"));
    EXPECT_TRUE(window->chkTFC->value());
    EXPECT_TRUE(window->TFCmaps->isEnabled());
    // The executable dialog opens in the game found.
    files.answers.push_back(std::nullopt);
    test::Click(window->Command2);
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].folder, text(found));
  } else {
    // The look ends with the window's next events; a usable game is never replaced.
    for (int i = 0; i < 50; ++i) settle();
    EXPECT_EQ(window->program->text(), QString::fromStdString(program));
    EXPECT_EQ(window->txtMaps->text(), "m");
  }
  // Filling the boxes never touches the settings file; only Ok writes it.
  EXPECT_EQ(readIni(), before) << "nothing is written before the player goes on";
}

INSTANTIATE_TEST_SUITE_P(Settings, ConfigFound,
                         ::testing::Values(FoundCase{"error", "error", true},
                                           FoundCase{"empty", "", true},
                                           FoundCase{"no file", "/no/such/hl.exe", true},
                                           FoundCase{"usable game", "$GAME/hl.exe", false}),
                         test::RowName());

// The maps box is typed in before the search ends. Once the program box is filled, the maps box
// still keeps the player's text.
TEST_F(ConfigTest, ABoxThePlayerChangedKeepsItsText) {
  makeFolder("home/.wine/drive_c/Sierra/Half-Life", {"hl.exe"});
  makeFolder("home/.wine/drive_c/Sierra/Half-Life/valve/maps", {});
  auto* window = show<config>();
  test::Type(window->txtMaps, "/mis/mapas");
  QTRY_VERIFY_WITH_TIMEOUT(window->program->text() != "error", 10000);
  EXPECT_EQ(window->txtMaps->text(), "/mis/mapas");
}

// With no game found, the executable dialog falls back to the home folder.
TEST_F(ConfigTest, WithoutAGameFoundTheExecutableDialogOpensAtHome) {
  auto* window = show<config>();
  files.answers.push_back(std::nullopt);
  test::Click(window->Command2);
  ASSERT_EQ(files.calls.size(), 1u);
  EXPECT_EQ(files.calls[0].folder, QDir::homePath());
}

// Another game chosen in the configuration: "Salvar" of the server window writes tovik.cfg into
// the new game's valve folder, which "Salvar y lanzar" starts too.
TEST_F(ConfigTest, ChangingTheGameMovesTheServerScriptToTheNewGame) {
  // Ok derives valve and dds from the program folder. other/hl.exe gives valve=other/valve/ and
  // dds=other/.
  writeIni(configured("false"));
  const std::filesystem::path other = makeFolder("drives/d/Otro HL", {"hl.exe"});
  makeFolder("drives/d/Otro HL/valve/maps", {"crossfire.bsp"});
  auto* window = show<config>();
  test::Type(window->program, text(other / "hl.exe"));
  test::Type(window->txtMaps, text(other / "valve/maps"));
  test::Click(window->cmdOK);
  settle();
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "valve"}), text(other) + "/valve/");
  EXPECT_EQ(ui::ReadSetting({"GAMEDIR", "dds"}), text(other) + "/");

  // The server window's save writes tovik.cfg into the valve folder now saved. No file appears in
  // the old game folder.
  auto* server = show<server::DM>();
  ASSERT_NE(server, nullptr);
  test::Click(server->save);
  settle();
  EXPECT_TRUE(std::filesystem::is_regular_file(other / "valve/tovik.cfg"));
  EXPECT_FALSE(std::filesystem::exists(game / "valve/tovik.cfg"));
}

}  // namespace

namespace {

// The map folder pickers open in the game found, when it lies on the drive they show.
TEST_F(ConfigTest, PickersOpenInTheGameFound) {
  // home is moved onto the fixture's drive C, so the game found lies on the drive the picker
  // shows. The picker then opens in that game folder.
  home = makeFolder("drives/c/home", {});
  const std::filesystem::path found =
      makeFolder("drives/c/home/.wine/drive_c/Sierra/Half-Life", {"hl.exe"});
  makeFolder("drives/c/home/.wine/drive_c/Sierra/Half-Life/valve/maps", {});
  auto* window = show<config>();
  QTRY_COMPARE_WITH_TIMEOUT(window->program->text(), text(found / "hl.exe"), 10000);
  test::Click(window->cmdMaps);
  settle();
  auto* picker = find<DirMaps>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->rep->path(), text(found));
}

}  // namespace
