// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/common/windows_error.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/common/codepage.h"
#include "core/settings/settings.h"
#include "launcher/sp.h"
#include "server/DM.h"
#include "tests/support/input.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/file_names.h"
#include "ui/msgbox.h"

namespace {

namespace fs = std::filesystem;
using namespace tovik;
using server::DM;

// What Salvar writes when every box and check is at its default: one console command per line with
// CRLF endings. Ticked options add their own lines ahead of these.
const std::string kDefaultScript =
    "mp_fraglimit 0\r\nmaxplayers 32\r\nsv_gravity 800\r\nsv_maxspectators 0\r\n"
    "hostname Mi server\r\n";

using test::Click;
using test::Type;

// The fixture builds a Half Life tree under the test folder with two maps and one non-map file. It
// points the maps, valve and program keys at that tree, then shows DM, which reads its map list
// from the maps folder as it loads.
class DMTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    maps_ = makeFolder("Half Life/valve/maps", {"crossfire.bsp", "bounce.bsp", "readme.txt"});
    setKey("MISC", "tfc", "true");
    setKey("GAMEDIR", "maps", PathToUtf8(maps_));
    setKey("GAMEDIR", "valve", valve());
    setKey("GAMEDIR", "program", program());
    dm = show<DM>();
    ASSERT_NE(dm, nullptr);
  }

  // A failed ASSERT inside this void helper only returns from the helper, so the calling test
  // keeps running after it.
  void setKey(const char* cat, const char* cle, const std::string& value) const {
    ASSERT_TRUE(WritePPS(cat, cle, value, ini()));
  }
  // Ends in a slash: the expected messages quote the folder with that slash, followed directly by
  // tovik.cfg.
  std::string valve() const { return PathToUtf8(folder() / "Half Life" / "valve") + "/"; }
  // The path contains "Half Life" with a space, which the launch tests use to show the command
  // line is built without quotes.
  std::string program() const { return PathToUtf8(folder() / "Half Life" / "hl.exe"); }
  fs::path script() const { return folder() / "Half Life" / "valve" / "tovik.cfg"; }
  // Reads the script in binary so CRLF endings and code-page bytes are compared exactly as
  // written.
  std::string scriptBytes() const {
    std::ifstream in(script(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Clicks the centre of the row in the viewport, so the list's own selection handling runs. It
  // fails if the name is not listed or the click does not select it.
  void selectMap(const QString& name) {
    const auto row = static_cast<int>(dm->maps->items().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    const QRect item = dm->maps->visualRect(dm->maps->model()->index(row, 0));
    QTest::mouseClick(dm->maps->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_EQ(dm->maps->fileName(), name);
  }

  DM* dm = nullptr;
  fs::path maps_;
};

TEST_F(DMTest, OpensWithTheDesignDefaults) {
  EXPECT_EQ(dm->windowTitle(), "Configurar tu servidor Half-Life");
  EXPECT_FALSE(dm->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dm->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(dm->client()->size(), QSize(439, 568));

  struct Box {
    QLineEdit* box;
    const char* text;
    int maxLength;
    const char* tip;
  };
  // Players take 3 characters, the numeric boxes 4 and the password 8. 32767 is QLineEdit's
  // default, meaning the box sets no limit of its own.
  const Box boxes[] = {
      {dm->maxplayersvalue, "32", 3, ""},
      {dm->partyname, "Mi server", 32767, ""},
      {dm->SelMap, "", 32767, ""},
      {dm->sv_gravityvalue, "800", 4, "Set the gravity (default : 800)"},
      {dm->maxspectatorsvalue, "0", 4, "Set maximum number of spectators"},
      {dm->fraglimitvalue, "0", 4, "Set the frag limit. Type \"0\" for no frag limit"},
      {dm->timelimitvalue, "0", 4, "Set the time limit. Type \"0\" for no time limit"},
      {dm->maxpingvalue, "500", 4, ""},
      {dm->passwordvalue, "", 8, ""},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.text);
    EXPECT_EQ(b.box->text(), b.text);
    EXPECT_EQ(b.box->maxLength(), b.maxLength);
    EXPECT_EQ(b.box->toolTip(), b.tip);
  }
  // The password box starts disabled and masked until its check box is ticked.
  EXPECT_FALSE(dm->passwordvalue->isEnabled());
  EXPECT_EQ(dm->passwordvalue->echoMode(), QLineEdit::Password);

  struct Check {
    ui::CheckBox* box;
    const char* caption;
    const char* tip;
  };
  const Check checks[] = {
      {dm->sv_cheats, "Permitir trucos", "Si activas esta casilla el juego no será divertido"},
      {dm->dl, "Permitir downloading",
       "Los clientes pueden bajar mapas, skins, models, sounds, decals, etc ..."},
      {dm->mp_flashlight, "Activar linterna", "Por si quieres encenderla ;D"},
      {dm->ul, "Permitir uploading",
       "Los clientes pueden subir a tu servidor mapas, skins, models, sounds, decals, etc ..."},
      {dm->mp_autocrosshair, "Desactivar autoapuntar",
       "Siempre usa esta opción, para que sea más divertido"},
      {dm->mp_forcerespawn, "Forzar respawn",
       "Si está activado el jugador revivirá sin pulsar nada"},
      {dm->chase_active, "Vista de seguimiento", "Permite seguir a alguien sin estar jugando"},
      {dm->mp_friendlyfire, "Recibir fuego de compañeros",
       "Los jugadores que estén en el mismo equipo no se podrán dañar"},
      {dm->falldamage, "Deshabilitar daño por caidas", "Caidas grandes ;D"},
      {dm->mp_footsteps, "Oir pisadas", "Se oyen si cores, no si andas o vas agachado"},
      {dm->mp_weaponstay, "Armas despues de respawn",
       "Si sigues con las mismas armas después de morir"},
      {dm->cl_download_ingame, "Deshabilitar downloading mientras juegas",
       "Si quieres bajarte los decals de los otros jugadores"},
      {dm->password, "Clave :", ""},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.box->text(), c.caption);
    EXPECT_EQ(c.box->toolTip(), c.tip);
    EXPECT_FALSE(c.box->value());
    // Each check box must be as wide as its size hint, so its caption is not cut.
    EXPECT_GE(c.box->width(), c.box->sizeHint().width()) << "caption cut off";
  }

  for (QLabel* label : {dm->maxplayers, dm->Label1, dm->sv_gravity, dm->sv_maxspectators,
                        dm->fraglimit, dm->timelimit, dm->maxping}) {
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
  EXPECT_EQ(dm->maxplayers->text(), "Max. jugadores : ");
  EXPECT_EQ(dm->Label1->text(), "Nombre de tu servidor : ");
  EXPECT_EQ(dm->sv_gravity->text(), "Gravedad : ");
  EXPECT_EQ(dm->sv_maxspectators->text(), "Max espectadores : ");
  EXPECT_EQ(dm->fraglimit->text(), "Límite frags: ");
  EXPECT_EQ(dm->timelimit->text(), "Límite de tiempo :");
  EXPECT_EQ(dm->maxping->text(), "Max. ping : ");
  EXPECT_EQ(dm->cmdMapSel->text(), "Seleccionar");
  EXPECT_EQ(dm->cmdHelp->text(), "Ayuda");
  EXPECT_EQ(dm->save->text(), "Salvar");
  EXPECT_EQ(dm->Command1->text(), "Salvar y lanzar");
  EXPECT_EQ(dm->opt->title(), "Opciones");
  EXPECT_EQ(dm->Frame1->title(), "Selección del primer mapa");
  EXPECT_EQ(dm->param->title(), "Parámetros adicionales");
  EXPECT_EQ(dm->Label2->text(),
            "Selecciona el primer mapa que quieres jugar. Después ejecuta \"tovik.cfg\" en la "
            "consola.");
  EXPECT_EQ(dm->save->toolTip(), "Save to \"tovik.cfg\"");
  EXPECT_EQ(dm->Command1->toolTip(), "Save to \"tovik.cfg\" and launch Half-Life");
  EXPECT_EQ(dm->mnuFile->title(), "&Archivo");
  EXPECT_EQ(dm->mnuFileitmTovik->text(), "&Tovik");
  EXPECT_EQ(dm->mnuFileitmTovik->shortcut(), QKeySequence("Ctrl+H"));
  // Only .bsp files appear, listed as bounce then crossfire; readme.txt is left out.
  EXPECT_EQ(dm->maps->items(), QStringList({"bounce.bsp", "crossfire.bsp"}));
  EXPECT_TRUE(messages.shown.empty());
}

// Typing past the maximum is cut off: "1234" keeps 3 characters, "123456" keeps 4, and ten digits
// in the password keep 8. While the password box is disabled, typing into it is ignored.
TEST_F(DMTest, BoxesTakeNoMoreThanTheirMaximum) {
  Type(dm->maxplayersvalue, "1234");
  Type(dm->sv_gravityvalue, "123456");
  Type(dm->passwordvalue, "ignored");
  EXPECT_EQ(dm->passwordvalue->text(), "") << "disabled: typing does nothing";
  dm->password->click();
  Type(dm->passwordvalue, "0123456789");
  EXPECT_EQ(dm->maxplayersvalue->text(), "123");
  EXPECT_EQ(dm->sv_gravityvalue->text(), "1234");
  EXPECT_EQ(dm->passwordvalue->text(), "01234567");
}

// The disabled box is painted with a base colour different from the active palette's. Ticking
// restores that colour, and unticking greys it again without clearing the text.
TEST_F(DMTest, PasswordBoxFollowsItsCheckBoxAndKeepsItsText) {
  const QColor background = QApplication::palette().color(QPalette::Active, QPalette::Base);
  auto base = [this] { return dm->passwordvalue->palette().color(QPalette::Base); };
  EXPECT_NE(base(), background) << "disabled: grey";
  dm->password->click();
  EXPECT_TRUE(dm->passwordvalue->isEnabled());
  EXPECT_EQ(base(), background);
  Type(dm->passwordvalue, "abc");
  dm->password->click();
  EXPECT_FALSE(dm->passwordvalue->isEnabled());
  EXPECT_NE(base(), background);
  EXPECT_EQ(dm->passwordvalue->text(), "abc");
}

// Seleccionar puts the selected file name in parentheses in the frame caption, and into SelMap
// without its ".bsp".
TEST_F(DMTest, SeleccionarTakesTheSelectedMap) {
  selectMap("crossfire.bsp");
  Click(dm->cmdMapSel);
  EXPECT_EQ(dm->Frame1->title(), "Selección del primer mapa (crossfire.bsp)");
  EXPECT_EQ(dm->SelMap->text(), "crossfire");

  // Nothing selected: the caption shows empty parentheses and the map box keeps its text.
  dm->maps->clearSelection();
  Click(dm->cmdMapSel);
  EXPECT_EQ(dm->Frame1->title(), "Selección del primer mapa ()");
  EXPECT_EQ(dm->SelMap->text(), "crossfire");
  EXPECT_TRUE(messages.shown.empty());
}

// makeFolder adds r&d.bsp beside the existing maps and setPath rereads the folder. The caption
// doubles the ampersand so Qt shows it literally rather than as a mnemonic, while SelMap keeps a
// single one.
TEST_F(DMTest, AmpersandInAMapNameIsShownAsItIs) {
  makeFolder("Half Life/valve/maps", {"r&d.bsp"});
  dm->maps->setPath(QString::fromStdString(PathToUtf8(maps_)));
  selectMap("r&d.bsp");
  Click(dm->cmdMapSel);
  EXPECT_EQ(dm->Frame1->title(), "Selección del primer mapa (r&&d.bsp)");
  EXPECT_EQ(dm->SelMap->text(), "r&d");
}

// The help message quotes the valve folder exactly as the ini holds it, trailing slash included.
TEST_F(DMTest, AyudaSaysWhereTheFileGoes) {
  Click(dm->cmdHelp);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.toStdString(),
            "El Configurador de tu servidor Half-Life te permite cambiar las opciones de tu "
            "servidor. Cuando pulsas save, el archivo tovik.cfg se crea en " +
                valve() +
                ". Para usarlo, lanza un servidor, luego escribe exec tovik.cfg en la consola.");
  EXPECT_EQ(messages.shown[0].style, ui::vbInformation);
  EXPECT_EQ(messages.shown[0].title, "Ayuda");
}

// The file starts with the ticked options: the falldamage box gives two lines, mp_falldamage 0 and
// falldamage 1, with the sv_cheats line between them. The fixed lines follow, then sv_password
// only because the password is ticked. The typed time limit and ping never appear, and the bytes
// are decoded from the system code page before comparing.
TEST_F(DMTest, SalvarWritesTheFileAndSaysWhere) {
  dm->sv_cheats->click();
  dm->falldamage->click();
  dm->password->click();
  Type(dm->passwordvalue, "clave");
  Type(dm->partyname, "Los de Ñuñoa");
  Type(dm->timelimitvalue, "30");
  Type(dm->maxpingvalue, "150");
  Click(dm->save);
  EXPECT_EQ(QString::fromStdString(FromSystemCodePage(scriptBytes())),
            "mp_falldamage 0\r\nsv_cheats 1\r\nfalldamage 1\r\nmp_fraglimit 0\r\n"
            "maxplayers 32\r\nsv_gravity 800\r\nsv_maxspectators 0\r\nhostname Los de Ñuñoa\r\n"
            "sv_password clave\r\n");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.toStdString(),
            "Tu archivo tovik.cfg ha sido salvado en " + valve());
  EXPECT_EQ(messages.shown[0].style, ui::vbInformation);
  EXPECT_EQ(messages.shown[0].title, "Por favor, toma nota");
  EXPECT_TRUE(game.calls.empty());

  // A second save replaces the first whole; Salvar never starts the game, map or not.
  dm->sv_cheats->click();
  dm->SelMap->setText("crossfire");
  Click(dm->save);
  EXPECT_EQ(scriptBytes().find("sv_cheats"), std::string::npos);
  EXPECT_TRUE(game.calls.empty());
}

TEST_F(DMTest, SalvarNamesValveCutTo99CharactersButWritesTheWholePath) {
  // The message reads valve with room for 99 characters, the file with room for 199.
  const std::string base = PathToUtf8(folder()) + "/";
  // Keeps 150 - base.size() positive, so the padding below cannot underflow.
  ASSERT_LT(base.size(), 90u);
  // The path is padded to 150 characters plus the slash, 151 in all. That is longer than the 99
  // the message shows but shorter than the 199 the file path allows, so the message must cut it
  // while the file is still created at the full path.
  const std::string valve = base + std::string(150 - base.size(), 'v') + "/";
  fs::create_directories(PathFromUtf8(valve));
  setKey("GAMEDIR", "valve", valve);
  Click(dm->save);
  EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(valve + "tovik.cfg")));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.toStdString(),
            "Tu archivo tovik.cfg ha sido salvado en " + valve.substr(0, 99));
}

// One validation row: which button is pressed, the change that breaks a check, and the message
// text and title that must appear.
struct CheckCase {
  std::string name;
  bool launch;  // "Salvar y lanzar" instead of "Salvar"
  std::function<void(DM*)> change;
  QString text;
  QString title;
};

const auto kEmptyName = [](DM* dm) { Type(dm->partyname, ""); };
// Ticks the password box while its text is still empty.
const auto kEmptyPassword = [](DM* dm) { dm->password->click(); };
// A single space counts as blank, which fails differently from an empty name; two spaces pass, as
// a later test shows.
const auto kBlankName = [](DM* dm) { Type(dm->partyname, " "); };
const auto kBlankPing = [](DM* dm) { Type(dm->maxpingvalue, " "); };
const auto kBlankPlayers = [](DM* dm) { Type(dm->maxplayersvalue, " "); };
// Applies the changes in the given order with a fold expression, so one row can break several
// checks at once.
template <class... F>
std::function<void(DM*)> All(F... changes) {
  return [=](DM* dm) { (changes(dm), ...); };
}

// Salvar and Salvar y lanzar word some checks differently. Rows that combine faults fix the order
// between the checks they cover: empty name before password for Salvar, password before blank name
// for launch, then blank name, blank ping and blank players.
const CheckCase kCheckCases[] = {
    {"save empty name", false, kEmptyName, "Tienes que poner un nombre a tu servidor", "Tovik"},
    {"launch empty name", true, kEmptyName, "Ponle un nombre a tu servidor", "Tovik"},
    {"save empty password", false, kEmptyPassword,
     "Por favor introduce un password odesactiva la casilla de clave", "Error !"},
    {"launch empty password", true, kEmptyPassword,
     "Por favor, pon un password o quita el desactiva la casilla de clave", "Error"},
    {"save blank name", false, kBlankName, "Tienes que introducir el nombre de tu servidor",
     "Servidor"},
    {"launch blank name", true, kBlankName, "Tienes que ponerle un nombre a tu servidor",
     "Servidor"},
    {"save blank ping", false, kBlankPing, "Por favor introduce el máximo ping aceptado",
     "Max ping"},
    {"launch blank ping", true, kBlankPing, "Por favor introduce el máximo ping aceptado",
     "Max ping"},
    {"save blank players", false, kBlankPlayers,
     "Por favor introduce el máximo de jugadores aceptado", "Max jugadores"},
    {"launch blank players", true, kBlankPlayers,
     "Por favor introduce el máximo de jugadores aceptado", "Max jugadores"},
    // Order: the first failing check speaks.
    {"save empty name before empty password", false, All(kEmptyPassword, kEmptyName),
     "Tienes que poner un nombre a tu servidor", "Tovik"},
    {"launch empty password before blank name", true,
     All(kEmptyPassword, kBlankName, kBlankPing, kBlankPlayers),
     "Por favor, pon un password o quita el desactiva la casilla de clave", "Error"},
    {"save blank name before blank ping", false, All(kBlankName, kBlankPing, kBlankPlayers),
     "Tienes que introducir el nombre de tu servidor", "Servidor"},
    {"launch blank ping before blank players", true, All(kBlankPing, kBlankPlayers),
     "Por favor introduce el máximo ping aceptado", "Max ping"},
};

void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

class DMChecks : public DMTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DMChecks, FirstFailingCheckSpeaksAndNothingHappens) {
  const CheckCase& c = GetParam();
  // An old file and a chosen map are set up first. A failing check must then leave that file
  // untouched and must not fall through to the missing-map warning or a start.
  std::ofstream(script(), std::ios::binary) << "old\r\n";
  dm->SelMap->setText("crossfire");
  c.change(dm);
  Click(c.launch ? dm->Command1 : dm->save);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, c.text);
  EXPECT_EQ(messages.shown[0].title, c.title);
  EXPECT_EQ(messages.shown[0].style, ui::vbInformation);
  EXPECT_EQ(scriptBytes(), "old\r\n") << "an earlier file stays untouched";
  EXPECT_TRUE(game.calls.empty());
  EXPECT_TRUE(forms->isLoaded<tovik::server::DM>());
}

INSTANTIATE_TEST_SUITE_P(Rows, DMChecks, ::testing::ValuesIn(kCheckCases), test::RowName());

// An empty ping and an empty player count pass; maxplayers is written with nothing after it, and
// no ping line appears at all. A name of two spaces passes where one space is refused, and the
// unticked password's text is left out.
TEST_F(DMTest, EmptyPingAndPlayersAndTwoBlankNamesPass) {
  Type(dm->maxpingvalue, "");
  Type(dm->maxplayersvalue, "");
  Type(dm->partyname, "  ");
  Type(dm->passwordvalue, "unused");
  Click(dm->save);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Por favor, toma nota");
  EXPECT_EQ(scriptBytes(),
            "mp_fraglimit 0\r\nmaxplayers \r\nsv_gravity 800\r\nsv_maxspectators 0\r\n"
            "hostname   \r\n");
}

// Each box that reaches the file is tried with both buttons. A pasted CRLF must be refused with a
// message naming that box's label, focus must move to the box, and no file is written and nothing
// is started.
TEST_F(DMTest, LineBreaksNeverReachTheFile) {
  struct Row {
    QLineEdit* box;
    const char* label;
  };
  const Row rows[] = {
      {dm->fraglimitvalue, "Límite frags"},     {dm->maxplayersvalue, "Max. jugadores"},
      {dm->sv_gravityvalue, "Gravedad"},        {dm->maxspectatorsvalue, "Max espectadores"},
      {dm->partyname, "Nombre de tu servidor"}, {dm->passwordvalue, "Clave"},
  };
  dm->password->click();
  for (const Row& row : rows) {
    for (QPushButton* button : {dm->save, dm->Command1}) {
      SCOPED_TRACE(std::string(row.label) + " " + button->text().toStdString());
      // The password is retyped each round so the empty-password check cannot fire before the
      // line-break check.
      Type(dm->passwordvalue, "pw");
      const QString before = row.box->text();
      // Pasted: the only way a player gets a line break into a box.
      QApplication::clipboard()->setText(QStringLiteral("1\r\nsv_cheats 1"));
      row.box->setFocus();
      row.box->selectAll();
      QTest::keyClick(row.box, Qt::Key_V, Qt::ControlModifier);
      ASSERT_TRUE(row.box->text().startsWith("1\r\n")) << "the paste keeps the line break";
      // Clears earlier messages so the count below covers only this press.
      messages.shown.clear();
      // A map is set so that, were the check to pass, Salvar y lanzar would go on to start the
      // game.
      dm->SelMap->setText("crossfire");
      Click(button);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text,
                QStringLiteral("«%1» tiene un salto de línea u otro carácter de control. "
                               "Escríbelo en una sola línea y sin caracteres invisibles: cada "
                               "línea de tovik.cfg es una orden de la consola.")
                    .arg(QString::fromUtf8(row.label)));
      EXPECT_EQ(messages.shown[0].style, ui::vbExclamation);
      EXPECT_EQ(messages.shown[0].title, "Carácter no válido");
      EXPECT_TRUE(row.box->hasFocus());
      EXPECT_FALSE(fs::exists(script()));
      EXPECT_TRUE(game.calls.empty());
      // Restores the box so the next row fails only in its own box.
      row.box->setText(before);
    }
  }
  // A password that is not ticked never reaches the file, line break or not.
  dm->password->click();
  dm->passwordvalue->setText("a\nb");
  messages.shown.clear();
  Click(dm->save);
  // The unticked password's text is neither checked nor written: the file equals the default one.
  EXPECT_EQ(scriptBytes(), kDefaultScript);
}

// Besides CR and LF, NUL, escape, delete and C1 control characters are refused. A semicolon is
// refused with its own message and title, since the console would run what follows it as another
// command.
TEST_F(DMTest, ControlCharactersAndSemicolonsAreRefusedNamingTheBox) {
  const QString control = QStringLiteral(
      "«%1» tiene un salto de línea u otro carácter de control. Escríbelo en una "
      "sola línea y sin caracteres invisibles: cada línea de tovik.cfg es una "
      "orden de la consola.");
  const QString semicolon = QStringLiteral(
      "«%1» tiene un punto y coma. Quítalo: la consola del juego corta la orden "
      "en el punto y coma y ejecutaría lo que sigue como otra orden.");
  struct Row {
    const char* name;
    QLineEdit* box;
    QString text;
    const char* label;
    bool isSemicolon;
  };
  const Row rows[] = {
      {"NUL in the name", dm->partyname, QStringLiteral("Mi") + QChar(0) + QStringLiteral("quit"),
       "Nombre de tu servidor", false},
      {"escape in the name", dm->partyname, QStringLiteral("a\x1b[2J"), "Nombre de tu servidor",
       false},
      {"delete in the gravity", dm->sv_gravityvalue, QStringLiteral("80\x7f"), "Gravedad", false},
      {"C1 control in the password", dm->passwordvalue, QStringLiteral("a\u0085"), "Clave", false},
      {"semicolon in the name", dm->partyname, QStringLiteral("Mi server;quit"),
       "Nombre de tu servidor", true},
      {"semicolon in the password", dm->passwordvalue, QStringLiteral("pw;quit"), "Clave", true},
      {"semicolon in the frag limit", dm->fraglimitvalue, QStringLiteral("0;x"), "Límite frags",
       true},
  };
  dm->password->click();
  dm->SelMap->setText("crossfire");
  for (const Row& row : rows) {
    for (QPushButton* button : {dm->save, dm->Command1}) {
      SCOPED_TRACE(std::string(row.name) + " " + button->text().toStdString());
      dm->passwordvalue->setText("pw");
      const QString before = row.box->text();
      row.box->setText(row.text);
      // Focus is moved to a button first, so hasFocus afterwards proves the refusal put the cursor
      // in the offending box.
      dm->save->setFocus();
      messages.shown.clear();
      Click(button);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text,
                (row.isSemicolon ? semicolon : control).arg(QString::fromUtf8(row.label)));
      EXPECT_EQ(messages.shown[0].title, row.isSemicolon ? "Punto y coma" : "Carácter no válido");
      EXPECT_EQ(messages.shown[0].style, ui::vbExclamation);
      EXPECT_TRUE(row.box->hasFocus()) << "the cursor goes to the box";
      EXPECT_FALSE(fs::exists(script()));
      EXPECT_TRUE(game.calls.empty());
      row.box->setText(before);
    }
  }
  // A tab is no reason to refuse; it is written as typed.
  Type(dm->passwordvalue, "pw");
  dm->partyname->setText(QStringLiteral("Mi\tserver"));
  messages.shown.clear();
  Click(dm->save);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Por favor, toma nota");
  // The tab is written as typed, and the password line follows the hostname line.
  EXPECT_NE(scriptBytes().find("hostname Mi\tserver\r\nsv_password pw\r\n"), std::string::npos);
}

// With no map, Salvar y lanzar still writes the file, then warns and starts nothing. The ticked
// mp_footsteps line comes before the fixed lines.
TEST_F(DMTest, SalvarYLanzarWithoutAMapWritesWarnsAndStartsNothing) {
  dm->mp_footsteps->click();
  Click(dm->Command1);
  EXPECT_EQ(scriptBytes(), "mp_footsteps 1\r\n" + kDefaultScript);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Por favor, selecciona un mapa");
  EXPECT_EQ(messages.shown[0].title, "No hay ningún mapa seleccionado");
  EXPECT_EQ(messages.shown[0].style, ui::vbExclamation);
  EXPECT_TRUE(game.calls.empty());
}

// The command line is the program, "+deathmatch 1 -console +map" and the map name without ".bsp".
// It is unquoted even though the program path has a space, and the window stays visible with no
// message.
TEST_F(DMTest, SalvarYLanzarStartsADeathmatchServer) {
  selectMap("crossfire.bsp");
  Click(dm->cmdMapSel);
  Click(dm->Command1);
  EXPECT_EQ(scriptBytes(), kDefaultScript);
  ASSERT_EQ(game.calls.size(), 1u) << "the folder is not changed";
  EXPECT_EQ(game.calls[0].kind, test::GameCall::Start);
  EXPECT_EQ(game.calls[0].text, program() + " +deathmatch 1 -console +map crossfire");
  EXPECT_NE(program().find(' '), std::string::npos);
  EXPECT_EQ(game.calls[0].style, WindowStyle::MaximizedFocus);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(dm->isVisible());
}

// While the start is pending, a second launch starts nothing but Salvar still works; its
// confirmation is the only message. finishStart then delivers the system error, shown as a second
// message that names the program.
TEST_F(DMTest, SalvarYLanzarStartsOneServerUntilTheVerdictAndReportsItLate) {
  game.holdStarts = true;
  // SelMap typed by hand keeps its ".bsp", and the line uses it as typed.
  Type(dm->SelMap, "crossfire.bsp");
  Click(dm->Command1);
  Click(dm->Command1);
  EXPECT_EQ(game.started().size(), 1u);
  Click(dm->save);
  EXPECT_EQ(messages.shown.size(), 1u) << "Salvar still answers meanwhile";
  game.finishStart(Error::FromSystem(WindowsError(193), program()));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].title, "Error al lanzar el juego");
  EXPECT_EQ(messages.shown[1].text,
            QString::fromStdString("No se pudo lanzar el juego «" + program() +
                                   "»: no es un programa que se pueda ejecutar."));
}

// A typed name with a space and an extension goes into the command line unchanged and unquoted.
TEST_F(DMTest, AHandTypedMapIsUsedAsTyped) {
  Type(dm->SelMap, "de dust.bsp");
  Click(dm->Command1);
  ASSERT_EQ(game.started().size(), 1u);
  EXPECT_EQ(game.started()[0], program() + " +deathmatch 1 -console +map de dust.bsp");
}

#ifndef _WIN32
TEST_F(DMTest, AMapNamedInLatin1ReachesTheGameAsItsBytes) {
  // The new map's name holds a byte that is not valid UTF-8; the window is reloaded below so the
  // list picks it up.
  makeFolder("Half Life/valve/maps", {"caf\xE9.bsp"});
  forms->unload(dm);  // the list is read when the window loads
  forms->show<tovik::launcher::sp>();
  dm = show<DM>();
  // TextFromBytes turns the raw file name into the list's text, while the command line must carry
  // the original byte.
  selectMap(ui::TextFromBytes("caf\xE9.bsp"));
  Click(dm->cmdMapSel);
  Click(dm->Command1);
  ASSERT_EQ(game.started().size(), 1u);
  EXPECT_EQ(game.started()[0], program() + " +deathmatch 1 -console +map caf\xE9");
}
#endif

// The path is 3 + 150 + 17 = 170 characters, under the 199 the program key is read with, so it
// arrives whole. With the key removed, the program reads as "error!".
TEST_F(DMTest, ProgramIsReadWithRoomFor199Characters) {
  const std::string longProgram = "C:\\" + std::string(150, 'p') + "\\Half Life\\hl.exe";
  setKey("GAMEDIR", "program", longProgram);
  dm->SelMap->setText("bounce");
  Click(dm->Command1);
  EXPECT_EQ(game.started(),
            std::vector<std::string>{longProgram + " +deathmatch 1 -console +map bounce"});

  writeIni("[GAMEDIR]\r\nvalve=" + valve() + "\r\n");
  Click(dm->Command1);
  ASSERT_EQ(game.started().size(), 2u);
  EXPECT_EQ(game.started()[1], "error! +deathmatch 1 -console +map bounce");
}

// The file is written before the start, so a failed start leaves it in place, while the window
// stays and one critical message appears.
TEST_F(DMTest, FailedStartShowsTheErrorAndTheWindowStays) {
  game.failStart = true;
  dm->SelMap->setText("bounce");
  Click(dm->Command1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_TRUE(forms->isLoaded<tovik::server::DM>());
  EXPECT_EQ(scriptBytes(), kDefaultScript) << "the file was written before the start";
}

// The valve key points to a folder that does not exist. Each button then gives one critical
// message holding the full file path, a blank line and the system's reason, does not create the
// folder, and keeps every setting in the window.
TEST_F(DMTest, UnwritableFileStopsBothButtonsAndNamesThePathAndReason) {
  const std::string missing = PathToUtf8(folder() / "no such folder") + "/";
  setKey("GAMEDIR", "valve", missing);
  dm->SelMap->setText("crossfire");
  dm->chase_active->click();
  for (QPushButton* button : {dm->save, dm->Command1}) {
    messages.shown.clear();
    Click(button);
    ASSERT_EQ(messages.shown.size(), 1u) << "no confirmation, no missing-map warning";
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith("No se pudo guardar el archivo de tu servidor:\n" +
                                QString::fromStdString(missing) + "tovik.cfg\n\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nno existe")) << "the system's reason follows";
    EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
    EXPECT_EQ(messages.shown[0].title, "Error al guardar tovik.cfg");
  }
  EXPECT_TRUE(game.calls.empty());
  EXPECT_FALSE(fs::exists(folder() / "no such folder"));
  EXPECT_TRUE(forms->isLoaded<tovik::server::DM>());
  EXPECT_TRUE(dm->chase_active->value());
  EXPECT_EQ(dm->SelMap->text(), "crossfire");
}

// A missing maps folder yields an empty list and no message while DM loads.
TEST_F(DMTest, MissingMapFolderGivesAnEmptyListAndNoMessage) {
  forms->unload(dm);
  setKey("GAMEDIR", "maps", PathToUtf8(folder() / "gone"));
  forms->show<tovik::launcher::sp>();
  messages.shown.clear();
  dm = show<DM>();
  EXPECT_EQ(dm->maps->count(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

// The Tovik item unloads DM and shows the main window without ending the program. Opening DM again
// from the main menu gives a fresh window at its defaults and unloads the main one.
TEST_F(DMTest, TovikLeadsBackToAFreshMainWindowAndDMStartsOverNextTime) {
  dm->sv_cheats->click();
  Type(dm->partyname, "Cambiado");
  dm->mnuFileitmTovik->trigger();
  EXPECT_FALSE(forms->isLoaded<tovik::server::DM>());
  auto* main = forms->find<launcher::sp>();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  settle();
  EXPECT_EQ(programEnds, 0);

  main->mnuConfigitmDMM->trigger();
  settle();
  dm = forms->find<DM>();
  ASSERT_NE(dm, nullptr);
  EXPECT_FALSE(dm->sv_cheats->value());
  EXPECT_EQ(dm->partyname->text(), "Mi server");
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
}

TEST_F(DMTest, CtrlHWorksFromATextBox) {
  // The window is activated so that Ctrl+H, a window-wide shortcut, is delivered while the line
  // edit has focus.
  dm->activateWindow();
  QApplication::setActiveWindow(dm);
  dm->partyname->setFocus();
  QTest::keyClick(dm->partyname, Qt::Key_H, Qt::ControlModifier);
  EXPECT_FALSE(forms->isLoaded<tovik::server::DM>());
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>());
}

TEST_F(DMTest, CloseBoxEndsTheProgramWhenNoWindowIsLeft) {
  // Here close is QWidget's own, since DM has no member of that name hiding it.
  dm->close();
  EXPECT_FALSE(forms->isLoaded<tovik::server::DM>());
  settle();
  EXPECT_EQ(programEnds, 1);
}

#ifndef _WIN32
// A Windows game reads tovik.cfg in the ANSI code page Wine gives it (1252 for Spanish): a
// character that page has no place for is refused before anything is written, naming the box.
TEST_F(DMTest, AWindowsGameGetsItsCodePageAndRefusesWhatItCannotHold) {
  // The program file starts with MZ, the signature of a Windows executable, so the script is
  // written in the game's code page.
  std::ofstream(folder() / "Half Life" / "hl.exe", std::ios::binary) << "MZ";
  // The previous LC_ALL is kept so it can be restored or unset at the end.
  const char* saved = std::getenv("LC_ALL");
  const std::string before = saved ? saved : "";
  ::setenv("LC_ALL", "es_ES.UTF-8", 1);
  dm->partyname->setText(QStringLiteral("Servidor de Pérez"));
  Click(dm->save);
  // The accented letter is written as a single code-page byte, not in UTF-8.
  EXPECT_NE(scriptBytes().find("hostname Servidor de P\xE9rez\r\n"), std::string::npos);

  fs::remove(script());
  // A name with characters that code page 1252 cannot hold is refused. The message names the box,
  // focus moves to it, and no file is written.
  dm->partyname->setText(QStringLiteral("Łódź"));
  messages.shown.clear();
  Click(dm->save);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            QStringLiteral("«Nombre de tu servidor» tiene un carácter que el juego no puede leer: "
                           "el juego lee tovik.cfg en la página de códigos 1252. Quita ese "
                           "carácter o cámbialo por otro."));
  EXPECT_EQ(messages.shown[0].title, "Carácter no válido");
  EXPECT_TRUE(dm->partyname->hasFocus());
  EXPECT_FALSE(fs::exists(script()));
  if (saved)
    ::setenv("LC_ALL", before.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}
#endif

}  // namespace
