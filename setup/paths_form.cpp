#include "setup/paths_form.h"

#include <QDir>
#include <QFileInfo>

#include "setup/firstuse.h"
#include "core/setup/picker_rules.h"
#include "setup/pickers.h"
#include "setup/settings_writer.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/msgbox.h"
#include "ui/services.h"
#include "ui/settings_access.h"

namespace tovik::setup {

using ui::Place;

// -- the shared boxes ---------------------------------------------------------------------------

PathsForm::PathsForm(const QString& name, const QString& caption, const Captions& captions,
                     int left)
    : DialogForm(name, caption, false) {
  QWidget* w = client();
  frmHLC = Place<QGroupBox>(w, left, 8, 352, 116, captions.frmHLC);
  Label1 = Place<QLabel>(frmHLC, 8, 20, 272, 17, captions.Label1);
  program = Place<QLineEdit>(frmHLC, 8, 38, 272, 21);
  Command2 = PlaceButton(frmHLC, 288, 37, 56, 23, QStringLiteral("Buscar"));
  lblMaps = Place<QLabel>(frmHLC, 8, 66, 272, 17, captions.lblMaps);
  txtMaps = Place<QLineEdit>(frmHLC, 8, 84, 272, 21);
  cmdMaps = PlaceButton(frmHLC, 288, 83, 56, 23, QStringLiteral("Buscar"));
  chkTFC = Place<ui::CheckBox>(w, left + 8, 130, 336, 21, captions.chkTFC);
  frmTFC = Place<QGroupBox>(w, left, 156, 352, 70, QStringLiteral("Team Fortress Classic "));
  tfcCaption = Place<QLabel>(frmTFC, 8, 20, 272, 17, QStringLiteral("Directorio de mapas TFC : "));
  TFCmaps = Place<QLineEdit>(frmTFC, 8, 38, 272, 21);
  cmdTFCMaps = PlaceButton(frmTFC, 288, 37, 56, 23, QStringLiteral("Buscar"));
  Label1->setBuddy(program);
  lblMaps->setBuddy(txtMaps);
  tfcCaption->setBuddy(TFCmaps);
  commonHLEXE.title = captions.dialogTitle;

  connect(chkTFC, &ui::CheckBox::Click, this, &PathsForm::chkTFC_Click);
  connect(Command2, &QPushButton::clicked, this, &PathsForm::Command2_Click);
}

QLineEdit* PathsForm::box(const QString& name) const {
  if (name == QLatin1String("txtMaps")) return txtMaps;
  if (name == QLatin1String("TFCmaps")) return TFCmaps;
  return nullptr;
}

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
  SetFolderBoxLook(TFCmaps, false);
  if (TfcInstalled(tfc.toStdString())) {
    chkTFC->setValue(true);
    SetFolderBoxLook(TFCmaps, true);
  }
}

void PathsForm::chkTFC_Click() {
  SetFolderBoxLook(TFCmaps, chkTFC->value());
}

void PathsForm::Command2_Click() {
  commonHLEXE.filter = kExecutableFilter;
  // The first opening holds the name the box shows; later ones the file chosen last.
  if (!commonHLEXE.fileName) commonHLEXE.fileName = program->text();
  const QFileInfo held(*commonHLEXE.fileName);
  const QString folder = held.isAbsolute() && held.dir().exists() ? held.dir().path() : QString();
  const std::optional<QString> chosen = ui::CurrentServices().files->getOpenFileName(
      this, commonHLEXE.title, folder, commonHLEXE.filter, *commonHLEXE.fileName);
  if (chosen) commonHLEXE.fileName = *chosen;
  program->setText(*commonHLEXE.fileName);
}

void PathsForm::openedPicker(ui::Form* picker) {
  if (auto* p = qobject_cast<PickerForm*>(picker)) p->openedBy(this);
}

// -- firstuseconfig: wizard page 3 ----------------------------------------------------------------

firstuseconfig::firstuseconfig()
    : PathsForm(QStringLiteral("firstuseconfig"), QStringLiteral("Configuración"),
                {QStringLiteral("Half-Life "), QStringLiteral("Directorio : "),
                 QStringLiteral("Directorio de mapas : "),
                 QStringLiteral("&Team Fortress Classic está instalado"),
                 QStringLiteral("Selecciona el ejecutable")},
                160) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, 8, 8, 137, 253, QStringLiteral("paths"));
  cmdPrev = PlaceButton(w, 328, 236, 89, 25, QStringLiteral("< &Anterior"));
  cmdPrev->setToolTip(QStringLiteral("Saves parameters in \"tovik.ini\""));
  cmdFinish = PlaceButton(w, 423, 236, 89, 25, QStringLiteral("&Siguiente >"));
  setDefaultButton(cmdFinish);
  connect(cmdMaps, &QPushButton::clicked, this, &firstuseconfig::cmdMaps_Click);
  connect(cmdTFCMaps, &QPushButton::clicked, this, &firstuseconfig::cmdTFCMaps_Click);
  connect(cmdPrev, &QPushButton::clicked, this, &firstuseconfig::cmdPrev_Click);
  connect(cmdFinish, &QPushButton::clicked, this, &firstuseconfig::cmdFinish_Click);
  setFixedClientSize(kPageWidth, kPageHeight);
  program->setFocus();
}

void firstuseconfig::cmdMaps_Click() {
  ui::Forms& forms = ui::Forms::current();
  ui::Form* picker = forms.load(QStringLiteral("DirMaps"));
  picker->setWindowTitle(QString::fromUtf8(kWizardMapsCaption.data(),
                                           static_cast<qsizetype>(kWizardMapsCaption.size())));
  openedPicker(picker);
  forms.show(QStringLiteral("DirMaps"));
}

void firstuseconfig::cmdTFCMaps_Click() {
  // Known as the opener before it shows, so that it opens beside this window.
  openedPicker(ui::Forms::current().load(QStringLiteral("configtfc")));
  ui::Forms::current().show(QStringLiteral("configtfc"));
}

void firstuseconfig::cmdPrev_Click() {
  ui::Forms::current().show(QStringLiteral("firstuse2"));
  ui::Forms::current().unload(this);
}

void firstuseconfig::cmdFinish_Click() {
  const PathsEntry e = entry();
  // What the boxes hold is saved even when a check then refuses to go on.
  WriteAll(PathsPageWrites(e));
  if (const auto refusal = CheckPathsPage(e)) {
    ui::MsgBox(QString::fromStdString(refusal->text), ui::vbOKOnly,
               QString::fromStdString(refusal->title));
    return;
  }
  ui::Forms::current().show(QStringLiteral("firstusedone"));
  ui::Forms::current().unload(this);
}

// -- config: the configuration window -------------------------------------------------------------

config::config()
    : PathsForm(QStringLiteral("config"), QStringLiteral("Configuración"),
                {QStringLiteral("Half-Life :"), QStringLiteral("Programa :"),
                 QStringLiteral("Directorio de mapas: "), QStringLiteral("&Team Fortress Classic"),
                 QStringLiteral("Selecciona el ejecutable Half-Life")},
                8) {
  QWidget* w = client();
  cmdOK = PlaceButton(w, 176, 236, 89, 25, QStringLiteral("Ok"));
  cmdOK->setToolTip(QStringLiteral("Saves parameters in \"tovik.ini\""));
  Command3 = PlaceButton(w, 271, 236, 89, 25, QStringLiteral("Cancel"));
  setDefaultButton(cmdOK);
  connect(cmdMaps, &QPushButton::clicked, this, &config::cmdMaps_Click);
  connect(cmdTFCMaps, &QPushButton::clicked, this, &config::cmdTFCMaps_Click);
  connect(cmdOK, &QPushButton::clicked, this, &config::cmdOK_Click);
  connect(Command3, &QPushButton::clicked, this, &config::Command3_Click);
  setFixedClientSize(368, kPageHeight);
  program->setFocus();
}

void config::cmdMaps_Click() {
  // Known as the opener before it shows, so that it opens beside this window.
  openedPicker(ui::Forms::current().load(QStringLiteral("DirMaps")));
  ui::Form* picker = ui::Forms::current().show(QStringLiteral("DirMaps"));
  if (!picker) return;
  picker->setWindowTitle(QStringLiteral("Selecciona el directorio de mapas"));
}

void config::cmdTFCMaps_Click() {
  // Known as the opener before it shows, so that it opens beside this window.
  openedPicker(ui::Forms::current().load(QStringLiteral("DirMapsTFC")));
  ui::Form* picker = ui::Forms::current().show(QStringLiteral("DirMapsTFC"));
  if (!picker) return;
  picker->setWindowTitle(QStringLiteral("Dónde tienes los mapas de TFC ?"));
}

void config::cmdOK_Click() {
  WriteAll(ConfigWrites(entry()));
  ui::Forms::current().show(QStringLiteral("sp"));
  ui::Forms::current().unload(this);
}

void config::Command3_Click() {
  ui::Forms::current().show(QStringLiteral("sp"));
  ui::Forms::current().unload(this);
}

}  // namespace tovik::setup
