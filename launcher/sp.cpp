#include "launcher/sp.h"

#include <QMenuBar>
#include <filesystem>

#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/game.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::launcher {

using ui::Place;

namespace {
const QString kNoMap = QStringLiteral("No hay ningún mapa seleccionado");
}

sp::sp() : ui::Form(QStringLiteral("sp"), QStringLiteral("Tovik  - Deathmatch Game")) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  buildControls();
  buildMenus();
  giveMenuShortcutsPriority();
  setFixedClientSize(529, 329);
}

void sp::buildControls() {
  QWidget* w = client();

  frm1 = Place<QGroupBox>(w, 8, 8, 153, 313, QStringLiteral("General"));
  cheats = Place<ui::CheckBox>(frm1, 8, 24, 113, 33, QStringLiteral("Activar trucos"));
  console = Place<ui::CheckBox>(frm1, 8, 56, 113, 33, QStringLiteral("Activar consola"));
  dev = Place<ui::CheckBox>(frm1, 8, 88, 129, 33, QStringLiteral("Modo desarrollo"));
  numeric = Place<ui::CheckBox>(frm1, 8, 128, 97, 25, QStringLiteral("Ping en números"));
  chkAdd = Place<ui::CheckBox>(frm1, 8, 176, 137, 25, QStringLiteral("Comandos adicionales"));
  parameters = Place<QLineEdit>(frm1, 8, 208, 121, 21);
  parameters->setToolTip(QStringLiteral("Type here your(s) additional(s) parameter(s)"));
  parameters->hide();
  Selmap = Place<QLabel>(frm1, 8, 248, 89, 25, QStringLiteral("Mapa : "));
  txtSelMap = Place<QLineEdit>(frm1, 8, 272, 121, 21);

  frm3 = Place<QGroupBox>(w, 176, 8, 137, 313, QStringLiteral("Mapas disponibles"));
  dirFichiers = Place<ui::FileList>(frm3, 16, 24, 105, 236);
  dirFichiers->setPattern(QStringLiteral("*.bsp"));
  confirmMap = Place<QPushButton>(frm3, 16, 272, 105, 25, QStringLiteral("&Selecconar mapa"));

  frm2 = Place<QGroupBox>(w, 328, 8, 193, 193, QStringLiteral("Tipo de juego"));
  optDM = Place<ui::OptionButton>(frm2, 8, 24, 97, 25, QStringLiteral("Deathmatch"));
  optTFC = Place<ui::OptionButton>(frm2, 8, 48, 177, 25, QStringLiteral("Team Fortress Classic"));
  optSP = Place<ui::OptionButton>(frm2, 8, 72, 105, 25, QStringLiteral("Single player"));
  optDM->setChecked(true);
  cmbDifficult = Place<QComboBox>(frm2, 40, 112, 121, 21);
  cmbDifficult->addItems(
      {QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")});
  cmbDifficult->setCurrentIndex(-1);
  cmbDifficult->setEnabled(false);
  chkClose =
      Place<ui::CheckBox>(frm2, 8, 152, 161, 25, QStringLiteral("Quitar Tovik después de lanzar"));

  frmCommand = Place<QGroupBox>(w, 328, 216, 193, 65, QStringLiteral("Línea de comandos"));
  txtCommand = Place<QLineEdit>(frmCommand, 8, 24, 169, 21);

  reset = Place<QPushButton>(w, 328, 296, 89, 25, QStringLiteral("&Borrrar todo"));
  launch = Place<QPushButton>(w, 432, 296, 89, 25, QStringLiteral("&Lanzar"));
  launch->setToolTip(QStringLiteral("Let's punch it!"));

  // Assistive tools announce each box by the text a sighted user reads next to it.
  Selmap->setBuddy(txtSelMap);
  parameters->setAccessibleName(chkAdd->text());
  dirFichiers->setAccessibleName(frm3->title());
  cmbDifficult->setAccessibleName(optSP->text());  // it sits under "Single player"

  connect(optDM, &ui::OptionButton::Click, this, &sp::optDM_Click);
  connect(optTFC, &ui::OptionButton::Click, this, &sp::optTFC_Click);
  connect(optSP, &ui::OptionButton::Click, this, &sp::optSP_Click);
  connect(confirmMap, &QPushButton::clicked, this, &sp::confirmMap_Click);
  for (ui::CheckBox* box : {cheats, console, dev, numeric})
    connect(box, &ui::CheckBox::Click, this, &sp::switch_Click);
  connect(chkAdd, &ui::CheckBox::Click, this, &sp::chkAdd_Click);
  connect(launch, &QPushButton::clicked, this, &sp::launch_Click);
  connect(reset, &QPushButton::clicked, this, &sp::resetToDefaults);
}

void sp::buildMenus() {
  auto item = [this](QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut, void (sp::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (handler) connect(action, &QAction::triggered, this, handler);
    return action;
  };

  mnuFichier = menuBar()->addMenu(QStringLiteral("&Archivo"));
  mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
  mnuConfigitmDMM =
      item(mnuFichier, QStringLiteral("mnuConfigitmDMM"),
           QStringLiteral("&Configurar tu servidor ..."), QKeySequence("Ctrl+D"), nullptr);
  mnuFileitmMorvane = item(mnuFichier, QStringLiteral("mnuFileitmMorvane"),
                           QStringLiteral("&Tovik avanzado"), QKeySequence("Ctrl+A"), nullptr);
  mnuFileMapcleItm = item(mnuFichier, QStringLiteral("mnuFileMapcleItm"),
                          QStringLiteral("&Editor de rotación de mapas..."), {}, nullptr);
  mnuFileitmConnect = item(mnuFichier, QStringLiteral("mnuFileitmConnect"),
                           QStringLiteral("Conectarte a un &servidor ..."), {}, nullptr);
  mnuFichieritmQuitter = item(mnuFichier, QStringLiteral("mnuFichieritmQuitter"),
                              QStringLiteral("&Quitar"), QKeySequence("Ctrl+Q"), nullptr);

  mnuEdit = menuBar()->addMenu(QStringLiteral("&Editar"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  mnuEdititmConfig = item(mnuEdit, QStringLiteral("mnuEdititmConfig"),
                          QStringLiteral("&Configuración"), QKeySequence("Ctrl+C"), nullptr);
  mnuEdititmReset = item(mnuEdit, QStringLiteral("mnuEdititmReset"),
                         QStringLiteral("&Volver a opciones por defecto"), QKeySequence("Ctrl+R"),
                         &sp::resetToDefaults);

  mnuHelp = menuBar()->addMenu(QStringLiteral("&?"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpitmAbout = item(mnuHelp, QStringLiteral("mnuHelpitmAbout"),
                         QStringLiteral("&Acerca de ..."), QKeySequence(Qt::Key_F1), nullptr);

  connect(mnuConfigitmDMM, &QAction::triggered, this, [this] { goTo(QStringLiteral("DM")); });
  connect(mnuFileitmMorvane, &QAction::triggered, this,
          [this] { goTo(QStringLiteral("frmAdvanced")); });
  connect(mnuFileMapcleItm, &QAction::triggered, this, [] {
    ui::MsgBox(QStringLiteral("El editor de rotación de mapas todavía no está terminado"),
               ui::vbInformation, QStringLiteral("Ooops"));
  });
  connect(mnuFileitmConnect, &QAction::triggered, this,
          [this] { goTo(QStringLiteral("connect")); });
  connect(mnuFichieritmQuitter, &QAction::triggered, this, [] { ui::Forms::current().end(); });
  connect(mnuEdititmConfig, &QAction::triggered, this, [this] { goTo(QStringLiteral("config")); });
  connect(mnuHelpitmAbout, &QAction::triggered, this, [this] {
    ui::Forms::current().show(QStringLiteral("frmAbout"));
    setEnabled(false);
  });
}

void sp::goTo(const QString& window) {
  ui::Forms::current().show(window);
  ui::Forms::current().unload(this);
}

void sp::load() {
  const QString tfc = ui::ReadSetting(ini::kTfc);
  if (tfc == QLatin1String("error")) {
    ui::MsgBox(QStringLiteral("Por favor, configura el Tovik"), ui::vbOKOnly,
               QStringLiteral("Error de configuración"));
    ui::Forms::current().show(QStringLiteral("config"));
    ui::Forms::current().hide(this);
  }
  optTFC->setEnabled(tfc != QLatin1String("false"));
  dirFichiers->setPath(ui::ReadSetting(ini::kMaps));
  txtSelMap->setToolTip(kNoMap);
}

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

void sp::confirmMap_Click() {
  const QString name = dirFichiers->fileName();
  txtSelMap->setText(name);
  txtSelMap->setToolTip(QStringLiteral("El mapa seleccionado es ") + name);
}

void sp::switch_Click() {
  txtCommand->setText(QString::fromStdString(SwitchPreview(choices().switches)));
}

void sp::chkAdd_Click() {
  parameters->setVisible(chkAdd->value());
}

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

void sp::launch_Click() {
  const auto line = BuildLaunchCommand(choices());
  if (!line) {
    ui::MsgBox(QStringLiteral("Por favor, selecciona un mapa"), ui::vbExclamation,
               QStringLiteral("No hay ningún mapa seleccionado"));
    return;
  }
  // hl.exe is started from the game's folder, the folder of the configured executable.
  const QString program = ui::ReadSetting(ini::kProgram);
  if (!ui::StartGameInItsFolder(ui::BytesFromText(program), *line, WindowStyle::MaximizedFocus))
    return;
  if (chkClose->value()) ui::Forms::current().unload(this);
}

void sp::resetToDefaults() {
  if (ui::MsgBox(QStringLiteral("Estás seguro?"), ui::vbOKCancel,
                 QStringLiteral("Volver a las opciones por defecto")) != ui::vbOK)
    return;
  parameters->setText(QString());
  for (ui::CheckBox* box : {console, cheats, dev, numeric, chkAdd}) box->setValue(false);
  txtSelMap->setText(QString());
  chkClose->setValue(false);
  txtCommand->setText(QString());
  optDM->setValue(true);
  cmbDifficult->setEnabled(false);
  txtSelMap->setToolTip(kNoMap);
}

}  // namespace tovik::launcher
