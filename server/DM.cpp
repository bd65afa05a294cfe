// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/DM.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/server/script_encoding.h"
#include "core/server/server_commands.h"
#include "ui/failure_text.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/game.h"
#include "ui/menus.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::server {

using ui::Place;

namespace {

// Base title of the map group. cmdMapSel_Click rebuilds the title from this constant plus the
// chosen file, so it never reads the current title back.
const QString kFrame1 = QStringLiteral("Selección del primer mapa");

// A file name in a caption: "&" would otherwise mark an access key.
QString Literal(QString text) {
  // Each "&" is doubled: "a&b.bsp" becomes "a&&b.bsp" and shows as "a&b.bsp" instead of "ab.bsp"
  // with b underlined.
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

DM::DM() : ui::Form(QStringLiteral("Configurar tu servidor Half-Life")) {
  // CustomizeWindowHint shows only the listed hints, so the window has a title, a system menu and
  // a close button but no minimise or maximise buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  buildControls();
  buildMenus();
  // 568 holds every control: the param group ends at 420 + 104 = 524 and the button row at 535 +
  // 25 = 560, with an 8-unit margin below.
  setFixedClientSize(439, 568);
  fitCaptions();
}

void DM::buildControls() {
  QWidget* w = client();

  // Two columns of check boxes: the left one at x 10, 150 wide, and the right one at x 168, with
  // rows 25 apart starting at y 22.
  opt = Place<QGroupBox>(w, "opt", 8, 8, 423, 206, QStringLiteral("Opciones"));
  sv_cheats =
      ui::PlaceCheckBox(opt, "sv_cheats", 10, 22, 150, QStringLiteral("Permitir trucos"),
                        QStringLiteral("Si activas esta casilla el juego no será divertido"));
  dl = ui::PlaceCheckBox(
      opt, "dl", 10, 47, 150, QStringLiteral("Permitir downloading"),
      QStringLiteral("Los clientes pueden bajar mapas, skins, models, sounds, decals, etc "
                     "..."));
  mp_flashlight =
      ui::PlaceCheckBox(opt, "mp_flashlight", 10, 72, 150, QStringLiteral("Activar linterna"),
                        QStringLiteral("Por si quieres encenderla ;D"));
  ul = ui::PlaceCheckBox(
      opt, "ul", 10, 97, 150, QStringLiteral("Permitir uploading"),
      QStringLiteral("Los clientes pueden subir a tu servidor mapas, skins, models, "
                     "sounds, decals, etc ..."));
  mp_autocrosshair = ui::PlaceCheckBox(
      opt, "mp_autocrosshair", 10, 122, 150, QStringLiteral("Desactivar autoapuntar"),
      QStringLiteral("Siempre usa esta opción, para que sea más divertido"));
  mp_forcerespawn =
      ui::PlaceCheckBox(opt, "mp_forcerespawn", 10, 147, 150, QStringLiteral("Forzar respawn"),
                        QStringLiteral("Si está activado el jugador revivirá sin pulsar nada"));
  chase_active =
      ui::PlaceCheckBox(opt, "chase_active", 10, 172, 150, QStringLiteral("Vista de seguimiento"),
                        QStringLiteral("Permite seguir a alguien sin estar jugando"));

  maxplayers =
      Place<QLabel>(opt, "maxplayers", 168, 22, 120, 21, QStringLiteral("Max. jugadores : "));
  maxplayersvalue = ui::PlaceTextBox(opt, "maxplayersvalue", 290, 22, 40, QStringLiteral("32"), 3);
  Label1 =
      Place<QLabel>(opt, "Label1", 168, 47, 120, 21, QStringLiteral("Nombre de tu servidor : "));
  partyname = ui::PlaceTextBox(opt, "partyname", 290, 47, 123, QStringLiteral("Mi server"), 0);
  mp_friendlyfire = ui::PlaceCheckBox(
      opt, "mp_friendlyfire", 168, 72, 245, QStringLiteral("Recibir fuego de compañeros"),
      QStringLiteral("Los jugadores que estén en el mismo equipo no se podrán dañar"));
  falldamage = ui::PlaceCheckBox(opt, "falldamage", 168, 97, 245,
                                 QStringLiteral("Deshabilitar daño por caidas"),
                                 QStringLiteral("Caidas grandes ;D"));
  mp_footsteps =
      ui::PlaceCheckBox(opt, "mp_footsteps", 168, 122, 245, QStringLiteral("Oir pisadas"),
                        QStringLiteral("Se oyen si cores, no si andas o vas agachado"));
  mp_weaponstay = ui::PlaceCheckBox(
      opt, "mp_weaponstay", 168, 147, 245, QStringLiteral("Armas despues de respawn"),
      QStringLiteral("Si sigues con las mismas armas después de morir"));
  cl_download_ingame =
      ui::PlaceCheckBox(opt, "cl_download_ingame", 168, 172, 245,
                        QStringLiteral("Deshabilitar downloading mientras juegas"),
                        QStringLiteral("Si quieres bajarte los decals de los otros jugadores"));

  // The title comes from kFrame1 so that cmdMapSel_Click can append the chosen map to the same
  // text.
  Frame1 = Place<QGroupBox>(w, "Frame1", 8, 222, 423, 190, kFrame1);
  maps = Place<ui::FileList>(Frame1, "maps", 10, 22, 160, 158);
  // The accessible name is a copy of the title at build time. Later title changes made by
  // cmdMapSel_Click do not reach it.
  maps->setAccessibleName(Frame1->title());
  // Only .bsp files are listed. cmdMapSel_Click relies on this when it cuts four characters off
  // the name.
  maps->setPattern(QStringLiteral("*.bsp"));
  Label2 = ui::PlaceText(Frame1, "Label2", 186, 22, 227, 56,
                         QStringLiteral("Selecciona el primer mapa que quieres jugar. Después "
                                        "ejecuta \"tovik.cfg\" en la consola."));
  cmdMapSel =
      Place<QPushButton>(Frame1, "cmdMapSel", 186, 100, 100, 25, QStringLiteral("Seleccionar"));
  // Starts empty. Command1_Click refuses to launch until a map has been selected into it.
  SelMap = ui::PlaceTextBox(Frame1, "SelMap", 186, 138, 160, QString(), 0);

  param = Place<QGroupBox>(w, "param", 8, 420, 423, 104, QStringLiteral("Parámetros adicionales"));
  sv_gravity = Place<QLabel>(param, "sv_gravity", 10, 22, 110, 21, QStringLiteral("Gravedad : "));
  sv_gravityvalue = ui::PlaceTextBox(param, "sv_gravityvalue", 122, 22, 60, QStringLiteral("800"),
                                     4, QStringLiteral("Set the gravity (default : 800)"));
  sv_maxspectators = Place<QLabel>(param, "sv_maxspectators", 218, 22, 110, 21,
                                   QStringLiteral("Max espectadores : "));
  maxspectatorsvalue =
      ui::PlaceTextBox(param, "maxspectatorsvalue", 330, 22, 60, QStringLiteral("0"), 4,
                       QStringLiteral("Set maximum number of spectators"));
  fraglimit = Place<QLabel>(param, "fraglimit", 10, 48, 110, 21, QStringLiteral("Límite frags: "));
  fraglimitvalue =
      ui::PlaceTextBox(param, "fraglimitvalue", 122, 48, 60, QStringLiteral("0"), 4,
                       QStringLiteral("Set the frag limit. Type \"0\" for no frag limit"));
  timelimit =
      Place<QLabel>(param, "timelimit", 218, 48, 110, 21, QStringLiteral("Límite de tiempo :"));
  timelimitvalue =
      ui::PlaceTextBox(param, "timelimitvalue", 330, 48, 60, QStringLiteral("0"), 4,
                       QStringLiteral("Set the time limit. Type \"0\" for no time limit"));
  maxping = Place<QLabel>(param, "maxping", 10, 74, 110, 21, QStringLiteral("Max. ping : "));
  maxpingvalue = ui::PlaceTextBox(param, "maxpingvalue", 122, 74, 60, QStringLiteral("500"), 4);
  // A check box rather than a label. Ticking it enables the password box through password_Click.
  password = Place<ui::CheckBox>(param, "password", 218, 74, 110, 21, QStringLiteral("Clave :"));
  passwordvalue = ui::PlaceTextBox(param, "passwordvalue", 330, 74, 80, QString(), 8);
  // Typed characters are masked. The box starts disabled until the check box is ticked.
  passwordvalue->setEchoMode(QLineEdit::Password);
  passwordvalue->setEnabled(false);

  cmdHelp = Place<QPushButton>(w, "cmdHelp", 8, 535, 89, 25, QStringLiteral("Ayuda"));
  save = Place<QPushButton>(w, "save", 238, 535, 89, 25, QStringLiteral("Salvar"));
  save->setToolTip(QStringLiteral("Save to \"tovik.cfg\""));
  Command1 = Place<QPushButton>(w, "Command1", 335, 535, 96, 25, QStringLiteral("Salvar y lanzar"));
  Command1->setToolTip(QStringLiteral("Save to \"tovik.cfg\" and launch Half-Life"));

  // Screen readers name each box after its label.
  for (auto [label, box] : {std::pair{maxplayers, maxplayersvalue},
                            {Label1, partyname},
                            {sv_gravity, sv_gravityvalue},
                            {sv_maxspectators, maxspectatorsvalue},
                            {fraglimit, fraglimitvalue},
                            {timelimit, timelimitvalue},
                            {maxping, maxpingvalue}})
    label->setBuddy(box);
  // These two boxes have no label to act as buddy (the password's caption is a check box, and
  // SelMap has none), so they are named directly.
  passwordvalue->setAccessibleName(QStringLiteral("Clave"));
  SelMap->setAccessibleName(QStringLiteral("Mapa"));

  // The check box's own Click signal drives the password box. The buttons use
  // QPushButton::clicked.
  connect(password, &ui::CheckBox::Click, this, &DM::password_Click);
  connect(cmdMapSel, &QPushButton::clicked, this, &DM::cmdMapSel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &DM::cmdHelp_Click);
  connect(save, &QPushButton::clicked, this, &DM::save_Click);
  connect(Command1, &QPushButton::clicked, this, &DM::Command1_Click);
}

void DM::buildMenus() {
  // AddBackMenu returns the menu and its single action as a pair, unpacked into the two members.
  // Ctrl+H is that action's shortcut.
  std::tie(mnuFile, mnuFileitmTovik) =
      ui::AddBackMenu(this, QStringLiteral("&Tovik"), QKeySequence(QStringLiteral("Ctrl+H")));
}

void DM::load() {
  // The map list follows the maps folder stored in the settings each time the form loads.
  maps->setPath(ui::ReadSetting(ini::kMaps));
  // Gives the password box the disabled look that matches the setEnabled(false) done in
  // buildControls.
  ui::SetTextBoxLook(passwordvalue, false, ui::DisabledGrey::Darker);
}

// Copies each check box state and each text value into ServerOptions. maxpingvalue is not part of
// it: validate passes that text to CheckServerOptions separately.
ServerOptions DM::options() const {
  ServerOptions o;
  o.dl = dl->value();
  o.ul = ul->value();
  o.falldamage = falldamage->value();
  o.mp_autocrosshair = mp_autocrosshair->value();
  o.mp_flashlight = mp_flashlight->value();
  o.sv_cheats = sv_cheats->value();
  o.mp_forcerespawn = mp_forcerespawn->value();
  o.mp_footsteps = mp_footsteps->value();
  o.mp_weaponstay = mp_weaponstay->value();
  o.mp_friendlyfire = mp_friendlyfire->value();
  o.chase_active = chase_active->value();
  o.cl_download_ingame = cl_download_ingame->value();
  o.password = password->value();
  // Text goes in as UTF-8 bytes through toStdString. validate checks those values against the code
  // page the game reads the script in.
  o.fraglimitvalue = fraglimitvalue->text().toStdString();
  o.maxplayersvalue = maxplayersvalue->text().toStdString();
  o.sv_gravityvalue = sv_gravityvalue->text().toStdString();
  o.maxspectatorsvalue = maxspectatorsvalue->text().toStdString();
  o.partyname = partyname->text().toStdString();
  o.passwordvalue = passwordvalue->text().toStdString();
  return o;
}

void DM::password_Click() {
  // Enables or disables the password box together with its look, following the check box's current
  // value.
  ui::SetTextBoxLook(passwordvalue, password->value(), ui::DisabledGrey::Darker);
}

void DM::cmdMapSel_Click() {
  // Empty when nothing is selected in the list.
  const QString name = maps->fileName();
  // The title changes even with no selection. An empty name gives "Selección del primer mapa ()".
  Frame1->setTitle(kFrame1 + QStringLiteral(" (") + Literal(name) + QStringLiteral(")"));
  // With nothing selected there is no map name to cut: the map box keeps what it holds.
  if (name.isEmpty()) return;
  // Drops the four-character extension: "crossfire.bsp" (13 characters) becomes "crossfire" (9).
  // std::max keeps the count at 0 for names shorter than four characters, which leaves the box
  // empty.
  SelMap->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
}

void DM::cmdHelp_Click() {
  // The message names the folder stored under kValve as the place tovik.cfg is created.
  ui::MsgBox(QStringLiteral("El Configurador de tu servidor Half-Life te permite cambiar las "
                            "opciones de tu servidor. Cuando pulsas save, el archivo tovik.cfg se "
                            "crea en ") +
                 ui::ReadSetting(ini::kValve) +
                 QStringLiteral(". Para usarlo, lanza un servidor, luego escribe exec tovik.cfg "
                                "en la consola."),
             ui::vbInformation, QStringLiteral("Ayuda"));
}

bool DM::validate(ServerButton button) {
  // The code page the game reads tovik.cfg in: a value it cannot hold is refused too.
  const unsigned page = GameScriptCodePage(ui::BytesFromText(ui::ReadSetting(ini::kServerProgram)));
  // CheckServerOptions returns no value when everything passes. Otherwise it returns the first
  // refusal, with its message and, optionally, the box at fault.
  const auto refusal =
      CheckServerOptions(options(), maxpingvalue->text().toStdString(), button, page);
  if (!refusal) return true;
  ui::MsgBox(refusal->message);
  // When a box is named, it gets the focus with its text selected, so the user can type over the
  // bad value at once.
  if (refusal->box) {
    QLineEdit* box = this->box(*refusal->box);
    box->setFocus();
    // selectAll covers the whole text, so the first keystroke replaces it.
    box->selectAll();
  }
  return false;
}

// Maps a ServerBox back to its text box. The passwordvalue case breaks to the shared return, so
// every enum value and any value outside the enum yields a box.
QLineEdit* DM::box(ServerBox which) const {
  switch (which) {
    case ServerBox::fraglimitvalue:
      return fraglimitvalue;
    case ServerBox::maxplayersvalue:
      return maxplayersvalue;
    case ServerBox::sv_gravityvalue:
      return sv_gravityvalue;
    case ServerBox::maxspectatorsvalue:
      return maxspectatorsvalue;
    case ServerBox::partyname:
      return partyname;
    case ServerBox::passwordvalue:
      break;
  }
  return passwordvalue;
}

bool DM::writeScript() {
  // The script is written from the same options() that validate just checked.
  const Result<std::string> result = WriteServerScript(options());
  if (result) return true;
  // On failure the message shows the error's subject (converted from UTF-8) and its reason, then
  // reports false to the caller.
  ui::MsgBox(
      QStringLiteral("No se pudo guardar el archivo de tu servidor:\n%1\n\n%2")
          .arg(QString::fromStdString(result.error().subject), ui::FailureReason(result.error())),
      ui::vbCritical, QStringLiteral("Error al guardar tovik.cfg"));
  return false;
}

void DM::save_Click() {
  // Short-circuit order: the script is written only after validation passes, and each failing step
  // has already shown its own message.
  if (!validate(ServerButton::Save) || !writeScript()) return;
  // The confirmation names the folder stored under kSavedValve, which differs from the kValve
  // setting that the help text shows.
  ui::MsgBox(QStringLiteral("Tu archivo tovik.cfg ha sido salvado en ") +
                 ui::ReadSetting(ini::kSavedValve),
             ui::vbInformation, QStringLiteral("Por favor, toma nota"));
}

void DM::Command1_Click() {
  // The script is saved before the map check, so pressing this with no map still writes tovik.cfg
  // and then stops at the message.
  if (!validate(ServerButton::SaveAndLaunch) || !writeScript()) return;
  if (SelMap->text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Por favor, selecciona un mapa"), ui::vbExclamation,
               QStringLiteral("No hay ningún mapa seleccionado"));
    return;
  }
  const QString program = ui::ReadSetting(ini::kServerProgram);
  // The path's raw bytes are used both to start the program and to build its command line.
  const std::string path = ui::BytesFromText(program);
  // The map name goes into DeathmatchCommand as bytes, and the game starts maximised with the
  // focus.
  ui::StartGame(this, path, DeathmatchCommand(path, ui::BytesFromText(SelMap->text())),
                WindowStyle::MaximizedFocus);
}

}  // namespace tovik::server
