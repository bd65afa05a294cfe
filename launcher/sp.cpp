// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/sp.h"

#include <QMenuBar>
#include <filesystem>

#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/game.h"
#include "ui/menus.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::launcher {

using ui::Place;

namespace {
// Shared by load() and resetToDefaults() as the tooltip of a map box that holds nothing.
const QString kNoMap = QStringLiteral("No hay ningún mapa seleccionado");
}

sp::sp() : ui::Form(QStringLiteral("Tovik  - Deathmatch Game")) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  buildControls();
  buildMenus();
  giveMenuShortcutsPriority();
  // 529×329 leaves 8 pixels past the farthest controls: launch ends at 432 + 89 = 521 across, and
  // the lowest controls at 296 + 25 = 321 down.
  setFixedClientSize(529, 329);
}

void sp::buildControls() {
  QWidget* w = client();

  frm1 = Place<QGroupBox>(w, "frm1", 8, 8, 153, 313, QStringLiteral("General"));
  cheats = Place<ui::CheckBox>(frm1, "cheats", 8, 24, 113, 33, QStringLiteral("Activar trucos"));
  console = Place<ui::CheckBox>(frm1, "console", 8, 56, 113, 33, QStringLiteral("Activar consola"));
  dev = Place<ui::CheckBox>(frm1, "dev", 8, 88, 129, 33, QStringLiteral("Modo desarrollo"));
  numeric = Place<ui::CheckBox>(frm1, "numeric", 8, 128, 97, 25, QStringLiteral("Ping en números"));
  chkAdd =
      Place<ui::CheckBox>(frm1, "chkAdd", 8, 176, 137, 25, QStringLiteral("Comandos adicionales"));
  // Hidden until chkAdd is ticked; choices() reads its text whether it is shown or not.
  parameters = Place<QLineEdit>(frm1, "parameters", 8, 208, 121, 21);
  parameters->setToolTip(QStringLiteral("Type here your(s) additional(s) parameter(s)"));
  parameters->hide();
  Selmap = Place<QLabel>(frm1, "Selmap", 8, 248, 89, 25, QStringLiteral("Mapa : "));
  txtSelMap = Place<QLineEdit>(frm1, "txtSelMap", 8, 272, 121, 21);

  frm3 = Place<QGroupBox>(w, "frm3", 176, 8, 137, 313, QStringLiteral("Mapas disponibles"));
  // Lists only the .bsp files of the folder that load() and the game type buttons set.
  dirFichiers = Place<ui::FileList>(frm3, "dirFichiers", 16, 24, 105, 236);
  dirFichiers->setPattern(QStringLiteral("*.bsp"));
  confirmMap =
      Place<QPushButton>(frm3, "confirmMap", 16, 272, 105, 25, QStringLiteral("&Selecconar mapa"));

  frm2 = Place<QGroupBox>(w, "frm2", 328, 8, 193, 193, QStringLiteral("Tipo de juego"));
  optDM = Place<ui::OptionButton>(frm2, "optDM", 8, 24, 97, 25, QStringLiteral("Deathmatch"));
  optTFC = Place<ui::OptionButton>(frm2, "optTFC", 8, 48, 177, 25,
                                   QStringLiteral("Team Fortress Classic"));
  optSP = Place<ui::OptionButton>(frm2, "optSP", 8, 72, 105, 25, QStringLiteral("Single player"));
  // Deathmatch is the starting type. The difficulty list starts with no item chosen, so its
  // current text is "" until the player picks one; it stays disabled until Single player is
  // clicked.
  optDM->setChecked(true);
  cmbDifficult = Place<QComboBox>(frm2, "cmbDifficult", 40, 112, 121, 21);
  cmbDifficult->addItems(
      {QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")});
  cmbDifficult->setCurrentIndex(-1);
  cmbDifficult->setEnabled(false);
  chkClose = Place<ui::CheckBox>(frm2, "chkClose", 8, 152, 161, 25,
                                 QStringLiteral("Quitar Tovik después de lanzar"));

  frmCommand =
      Place<QGroupBox>(w, "frmCommand", 328, 216, 193, 65, QStringLiteral("Línea de comandos"));
  txtCommand = Place<QLineEdit>(frmCommand, "txtCommand", 8, 24, 169, 21);

  reset = Place<QPushButton>(w, "reset", 328, 296, 89, 25, QStringLiteral("&Borrrar todo"));
  launch = Place<QPushButton>(w, "launch", 432, 296, 89, 25, QStringLiteral("&Lanzar"));
  launch->setToolTip(QStringLiteral("Let's punch it!"));

  // Assistive tools announce each box by the text a sighted user reads next to it.
  Selmap->setBuddy(txtSelMap);
  // Each accessible name is copied from the visible text once, here, so a caption changed later is
  // not followed.
  parameters->setAccessibleName(chkAdd->text());
  dirFichiers->setAccessibleName(frm3->title());
  cmbDifficult->setAccessibleName(optSP->text());  // it sits under "Single player"

  connect(optDM, &ui::OptionButton::Click, this, &sp::optDM_Click);
  connect(optTFC, &ui::OptionButton::Click, this, &sp::optTFC_Click);
  connect(optSP, &ui::OptionButton::Click, this, &sp::optSP_Click);
  connect(confirmMap, &QPushButton::clicked, this, &sp::confirmMap_Click);
  // The four switches share one slot that rebuilds the command preview; chkAdd is not among them,
  // as it only shows or hides the parameters box.
  for (ui::CheckBox* box : {cheats, console, dev, numeric})
    connect(box, &ui::CheckBox::Click, this, &sp::switch_Click);
  connect(chkAdd, &ui::CheckBox::Click, this, &sp::chkAdd_Click);
  connect(launch, &QPushButton::clicked, this, &sp::launch_Click);
  connect(reset, &QPushButton::clicked, this, &sp::resetToDefaults);
}

void sp::buildMenus() {
  using ui::AddMenuItem;
  mnuFichier = ui::AddMenu(this, "mnuFichier", QStringLiteral("&Archivo"));
  mnuConfigitmDMM =
      AddMenuItem(mnuFichier, "mnuConfigitmDMM", QStringLiteral("&Configurar tu servidor ..."),
                  QKeySequence("Ctrl+D"));
  mnuFileitmMorvane = AddMenuItem(mnuFichier, "mnuFileitmMorvane",
                                  QStringLiteral("&Tovik avanzado"), QKeySequence("Ctrl+A"));
  mnuFileMapcleItm = AddMenuItem(mnuFichier, "mnuFileMapcleItm",
                                 QStringLiteral("&Editor de rotación de mapas..."));
  mnuFileitmConnect =
      AddMenuItem(mnuFichier, "mnuFileitmConnect", QStringLiteral("Conectarte a un &servidor ..."));
  mnuFichieritmQuitter = AddMenuItem(mnuFichier, "mnuFichieritmQuitter", QStringLiteral("&Quitar"),
                                     QKeySequence("Ctrl+Q"));

  mnuEdit = ui::AddMenu(this, "mnuEdit", QStringLiteral("&Editar"));
  mnuEdititmConfig = AddMenuItem(mnuEdit, "mnuEdititmConfig", QStringLiteral("&Configuración"),
                                 QKeySequence("Ctrl+C"));
  mnuEdititmReset =
      AddMenuItem(mnuEdit, "mnuEdititmReset", QStringLiteral("&Volver a opciones por defecto"),
                  QKeySequence("Ctrl+R"));

  mnuHelp = ui::AddMenu(this, "mnuHelp", QStringLiteral("&?"));
  mnuHelpitmAbout = AddMenuItem(mnuHelp, "mnuHelpitmAbout", QStringLiteral("&Acerca de ..."),
                                QKeySequence(Qt::Key_F1));

  connect(mnuConfigitmDMM, &QAction::triggered, this,
          [this] { ui::Forms::current().moveTo(ui::windows::kDM, this); });
  connect(mnuFileitmMorvane, &QAction::triggered, this,
          [this] { ui::Forms::current().moveTo(ui::windows::kFrmAdvanced, this); });
  connect(mnuFileMapcleItm, &QAction::triggered, this, [] {
    ui::MsgBox(QStringLiteral("El editor de rotación de mapas todavía no está terminado"),
               ui::vbInformation, QStringLiteral("Ooops"));
  });
  connect(mnuFileitmConnect, &QAction::triggered, this,
          [this] { ui::Forms::current().moveTo(ui::windows::kConnect, this); });
  connect(mnuFichieritmQuitter, &QAction::triggered, this, [] { ui::Forms::current().end(); });
  connect(mnuEdititmConfig, &QAction::triggered, this,
          [this] { ui::Forms::current().moveTo(ui::windows::kConfig, this); });
  connect(mnuEdititmReset, &QAction::triggered, this, &sp::resetToDefaults);
  // About is shown over this window, which is disabled rather than left, unlike the items that
  // move to another window.
  connect(mnuHelpitmAbout, &QAction::triggered, this, [this] {
    ui::Forms::current().show(ui::windows::kFrmAbout);
    setEnabled(false);
  });
}

// A tfc setting of "error" is taken as unconfigured: the configuration window is shown and this
// one hidden, and the controls below are still filled.
void sp::load() {
  const QString tfc = ui::ReadSetting(ini::kTfc);
  if (tfc == QLatin1String("error")) {
    ui::MsgBox(QStringLiteral("Por favor, configura el Tovik"), ui::vbOKOnly,
               QStringLiteral("Error de configuración"));
    ui::Forms::current().show(ui::windows::kConfig);
    ui::Forms::current().hide(this);
  }
  // Any value but "false" leaves the TFC option enabled, "error" included; this differs from
  // TfcInstalled, which needs exactly "true".
  optTFC->setEnabled(tfc != QLatin1String("false"));
  dirFichiers->setPath(ui::ReadSetting(ini::kMaps));
  txtSelMap->setToolTip(kNoMap);
}

// Each game type button sets the title, the difficulty list's state and the folder listed:
// Half-Life's map folder for Deathmatch and Single player, and the TFC map folder for TFC.
// txtSelMap is kept, so a map picked under one type stays under another.
void sp::optDM_Click() {
  setWindowTitle(QStringLiteral("Tovik - Modo Deathmatch"));
  cmbDifficult->setEnabled(false);
  dirFichiers->setPath(ui::ReadSetting(ini::kMaps));
  txtSelMap->setToolTip(QStringLiteral("No hay ningún mapa seleccionado (estás en modo DM )"));
}

void sp::optTFC_Click() {
  setWindowTitle(QStringLiteral("Tovik - Modo Team Fortress Classic "));
  dirFichiers->setPath(ui::ReadSetting(ini::kTfcmaps));
  txtSelMap->setToolTip(QStringLiteral("No hay ningún mapa seleccionado (estás en modo TFC)"));
  cmbDifficult->setEnabled(false);
}

void sp::optSP_Click() {
  cmbDifficult->setEnabled(true);
  setWindowTitle(QStringLiteral("Tovik - Modo Single Player"));
  dirFichiers->setPath(ui::ReadSetting(ini::kMaps));
  txtSelMap->setToolTip(QStringLiteral("No hay ningún mapa seleccionado (estás en modo SP)"));
}

// Copies the list's current file name into the map box; nothing checks it against the game type.
void sp::confirmMap_Click() {
  const QString name = dirFichiers->fileName();
  txtSelMap->setText(name);
  txtSelMap->setToolTip(QStringLiteral("El mapa seleccionado es ") + name);
}

// The preview shows only what the four switches give; the map, game type and parameters are left
// out of it.
void sp::switch_Click() {
  txtCommand->setText(QString::fromStdString(SwitchPreview(choices().switches)));
}

void sp::chkAdd_Click() {
  parameters->setVisible(chkAdd->value());
}

// TFC is tested before Single player, and Deathmatch is what remains. Difficulty and parameters
// are read even when disabled or hidden, as "" or their last text.
LaunchChoices sp::choices() const {
  LaunchChoices c;
  c.type = optTFC->value()  ? GameType::TeamFortress
           : optSP->value() ? GameType::SinglePlayer
                            : GameType::Deathmatch;
  c.map = ui::BytesFromText(txtSelMap->text());
  c.difficulty = cmbDifficult->currentText().toStdString();
  c.parameters = parameters->text().toStdString();
  c.switches = {cheats->value(), console->value(), dev->value(), numeric->value()};
  return c;
}

// An empty result from BuildLaunchCommand is reported as no map chosen, and nothing starts.
void sp::launch_Click() {
  const auto line = BuildLaunchCommand(choices());
  if (!line) {
    ui::MsgBox(QStringLiteral("Por favor, selecciona un mapa"), ui::vbExclamation,
               QStringLiteral("No hay ningún mapa seleccionado"));
    return;
  }
  // hl.exe is started from the game's folder, the folder of the configured executable.
  const QString program = ui::ReadSetting(ini::kProgram);
  // "Quitar Tovik después de lanzar": the window goes once the game is on its way, so that a
  // failure, however late, is still shown.
  ui::StartGameInItsFolder(this, ui::BytesFromText(program), *line, WindowStyle::MaximizedFocus,
                           [this] {
                             // chkClose is read when the callback runs, after the game has
                             // started, not when Lanzar is clicked, so changing the box in between
                             // counts.
                             if (chkClose->value()) ui::Forms::current().unload(this);
                           });
}

// Only OK goes on. The controls' values are reset, but the window title and the folder listed are
// not set here.
void sp::resetToDefaults() {
  if (ui::MsgBox(QStringLiteral("Estás seguro?"), ui::vbOKCancel,
                 QStringLiteral("Volver a las opciones por defecto")) != ui::vbOK)
    return;
  parameters->setText(QString());
  for (ui::CheckBox* box : {console, cheats, dev, numeric, chkAdd}) box->setValue(false);
  txtSelMap->setText(QString());
  chkClose->setValue(false);
  txtCommand->setText(QString());
  // Deathmatch is selected and the difficulty list disabled directly, the same state optDM_Click
  // leaves it in.
  optDM->setValue(true);
  cmbDifficult->setEnabled(false);
  txtSelMap->setToolTip(kNoMap);
}

}  // namespace tovik::launcher
