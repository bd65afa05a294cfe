// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/paths_form.h"

#include <QDir>
#include <QFileInfo>

#include "core/setup/follow_game.h"
#include "setup/firstuse.h"
#include "setup/found_game.h"
#include "setup/pickers.h"
#include "setup/pictures.h"
#include "setup/settings_writer.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/msgbox.h"
#include "ui/services.h"
#include "ui/settings_access.h"

namespace tovik::setup {

using ui::Place;
using ui::PlaceButton;

// -- the shared boxes ---------------------------------------------------------------------------

PathsForm::PathsForm(const QString& caption, const Captions& captions, int left)
    : DialogForm(caption, false) {
  // Each group box is placed at `left` and its boxes are placed relative to it: the wizard passes
  // 160, which leaves room for its picture at 8..145, and the configuration window passes 8.
  QWidget* w = client();
  frmHLC = Place<QGroupBox>(w, "frmHLC", left, 8, 352, 116, captions.frmHLC);
  Label1 = Place<QLabel>(frmHLC, "Label1", 8, 20, 272, 17, captions.Label1);
  program = Place<QLineEdit>(frmHLC, "program", 8, 38, 272, 21);
  Command2 = PlaceButton(frmHLC, "Command2", 288, 37, 56, 23, QStringLiteral("Buscar"));
  lblMaps = Place<QLabel>(frmHLC, "lblMaps", 8, 66, 272, 17, captions.lblMaps);
  txtMaps = Place<QLineEdit>(frmHLC, "txtMaps", 8, 84, 272, 21);
  cmdMaps = PlaceButton(frmHLC, "cmdMaps", 288, 83, 56, 23, QStringLiteral("Buscar"));
  // The tick sits outside both groups, 8 to the right of where they start.
  chkTFC = Place<ui::CheckBox>(w, "chkTFC", left + 8, 130, 336, 21, captions.chkTFC);
  frmTFC =
      Place<QGroupBox>(w, "frmTFC", left, 156, 352, 70, QStringLiteral("Team Fortress Classic "));
  tfcCaption = Place<QLabel>(frmTFC, "tfcCaption", 8, 20, 272, 17,
                             QStringLiteral("Directorio de mapas TFC : "));
  TFCmaps = Place<QLineEdit>(frmTFC, "TFCmaps", 8, 38, 272, 21);
  cmdTFCMaps = PlaceButton(frmTFC, "cmdTFCMaps", 288, 37, 56, 23, QStringLiteral("Buscar"));
  // Each caption's shortcut moves the focus into the box beside it.
  Label1->setBuddy(program);
  lblMaps->setBuddy(txtMaps);
  tfcCaption->setBuddy(TFCmaps);
  // Only the title is set here; the filter is set again each time the dialog opens.
  commonHLEXE.title = captions.dialogTitle;

  connect(chkTFC, &ui::CheckBox::Click, this, &PathsForm::chkTFC_Click);
  connect(Command2, &QPushButton::clicked, this, &PathsForm::Command2_Click);
}

QLineEdit* PathsForm::box(PathsBox which) const {
  // Any value other than Maps gives the TFC box.
  return which == PathsBox::Maps ? txtMaps : TFCmaps;
}

// The boxes' text is turned back into the bytes it stands for, so a name in another encoding
// compares as itself.
PathsEntry PathsForm::entry() const {
  PathsEntry e;
  e.tfc = chkTFC->value();
  e.program = ui::BytesFromText(program->text());
  e.maps = ui::BytesFromText(txtMaps->text());
  e.tfcmaps = ui::BytesFromText(TFCmaps->text());
  return e;
}

void PathsForm::load() {
  const QString tfc = ui::ReadSetting(ini::kTfc);
  program->setText(ui::ReadSetting(ini::kProgram));
  txtMaps->setText(ui::ReadSetting(ini::kMaps));
  TFCmaps->setText(ui::ReadSetting(ini::kTfcmaps));
  // The TFC box starts greyed and takes its normal look only when the stored TFC setting shows an
  // installation.
  ui::SetTextBoxLook(TFCmaps, false);
  if (TfcInstalled(tfc.toStdString())) {
    chkTFC->setValue(true);
    ui::SetTextBoxLook(TFCmaps, true);
  }
  // Without a usable game the boxes show the game found in the known places, once the look
  // (on a thread of its own) is done. Nothing is written before the player goes on.
  loadedProgram_ = ui::BytesFromText(program->text());
  // This is cleared, so a folder found for an earlier loading does not steer the pickers while the
  // new look runs.
  foundFolder_.clear();
  // `loaded` is taken now, before the look starts. For example, if the player types a map folder
  // before the answer comes, only the program box is replaced.
  LookForGame(this, loadedProgram_,
              [this, loaded = entry()](const FoundGame& game) { gameFound(game, loaded); });
}

void PathsForm::gameFound(const FoundGame& game, const PathsEntry& loaded) {
  // The found folder is kept even when every box has been changed, so the pickers and the file
  // dialog still start there.
  foundFolder_ = ui::TextFromBytes(game.folder);
  // A box the player has changed meanwhile keeps what the player put there.
  const PathsEntry now = entry();
  if (now.program == loaded.program) program->setText(ui::TextFromBytes(game.program));
  if (now.maps == loaded.maps) txtMaps->setText(ui::TextFromBytes(game.maps));
  // TFC maps are filled in only when the game found has them and the player has touched neither
  // the TFC box nor the tick; the tick is then set as well.
  if (!game.tfcmaps.empty() && now.tfcmaps == loaded.tfcmaps && now.tfc == loaded.tfc) {
    TFCmaps->setText(ui::TextFromBytes(game.tfcmaps));
    chkTFC->setValue(true);
  }
}

void PathsForm::chkTFC_Click() {
  ui::SetTextBoxLook(TFCmaps, chkTFC->value());
}

void PathsForm::Command2_Click() {
  commonHLEXE.filter = kExecutableFilter;
  // The first opening holds the name the box shows; later ones the file chosen last.
  if (!commonHLEXE.fileName) commonHLEXE.fileName = program->text();
  const QFileInfo held(*commonHLEXE.fileName);
  // Else the dialog opens in the game found, or the home folder (hidden folders show: ~/.wine).
  const QString folder = held.isAbsolute() && held.dir().exists() ? held.dir().path()
                         : !foundFolder_.isEmpty()                ? foundFolder_
                                                                  : QDir::homePath();
  const std::optional<QString> chosen = ui::CurrentServices().files->getOpenFileName(
      this, commonHLEXE.title, folder, commonHLEXE.filter, *commonHLEXE.fileName);
  if (chosen) commonHLEXE.fileName = *chosen;
  // On cancel, the held name is written into the box, replacing anything typed there since.
  program->setText(*commonHLEXE.fileName);
}

template <class Picker>
void PathsForm::openPicker(const QString& caption) {
  ui::Forms& forms = ui::Forms::current();
  PickerForm* picker = forms.load<Picker>();
  // When the picker cannot be loaded, nothing opens.
  if (!picker) return;
  // An empty caption keeps the picker's own title.
  if (!caption.isEmpty()) picker->setWindowTitle(caption);
  // This happens before the picker shows, so its placement can follow this window, and its OK
  // hands the folder only to a window it knows as an opener.
  picker->openedBy(this);
  // When the found folder is not under the tree's root, the root stays current.
  if (!foundFolder_.isEmpty()) picker->openAt(foundFolder_);
  forms.show<Picker>();
}

// -- firstuseconfig: wizard page 3 ----------------------------------------------------------------

firstuseconfig::firstuseconfig()
    : PathsForm(QStringLiteral("Configuración"),
                {QStringLiteral("Half-Life "), QStringLiteral("Directorio : "),
                 QStringLiteral("Directorio de mapas : "),
                 QStringLiteral("&Team Fortress Classic está instalado"),
                 QStringLiteral("Selecciona el ejecutable")},
                160) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, "Picture1", 8, 8, 137, 253, QStringLiteral("paths"));
  cmdPrev = PlaceButton(w, "cmdPrev", 328, 236, 89, 25, QStringLiteral("< &Anterior"));
  cmdPrev->setToolTip(QStringLiteral("Saves parameters in \"tovik.ini\""));
  cmdFinish = PlaceButton(w, "cmdFinish", 423, 236, 89, 25, QStringLiteral("&Siguiente >"));
  connect(cmdMaps, &QPushButton::clicked, this, &firstuseconfig::cmdMaps_Click);
  connect(cmdTFCMaps, &QPushButton::clicked, this, &firstuseconfig::cmdTFCMaps_Click);
  connect(cmdPrev, &QPushButton::clicked, this, &firstuseconfig::cmdPrev_Click);
  connect(cmdFinish, &QPushButton::clicked, this, &firstuseconfig::cmdFinish_Click);
  // This page uses the same design size as the other wizard pages.
  finish(kPageWidth, kPageHeight, cmdFinish, program);
}

void firstuseconfig::cmdMaps_Click() {
  // The caption tells DirMaps to fill this page's box.
  openPicker<DirMaps>(QString::fromUtf8(kWizardMapsCaption.data(),
                                        static_cast<qsizetype>(kWizardMapsCaption.size())));
}

void firstuseconfig::cmdTFCMaps_Click() {
  // With no caption, configtfc keeps its own title.
  openPicker<configtfc>();
}

void firstuseconfig::cmdPrev_Click() {
  // Going back writes nothing.
  ui::Forms::current().moveTo<firstuse2>(this);
}

void firstuseconfig::cmdFinish_Click() {
  const PathsEntry e = entry();
  // What the boxes hold is saved even when a check then refuses to go on.
  WriteAll(PathsPageWrites(e));
  // A refusal is shown and the page stays open; the values written just above are kept.
  if (const auto refusal = CheckPathsPage(e)) {
    ui::MsgBox(*refusal);
    return;
  }
  ui::Forms::current().moveTo<firstusedone>(this);
}

// -- config: the configuration window -------------------------------------------------------------

config::config()
    : PathsForm(QStringLiteral("Configuración"),
                {QStringLiteral("Half-Life :"), QStringLiteral("Programa :"),
                 QStringLiteral("Directorio de mapas: "), QStringLiteral("&Team Fortress Classic"),
                 QStringLiteral("Selecciona el ejecutable Half-Life")},
                8) {
  QWidget* w = client();
  cmdOK = PlaceButton(w, "cmdOK", 176, 236, 89, 25, QStringLiteral("Ok"));
  cmdOK->setToolTip(QStringLiteral("Saves parameters in \"tovik.ini\""));
  Command3 = PlaceButton(w, "Command3", 271, 236, 89, 25, QStringLiteral("Cancel"));
  connect(cmdMaps, &QPushButton::clicked, this, &config::cmdMaps_Click);
  connect(cmdTFCMaps, &QPushButton::clicked, this, &config::cmdTFCMaps_Click);
  connect(cmdOK, &QPushButton::clicked, this, &config::cmdOK_Click);
  connect(Command3, &QPushButton::clicked, this, &config::Command3_Click);
  // This window is 368 wide: the groups start at 8 and are 352 wide, which leaves 8 on each side.
  finish(368, kPageHeight, cmdOK, program);
}

void config::cmdMaps_Click() {
  openPicker<DirMaps>(QStringLiteral("Selecciona el directorio de mapas"));
}

void config::cmdTFCMaps_Click() {
  openPicker<DirMapsTFC>(QStringLiteral("Dónde tienes los mapas de TFC ?"));
}

void config::cmdOK_Click() {
  // Another game program brings its own valve folder: the derived folders follow it.
  WriteAll(ConfigOkWrites(entry(), loadedProgram_));
  ui::Forms::current().moveTo(ui::windows::kSp, this);
}

void config::Command3_Click() {
  // Cancel writes nothing and goes back to the same window as OK.
  ui::Forms::current().moveTo(ui::windows::kSp, this);
}

}  // namespace tovik::setup
