// SPDX-License-Identifier: GPL-3.0-or-later
#include "advanced/frmAdvanced.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <tuple>

#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/game.h"
#include "ui/menus.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::advanced {

using ui::Place;

namespace {

// The room inside each tab, for controls at design positions.
constexpr int kPageWidth = 480;
// The widest rows end at x 472 (256 + 216, 264 + 208, 280 + 192) and the lowest groups at y 314
// (230 + 84, 214 + 100). 480 x 316 leaves 8 pixels at the right and 2 at the bottom.
constexpr int kPageHeight = 316;

// A list whose entries keep the order in which they are added.
QListWidget* List(QWidget* parent, const char* name, int x, int y, int width, int height) {
  // Single selection lets SelectedText take the first selected item as the only one. With sorting
  // off, items keep the order load() adds them: resolutions by size, tracks 1 to 18.
  auto* list = Place<QListWidget>(parent, name, x, y, width, height);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  return list;
}

// A slider 0 to 10 (small step 1, large step 5) and the label that shows its value once it
// has been moved.
QSlider* Slider(QWidget* parent, const char* name, int x, int y, int width, QLabel* label) {
  auto* slider = Place<QSlider>(parent, name, x, y, width, 30, Qt::Horizontal);
  slider->setRange(0, 10);
  slider->setSingleStep(1);
  slider->setPageStep(5);
  slider->setValue(0);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  // The label changes only on valueChanged. A new slider already holds 0, so setValue(0) emits
  // nothing and the label stays empty until the slider moves or load() sets it. load() does this
  // only for the two fake-network labels.
  QObject::connect(slider, &QSlider::valueChanged, label,
                   [label](int value) { label->setText(QString::number(value)); });
  return slider;
}

QLabel* ValueLabel(QWidget* parent, const char* name, int x, int y) {
  // A 33 x 21 sunken panel with centred text; the *Choices methods read its text as the slider's
  // value.
  auto* label = Place<QLabel>(parent, name, x, y, 33, 21);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Controls without a caption of their own are known to assistive tools by their frame's.
template <class T>
T* Named(T* control, const QGroupBox* frame) {
  // Returns the control it was given, so the call can wrap Place or List inside one assignment.
  control->setAccessibleName(frame->title());
  return control;
}

QString SelectedText(const QListWidget* list) {
  // Returns an empty QString when nothing is selected, so the choices then carry an empty
  // resolution, track or model.
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? QString() : selected.front()->text();
}

void AddItems(QListWidget* list, const QStringList& texts) {
  for (const QString& text : texts) list->addItem(text);
}

// The messages of a "&Generar": each waits for OK, then the line is shown all the same.
void ShowMessages(const PartialLine& line) {
  // Each box comes before the caller updates its label, in the order of line.messages.
  for (const Message& message : line.messages) ui::MsgBox(message);
}

}  // namespace

frmAdvanced::frmAdvanced() : ui::Form(QStringLiteral("Morvane")) {
  // The tab widget sits in a layout on the client area, so it fills it with a 4-pixel margin and
  // follows its size.
  SSTab1 = new QTabWidget(client());
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* fill = new QVBoxLayout(client());
  fill->setContentsMargins(4, 4, 4, 4);
  fill->addWidget(SSTab1);

  // Both arrays are indexed by the Tab enum value that the loop walks from TabVideo to TabStart.
  // Their entries must stay in enum order, and a new tab needs an enum value, a caption and a
  // builder.
  const char* const captions[] = {"Video", "Audio", "Cliente", "Miscelánea", "Empezar ya!"};
  void (frmAdvanced::*const builders[])(QWidget*) = {
      &frmAdvanced::buildVideoTab, &frmAdvanced::buildAudioTab, &frmAdvanced::buildClientTab,
      &frmAdvanced::buildMiscTab, &frmAdvanced::buildStartTab};
  for (int tab = TabVideo; tab <= TabStart; ++tab) {
    auto* page = new QWidget;
    // Each page's minimum size passes through the tab widget and the layout to the window. This
    // keeps room for controls placed at fixed positions.
    page->setMinimumSize(kPageWidth, kPageHeight);
    SSTab1->addTab(page, QString::fromUtf8(captions[tab]));
    (this->*builders[tab])(page);
  }
  // Index 4, "Empezar ya!", is the tab shown first.
  SSTab1->setCurrentIndex(TabStart);
  // A click on a tab gives the tabs the focus, so it never lands on the new page's first
  // button: Enter then generates the video line, whichever tab was clicked.
  SSTab1->tabBar()->setFocusPolicy(Qt::StrongFocus);
  // The window opens with the focus on the tabs, so Enter generates the video line at once.
  SSTab1->tabBar()->setFocus();

  // Check boxes and option buttons are drawn in bold.
  QFont bold = font();
  // The search runs only after all five builders, so it reaches the check boxes and option buttons
  // on every page. It runs before fitCaptions(), which therefore works on the bold fonts.
  bold.setBold(true);
  for (QAbstractButton* button : findChildren<QAbstractButton*>())
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
      button->setFont(bold);
  fitCaptions();

  cmdGenerate->setDefault(true);
  buildMenus();
  // This comes last, after controls, fonts and menus exist, so the size hint covers all of them.
  resize(minimumSizeHint());
}

void frmAdvanced::buildVideoTab(QWidget* page) {
  QGroupBox* resolution = Place<QGroupBox>(page, nullptr, 8, 6, 97, 124, "Resolution");
  lstResol = Named(List(resolution, "lstResol", 8, 20, 81, 98), resolution);

  QGroupBox* modes = Place<QGroupBox>(page, nullptr, 112, 6, 137, 124, "Modos de video");
  Label1 = Place<QLabel>(modes, "Label1", 8, 20, 121, 16, "Selecciona el modo:");
  optSoftware = ui::PlaceOption(modes, "optSoftware", 8, 40, 121, "Software");
  optD3D = ui::PlaceOption(modes, "optD3D", 8, 62, 121, "Direct3D");
  optOpenGL = ui::PlaceOption(modes, "optOpenGL", 8, 84, 121, "OpenGL");

  QGroupBox* window = Place<QGroupBox>(page, nullptr, 8, 132, 241, 45, "Propiedades de ventana");
  optWinMode = ui::PlaceOption(window, "optWinMode", 8, 19, 105, "Modo ventana");
  optFullScrn = ui::PlaceOption(window, "optFullScrn", 116, 19, 121, "Pantalla completa");

  QGroupBox* additional = Place<QGroupBox>(page, nullptr, 8, 181, 241, 45, "Comandos adicionales");
  chkAdditional = ui::PlaceCheckBox(additional, "chkAdditional", 8, 19, 65, "Activar");
  txtAdditional = Named(Place<QLineEdit>(additional, "txtAdditional", 80, 19, 153, 21), additional);
  // Hidden until chkAdditional is checked (see chkAdditional_Click). videoChoices still reads its
  // text when hidden, together with the check box's state.
  txtAdditional->hide();

  QGroupBox* options = Place<QGroupBox>(page, nullptr, 256, 6, 216, 220, "Opciones");
  Label2 = Place<QLabel>(options, "Label2", 8, 20, 200, 16, "Seleccionar opciones:");
  chkPlShadows = ui::PlaceCheckBox(options, "chkPlShadows", 8, 38, 200, "Sombras",
                                   "Si quieres ver las sombras de los jugadores");
  chkDecals = ui::PlaceCheckBox(options, "chkDecals", 8, 60, 200, "Activar decals",
                                "Son los dibujitos que se hacen con los sprays");
  chkMaxBrightness = ui::PlaceCheckBox(options, "chkMaxBrightness", 8, 82, 200, "Max. brillo",
                                       "O correción gamma");
  chkRSpeeds = ui::PlaceCheckBox(options, "chkRSpeeds", 8, 104, 200, "Activar R_speeds",
                                 "Para dar más velocidad, pero se verá peor");
  chkRefTex = ui::PlaceCheckBox(options, "chkRefTex", 8, 126, 200, "Texturas reflectantes");
  chkConsole = ui::PlaceCheckBox(options, "chkConsole", 8, 148, 200, "Activar consola");
  chkDev = ui::PlaceCheckBox(
      options, "chkDev", 8, 170, 200, "Modo desarrollo",
      "Este modo simplemente te informa de los errores a nivel interno, por lo que no es "
      "aconsejable activarlo");
  chkNoIntro = ui::PlaceCheckBox(options, "chkNoIntro", 8, 192, 200, "No intro",
                                 "No verás las molestas intros ");

  QGroupBox* line =
      Place<QGroupBox>(page, nullptr, 8, 230, 464, 84, "Línea de comandos de opciones de video");
  cmdGenerate = ui::PlaceButton(line, "cmdGenerate", 8, 36, 73, 25, "&Generar");
  lblCommandLine = Named(Place<LineLabel>(line, "lblCommandLine", 88, 20, 368, 58), line);

  // The check box's own Click signal, not QCheckBox::clicked, drives the visibility of
  // txtAdditional.
  connect(chkAdditional, &ui::CheckBox::Click, this, &frmAdvanced::chkAdditional_Click);
  connect(cmdGenerate, &QPushButton::clicked, this, &frmAdvanced::cmdGenerate_Click);
}

void frmAdvanced::buildAudioTab(QWidget* page) {
  QGroupBox* game =
      Place<QGroupBox>(page, nullptr, 8, 6, 240, 64, "Volumen de sonidos en el juego");
  lblGameSound = ValueLabel(game, "lblGameSound", 199, 24);
  // The value label is made before the slider because Slider connects the slider's changes to it.
  GameAudio = Named(Slider(game, "GameAudio", 8, 20, 185, lblGameSound), game);

  QGroupBox* suit = Place<QGroupBox>(page, nullptr, 8, 74, 240, 64, "Volumen del traje HEV");
  lblHEVSuit = ValueLabel(suit, "lblHEVSuit", 199, 24);
  HEVSuit = Named(Slider(suit, "HEVSuit", 8, 20, 185, lblHEVSuit), suit);

  QGroupBox* line = Place<QGroupBox>(page, nullptr, 8, 142, 240, 172, "Línea de comandos de audio");
  cmdSndGen = ui::PlaceButton(line, "cmdSndGen", 8, 22, 73, 25, "&Generar");
  lblSndCommandLine = Named(Place<LineLabel>(line, "lblSndCommandLine", 8, 52, 224, 112), line);

  QGroupBox* options = Place<QGroupBox>(page, nullptr, 256, 6, 216, 150, "Options");
  Label3 = Place<QLabel>(options, "Label3", 8, 20, 200, 16, "Select options:");
  chkCDAudio = ui::PlaceCheckBox(options, "chkCDAudio", 8, 38, 200, "Música CD");
  chkHiQualitySound =
      ui::PlaceCheckBox(options, "chkHiQualitySound", 8, 59, 200, "Sonido Hi-Q",
                        "Sonido alta calidad. Activalo sólo si tienes un buen ordenador");
  chkEAX = ui::PlaceCheckBox(options, "chkEAX", 8, 80, 200, "Activar EAX",
                             "Sólo funciona si tienes una tarjeta de sonido que lo acepte");
  chkA3D = ui::PlaceCheckBox(options, "chkA3D", 8, 101, 200, "Activar A3D",
                             "Sólo funciona si tienes una tarjeta de sonido que lo acepte");
  chkToggleSound = ui::PlaceCheckBox(options, "chkToggleSound", 8, 122, 200, "Desactivar sonido");

  QGroupBox* cd = Place<QGroupBox>(page, nullptr, 256, 160, 216, 154, "Escuchar pistas de CD");
  optPlayOnce = ui::PlaceOption(cd, "optPlayOnce", 8, 24, 89, "Una vez");
  optLoop = ui::PlaceOption(cd, "optLoop", 8, 48, 89, "Siempre");
  optNoTrack = ui::PlaceOption(cd, "optNoTrack", 8, 72, 89, "No ");
  lstCDTrack = Named(List(cd, "lstCDTrack", 104, 20, 104, 126), cd);

  connect(cmdSndGen, &QPushButton::clicked, this, &frmAdvanced::cmdSndGen_Click);
}

void frmAdvanced::buildClientTab(QWidget* page) {
  QGroupBox* model = Place<QGroupBox>(page, nullptr, 8, 6, 113, 170, "Modelo");
  lstModel = Named(List(model, "lstModel", 8, 20, 97, 142), model);

  QGroupBox* name = Place<QGroupBox>(page, nullptr, 128, 6, 128, 82, "Nombre");
  Label8 = Place<QLabel>(name, "Label8", 8, 22, 112, 16, "Escribe tu nick:");
  txtName = Place<QLineEdit>(name, "txtName", 8, 44, 112, 21);
  // The buddy ties the label to the edit it names; the same is done for Label9 and Label5 below.
  Label8->setBuddy(txtName);

  QGroupBox* frameRate = Place<QGroupBox>(page, nullptr, 128, 94, 128, 82, "Max. imágenes/seg");
  Label9 = Place<QLabel>(frameRate, "Label9", 8, 36, 30, 16, "Max:");
  txtMaxFRate = Place<QLineEdit>(frameRate, "txtMaxFRate", 40, 34, 80, 21);
  Label9->setBuddy(txtMaxFRate);

  QGroupBox* address = Place<QGroupBox>(page, nullptr, 8, 180, 248, 46, "Conectar a IP");
  txtIP = Named(Place<QLineEdit>(address, "txtIP", 8, 19, 232, 21), address);

  QGroupBox* options = Place<QGroupBox>(page, nullptr, 264, 6, 208, 220, "Opciones");
  chkAllowDownload =
      ui::PlaceCheckBox(options, "chkAllowDownload", 8, 22, 192, "Permitir downloads");
  chkUpload = ui::PlaceCheckBox(options, "chkUpload", 8, 46, 192, "Permitir uploads");
  chkHIMod = ui::PlaceCheckBox(options, "chkHIMod", 8, 70, 192, "Modelos de alta calidad");
  chkDelta = ui::PlaceCheckBox(options, "chkDelta", 8, 94, 192, "Compresión delta off");
  chkSpecMode = ui::PlaceCheckBox(options, "chkSpecMode", 8, 118, 192, "Modo espectador");
  chkIPXOn = ui::PlaceCheckBox(options, "chkIPXOn", 8, 142, 192, "Activar IPX");
  chkTCPIPOn = ui::PlaceCheckBox(options, "chkTCPIPOn", 8, 166, 192, "Activar TCP/IP");
  chkPreLoad = ui::PlaceCheckBox(options, "chkPreLoad", 8, 190, 192, "Precarga de archivos");

  QGroupBox* line = Place<QGroupBox>(page, nullptr, 8, 230, 464, 84, "Línea de comandos");
  cmdClientGenerate = ui::PlaceButton(line, "cmdClientGenerate", 8, 36, 73, 25, "&Generar");
  lblClientCommandLine =
      Named(Place<LineLabel>(line, "lblClientCommandLine", 88, 20, 368, 58), line);

  connect(cmdClientGenerate, &QPushButton::clicked, this, &frmAdvanced::cmdClientGenerate_Click);
}

void frmAdvanced::buildMiscTab(QWidget* page) {
  QGroupBox* lag = Place<QGroupBox>(page, nullptr, 8, 6, 264, 106, "Latencia");
  Label4 =
      Place<QLabel>(lag, "Label4", 8, 22, 248, 16, "Ajusta la latencia falsa que quieres tener:");
  lblFakeLag = ValueLabel(lag, "lblFakeLag", 223, 56);
  FakeLagSlider = Named(Slider(lag, "FakeLagSlider", 8, 52, 208, lblFakeLag), lag);

  QGroupBox* loss = Place<QGroupBox>(page, nullptr, 8, 118, 264, 106, "Pérdida de paquetes");
  Label6 = Place<QLabel>(loss, "Label6", 8, 22, 248, 16,
                         "Ajusta la cantidad de pérdida de paquetes falsa :");
  lblFakePacketLoss = ValueLabel(loss, "lblFakePacketLoss", 223, 56);
  FakePacketSlider = Named(Slider(loss, "FakePacketSlider", 8, 52, 208, lblFakePacketLoss), loss);

  QGroupBox* options = Place<QGroupBox>(page, nullptr, 280, 6, 192, 156, "Opciones");
  chkDMOn = ui::PlaceCheckBox(options, "chkDMOn", 8, 22, 176, "Modo Deathmatch");
  chkCoop = ui::PlaceCheckBox(options, "chkCoop", 8, 43, 176, "Modo en equipo");
  chkHBlood = ui::PlaceCheckBox(options, "chkHBlood", 8, 64, 176, "Ver sangre humana");
  chkHGibs = ui::PlaceCheckBox(options, "chkHGibs", 8, 85, 176, "Ver restos humanos");
  chkABlood = ui::PlaceCheckBox(options, "chkABlood", 8, 106, 176, "Ver sangre de aliens");
  chkAGibs = ui::PlaceCheckBox(options, "chkAGibs", 8, 127, 176, "Ver restos de aliens");

  QGroupBox* level = Place<QGroupBox>(page, nullptr, 280, 166, 192, 58, "Nivel");
  Label5 = Place<QLabel>(level, "Label5", 8, 26, 88, 16, "Elige tu nivel :");
  Skill = Place<QComboBox>(level, "Skill", 100, 24, 84, 21);
  Skill->setEditable(true);
  Label5->setBuddy(Skill);
  // An editable combo box is reached through its line edit, so that line edit carries the label's
  // text as its accessible name.
  Skill->lineEdit()->setAccessibleName(Label5->text());
  // The typed text is taken as it is: no completion, and Enter adds nothing to the list.
  Skill->setInsertPolicy(QComboBox::NoInsert);
  Skill->setCompleter(nullptr);

  QGroupBox* line =
      Place<QGroupBox>(page, nullptr, 8, 230, 464, 84, "Línea de comandos de miscelánea");
  cmdMiscGenerate = ui::PlaceButton(line, "cmdMiscGenerate", 8, 36, 73, 25, "&Generar");
  lblMiscCommandLine = Named(Place<LineLabel>(line, "lblMiscCommandLine", 88, 20, 368, 58), line);

  connect(cmdMiscGenerate, &QPushButton::clicked, this, &frmAdvanced::cmdMiscGenerate_Click);
}

void frmAdvanced::buildStartTab(QWidget* page) {
  QGroupBox* full = Place<QGroupBox>(page, nullptr, 8, 6, 464, 204, "Línea de comandos general");
  lblFullCommandLine = Named(Place<LineLabel>(full, "lblFullCommandLine", 8, 20, 448, 142), full);
  cmdFullGen = ui::PlaceButton(full, "cmdFullGen", 375, 170, 81, 25, "&Generar");

  QGroupBox* run = Place<QGroupBox>(page, nullptr, 8, 214, 464, 100, "Ejecutar");
  Command1 = ui::PlaceButton(run, "Command1", 8, 22, 448, 70, "&JUGAR YA");
  QFont large = Command1->font();
  large.setPixelSize(24);
  large.setBold(true);
  Command1->setFont(large);

  connect(cmdFullGen, &QPushButton::clicked, this, &frmAdvanced::cmdFullGen_Click);
  connect(Command1, &QPushButton::clicked, this, &frmAdvanced::Command1_Click);
}

void frmAdvanced::buildMenus() {
  // AddBackMenu returns the menu and its item together; std::tie stores them into the two members.
  std::tie(mnuFile, mnuFileitmTovik) = ui::AddBackMenu(this, QStringLiteral("&Tovik"));
}

void frmAdvanced::load() {
  // The lists are filled here rather than in the constructor, together with the other defaults of
  // an opening.
  AddItems(lstResol,
           {QStringLiteral("320x200"), QStringLiteral("400x300"), QStringLiteral("512x384"),
            QStringLiteral("640x480"), QStringLiteral("800x600"), QStringLiteral("1024x768")});
  // Adds "1" to "18" as text, which audioChoices passes on as the track.
  for (int track = 1; track <= 18; ++track) lstCDTrack->addItem(QString::number(track));
  Skill->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  // No index and an empty edit text, so miscChoices gives an empty skill until one is picked or
  // typed.
  Skill->setCurrentIndex(-1);
  Skill->setEditText(QString());
  AddItems(lstModel,
           {QStringLiteral("Barney"), QStringLiteral("Scientist"), QStringLiteral("Skeleton"),
            QStringLiteral("Helmet"), QStringLiteral("Gordon"), QStringLiteral("Gina"),
            QStringLiteral("Cannibal"), QStringLiteral("Robo")});
  // Software is the only option preset. Window mode, CD play and the list selections start unset,
  // so their choices are None or empty until chosen.
  optSoftware->setValue(true);
  // These labels are set to match the sliders' starting 0, because the sliders report only
  // changes.
  lblFakeLag->setText(QStringLiteral("0"));
  lblFakePacketLoss->setText(QStringLiteral("0"));
  // Stored for Command1_Click, and shown as the start of the full command line.
  program_ = ui::ReadSetting(ini::kProgram);
  lblFullCommandLine->setText(program_);
}

void frmAdvanced::keyPressEvent(QKeyEvent* event) {
  // Return and keypad Enter both count. Keypad Enter carries KeypadModifier, which the mask
  // removes: keypad Enter alone gives NoModifier and passes, while Shift+Return does not.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Focused buttons take Enter themselves; everything else lets it through to here.
    event->accept();
    // click() runs cmdGenerate_Click whichever tab is showing.
    cmdGenerate->click();
    return;
  }
  ui::Form::keyPressEvent(event);
}

void frmAdvanced::chkAdditional_Click() {
  txtAdditional->setVisible(chkAdditional->value());
}

// Reads the controls only. The mode is the first checked of Software, Direct3D and OpenGL, else
// None; the window mode works the same way.
VideoChoices frmAdvanced::videoChoices() const {
  VideoChoices c;
  c.shadows = chkPlShadows->value();
  c.decals = chkDecals->value();
  c.maxBrightness = chkMaxBrightness->value();
  c.rSpeeds = chkRSpeeds->value();
  c.reflectiveTextures = chkRefTex->value();
  c.console = chkConsole->value();
  c.developer = chkDev->value();
  c.noIntro = chkNoIntro->value();
  c.mode = optSoftware->value() ? VideoMode::Software
           : optD3D->value()    ? VideoMode::Direct3D
           : optOpenGL->value() ? VideoMode::OpenGL
                                : VideoMode::None;
  c.window = optWinMode->value()    ? WindowMode::Windowed
             : optFullScrn->value() ? WindowMode::FullScreen
                                    : WindowMode::None;
  c.resolution = SelectedText(lstResol).toStdString();
  c.additional = chkAdditional->value();
  c.additionalText = txtAdditional->text().toStdString();
  return c;
}

// Volumes come from the value labels' text, not from the sliders. An unmoved slider therefore
// gives an empty volume, not "0".
AudioChoices frmAdvanced::audioChoices() const {
  AudioChoices c;
  c.cdAudio = chkCDAudio->value();
  c.hiQuality = chkHiQualitySound->value();
  c.eax = chkEAX->value();
  c.a3d = chkA3D->value();
  c.soundOff = chkToggleSound->value();
  c.gameVolume = lblGameSound->text().toStdString();
  c.suitVolume = lblHEVSuit->text().toStdString();
  c.cd = optPlayOnce->value()  ? CdPlay::Once
         : optLoop->value()    ? CdPlay::Loop
         : optNoTrack->value() ? CdPlay::NoTrack
                               : CdPlay::None;
  c.track = SelectedText(lstCDTrack).toStdString();
  return c;
}

// Name, frame rate and address are passed on as typed, without any conversion here.
ClientChoices frmAdvanced::clientChoices() const {
  ClientChoices c;
  c.model = SelectedText(lstModel).toStdString();
  c.allowDownload = chkAllowDownload->value();
  c.allowUpload = chkUpload->value();
  c.hiModels = chkHIMod->value();
  c.deltaOff = chkDelta->value();
  c.spectator = chkSpecMode->value();
  c.ipx = chkIPXOn->value();
  c.tcpip = chkTCPIPOn->value();
  c.preload = chkPreLoad->value();
  c.name = txtName->text().toStdString();
  c.maxFrameRate = txtMaxFRate->text().toStdString();
  c.address = txtIP->text().toStdString();
  return c;
}

// currentText of the editable combo box is whatever is typed, which may be none of "1" to "3".
MiscChoices frmAdvanced::miscChoices() const {
  MiscChoices c;
  c.deathmatch = chkDMOn->value();
  c.coop = chkCoop->value();
  c.humanBlood = chkHBlood->value();
  c.humanGibs = chkHGibs->value();
  c.alienBlood = chkABlood->value();
  c.alienGibs = chkAGibs->value();
  c.skill = Skill->currentText().toStdString();
  c.fakeLag = lblFakeLag->text().toStdString();
  c.fakeLoss = lblFakePacketLoss->text().toStdString();
  return c;
}

// The messages come first; the line is shown after the last one is closed, even if there were
// messages.
void frmAdvanced::cmdGenerate_Click() {
  const PartialLine line = BuildVideoLine(videoChoices());
  ShowMessages(line);
  lblCommandLine->setText(QString::fromStdString(line.text));
}

void frmAdvanced::cmdSndGen_Click() {
  const PartialLine line = BuildAudioLine(audioChoices());
  ShowMessages(line);
  lblSndCommandLine->setText(QString::fromStdString(line.text));
}

void frmAdvanced::cmdClientGenerate_Click() {
  const PartialLine line = BuildClientLine(clientChoices());
  ShowMessages(line);
  lblClientCommandLine->setText(QString::fromStdString(line.text));
}

// BuildMiscLine returns the text alone, with no messages to show.
void frmAdvanced::cmdMiscGenerate_Click() {
  lblMiscCommandLine->setText(QString::fromStdString(BuildMiscLine(miscChoices())));
}

void frmAdvanced::cmdFullGen_Click() {
  // The parts are the labels' current text, in the order video, audio, misc, client. A tab whose
  // "&Generar" was never pressed adds its empty label text.
  const PartialLines parts{
      lblCommandLine->text().toStdString(), lblSndCommandLine->text().toStdString(),
      lblMiscCommandLine->text().toStdString(), lblClientCommandLine->text().toStdString()};
  // The label's current text is passed as the base, so the result depends on what it already
  // holds. After load() that is only program_.
  lblFullCommandLine->setText(
      QString::fromStdString(ExtendFullLine(lblFullCommandLine->text().toStdString(), parts)));
}

// program_ goes in separately as the program, and the whole label text as the line.
void frmAdvanced::Command1_Click() {
  // A failed start is reported by StartGame; the window stays as it is either way. The line
  // begins with the path as read, which keeps its own bytes (a Latin-1 game folder).
  ui::StartGame(this, ui::BytesFromText(program_), ui::BytesFromText(lblFullCommandLine->text()),
                WindowStyle::MinimizedFocus);
}

}  // namespace tovik::advanced
