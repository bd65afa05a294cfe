// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <string>
#include <vector>

#include "advanced/frmAdvanced.h"
#include "launcher/sp.h"
#include "tests/support/input.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/msgbox.h"

// Failures show texts, not UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace tovik;
using advanced::frmAdvanced;

// The program path that SetUp writes into the settings; every full line starts with it, and the
// game starter receives it.
const QString kProgram = QStringLiteral("C:\\Program Files\\Half-Life\\hl.exe");

// The error texts the Generate buttons show when a choice is missing: no resolution picked, either
// volume label still empty, or no model picked.
const QString kNoResolution = QStringLiteral("Elige una resolución!");
const QString kNoGameVolume = QStringLiteral("Ajusta el volumen de los sonidos!");
const QString kNoSuitVolume = QStringLiteral("Ajusta el volumen del traje HEV !");
const QString kNoModel = QStringLiteral("Elige un modelo!");

// The video line of a freshly opened window: every box unticked gives 0, and Software, the option
// ticked at start, gives -soft. No resolution is picked, so no -vid_config switches appear.
const QString kFreshVideo =
    QStringLiteral(" +r_shadows 0 +r_decals 0 +r_fullbright 0 +r_speeds 0 +r_mirroralpha 0 -soft");
// The audio line of a fresh window. The value labels are empty at start, so +volume and
// +suitvolume are followed by nothing, which leaves the doubled blank. With Música CD ticked, the
// line starts at +hisound instead of +bgmvolume.
const QString kFreshAudio =
    QStringLiteral(" +bgmvolume 0 +hisound 0 +s_eax 0 +s_a3d 0 +nosound 0 +volume  +suitvolume ");
// The client line of a fresh window. No model is picked, so there is no +model. The IPX and TCP/IP
// boxes are inverted: unticked gives -noipx 1 and -noip 1. The empty name, frame-rate and address
// boxes leave their switches bare.
const QString kFreshClient = QStringLiteral(
    " +cl_allowdownload 0 +cl_allowupload 0 +cl_himodels 0 +c_deltas 1 +spectator 0 -noipx 1 "
    "-noip 1 -precache 0 +name  +fps_modem  -connect ");
// The misc line of a fresh window; the Skill combo starts with empty text, so -skill is followed
// by a lone blank.
const QString kFreshMisc = QStringLiteral(
    " -deathmatch 0 -coop 0 +violence_hblood 0 +violence_hgibs 0 +violence_ablood 0 "
    "+violence_agibs 0 -skill  +fakelag 0 +fakeloss 0");

class AdvancedTest : public test::WindowTest {
 protected:
  // The settings mark the program as already set up and configure both the game program and a maps
  // folder inside the test's own folder, so every test opens a configured window.
  void SetUp() override {
    test::WindowTest::SetUp();
    writeIni("[MISC]\r\nfirstuse=no\r\ntfc=true\r\n[GAMEDIR]\r\nprogram=" + kProgram.toStdString() +
             "\r\nmaps=" + (folder() / "maps").string() + "\r\n");
  }

  // A missing window is recorded as a failure, but the null pointer is still returned so the
  // calling test can stop with its own ASSERT.
  frmAdvanced* open() {
    auto* window = show<frmAdvanced>();
    EXPECT_NE(window, nullptr);
    return window;
  }

  // Picks a list entry with the mouse, on its own tab.
  static void pick(frmAdvanced* w, QListWidget* list, const QString& text) {
    // The list's tab is selected first so it is visible to the mouse. The entry must match exactly
    // once, and it is scrolled into view so that the centre of its rectangle lies inside the
    // viewport.
    showTabOf(w, list);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    ASSERT_EQ(list->selectedItems().size(), 1);
  }

  static void showTabOf(frmAdvanced* w, QWidget* control) {
    // Checks every tab page and selects the one that contains the control; a control that lies on
    // no page leaves the current tab as it was.
    for (int tab = 0; tab < w->SSTab1->count(); ++tab)
      if (w->SSTab1->widget(tab)->isAncestorOf(control)) w->SSTab1->setCurrentIndex(tab);
  }

  // Clicks a button with the mouse, a check box or option button on its caption, on its tab.
  static void click(frmAdvanced* w, QAbstractButton* button) {
    // Switching the tab first matters because a click on a hidden control would not reach it.
    showTabOf(w, button);
    test::Click(button);
  }

  // Only the texts are kept, in the order shown, so a test can compare the whole sequence of
  // messages at once.
  std::vector<QString> messageTexts() const {
    std::vector<QString> texts;
    for (const auto& shown : messages.shown) texts.push_back(shown.text);
    return texts;
  }

  // Every message so far is an error box titled "Error!".
  void expectErrorBoxes() const {
    // Checks title and style of every message shown so far, not just the last one, so callers use
    // it right after the click that raised the errors.
    for (const auto& shown : messages.shown) {
      EXPECT_EQ(shown.title, "Error!") << shown.text.toStdString();
      EXPECT_EQ(shown.style, ui::vbCritical) << shown.text.toStdString();
    }
  }
};

// List entries in row order, which lets a test compare both the contents and the order in which
// they were inserted.
QStringList Items(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Titles of every group box under the page, including nested ones, in the order findChildren
// returns them.
QStringList FrameCaptions(QWidget* page) {
  QStringList captions;
  for (const QGroupBox* frame : page->findChildren<QGroupBox*>()) captions << frame->title();
  return captions;
}

// ---- The window as it opens -------------------------------------------------------------

TEST_F(AdvancedTest, OpensOnTheLastTabWithTheFiveTabsInOrder) {
  frmAdvanced* w = open();
  EXPECT_EQ(w->windowTitle(), "Morvane");
  ASSERT_EQ(w->SSTab1->count(), 5);
  const QStringList tabs = {"Video", "Audio", "Cliente", "Miscelánea", "Empezar ya!"};
  for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(w->SSTab1->tabText(tab), tabs[tab]);
  // The window opens on the last tab, Empezar ya!, not on the first.
  EXPECT_EQ(w->SSTab1->currentIndex(), frmAdvanced::TabStart);

  EXPECT_EQ(
      FrameCaptions(w->SSTab1->widget(frmAdvanced::TabVideo)),
      QStringList({"Resolution", "Modos de video", "Propiedades de ventana", "Comandos adicionales",
                   "Opciones", "Línea de comandos de opciones de video"}));
  EXPECT_EQ(FrameCaptions(w->SSTab1->widget(frmAdvanced::TabAudio)),
            QStringList({"Volumen de sonidos en el juego", "Volumen del traje HEV",
                         "Línea de comandos de audio", "Options", "Escuchar pistas de CD"}));
  EXPECT_EQ(FrameCaptions(w->SSTab1->widget(frmAdvanced::TabClient)),
            QStringList({"Modelo", "Nombre", "Max. imágenes/seg", "Conectar a IP", "Opciones",
                         "Línea de comandos"}));
  EXPECT_EQ(FrameCaptions(w->SSTab1->widget(frmAdvanced::TabMisc)),
            QStringList({"Latencia", "Pérdida de paquetes", "Opciones", "Nivel",
                         "Línea de comandos de miscelánea"}));
  EXPECT_EQ(FrameCaptions(w->SSTab1->widget(frmAdvanced::TabStart)),
            QStringList({"Línea de comandos general", "Ejecutar"}));

  // The File menu holds a single item, and that item has no shortcut.
  ASSERT_EQ(w->mnuFile->title(), "&Archivo");
  ASSERT_EQ(w->mnuFile->actions().size(), 1);
  EXPECT_EQ(w->mnuFile->actions().front(), w->mnuFileitmTovik);
  EXPECT_EQ(w->mnuFileitmTovik->text(), "&Tovik");
  EXPECT_TRUE(w->mnuFileitmTovik->shortcut().isEmpty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AdvancedTest, ListsAreFilledInInsertionOrderWithNothingSelected) {
  frmAdvanced* w = open();
  EXPECT_EQ(Items(w->lstResol),
            QStringList({"320x200", "400x300", "512x384", "640x480", "800x600", "1024x768"}));
  QStringList tracks;
  for (int track = 1; track <= 18; ++track) tracks << QString::number(track);
  EXPECT_EQ(Items(w->lstCDTrack), tracks);
  EXPECT_EQ(Items(w->lstModel), QStringList({"Barney", "Scientist", "Skeleton", "Helmet", "Gordon",
                                             "Gina", "Cannibal", "Robo"}));
  ASSERT_EQ(w->Skill->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->Skill->itemText(i), QString::number(i + 1));
  // Skill is editable and starts with empty text, which is why the fresh misc line has nothing
  // after -skill.
  EXPECT_TRUE(w->Skill->isEditable());
  EXPECT_EQ(w->Skill->currentText(), "");

  for (QListWidget* list : {w->lstResol, w->lstCDTrack, w->lstModel})
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(AdvancedTest, FreshStateOfOptionsLabelsAndBoxes) {
  frmAdvanced* w = open();
  // Software is the only option ticked at start; every check box of the window starts unticked.
  EXPECT_TRUE(w->optSoftware->value());
  for (ui::OptionButton* option : {w->optD3D, w->optOpenGL, w->optWinMode, w->optFullScrn,
                                   w->optPlayOnce, w->optLoop, w->optNoTrack})
    EXPECT_FALSE(option->value()) << option->text().toStdString();
  for (ui::CheckBox* box : w->findChildren<ui::CheckBox*>())
    EXPECT_FALSE(box->value()) << box->text().toStdString();

  EXPECT_EQ(w->lblFakeLag->text(), "0");
  EXPECT_EQ(w->lblFakePacketLoss->text(), "0");
  EXPECT_EQ(w->lblGameSound->text(), "");
  EXPECT_EQ(w->lblHEVSuit->text(), "");
  for (advanced::LineLabel* line :
       {w->lblCommandLine, w->lblSndCommandLine, w->lblClientCommandLine, w->lblMiscCommandLine})
    EXPECT_EQ(line->text(), "");
  // Before any Generate, the full line shows just the program path.
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram);

  EXPECT_TRUE(w->txtAdditional->isHidden());
  for (QLineEdit* box : {w->txtAdditional, w->txtName, w->txtMaxFRate, w->txtIP})
    EXPECT_EQ(box->text(), "");

  // All four sliders share the range 0 to 10 with a page step of 5, the numbers the slider table
  // below relies on.
  for (QSlider* slider : {w->GameAudio, w->HEVSuit, w->FakeLagSlider, w->FakePacketSlider}) {
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 10);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 5);
    EXPECT_EQ(slider->value(), 0);
  }
  // The command lines and values are shown, never typed.
  for (advanced::LineLabel* line : w->findChildren<advanced::LineLabel*>())
    EXPECT_TRUE(line->isReadOnly());
}

TEST_F(AdvancedTest, WithoutTheProgramSettingTheFullLineReadsError) {
  // The settings have no [GAMEDIR] program entry.
  writeIni("[MISC]\r\ntfc=true\r\n");
  frmAdvanced* w = open();
  EXPECT_EQ(w->lblFullCommandLine->text(), "error");
}

// Captions and tool tips of every check box and option button, all drawn in bold.
struct ButtonRow {
  // One row per check box or option button: a name for the test, an accessor for the control, and
  // its expected caption and tool tip as UTF-8.
  const char* name;
  std::function<QAbstractButton*(frmAdvanced*)> control;
  const char* caption;
  const char* toolTip;
};

// Stringizes the member name for the row name and builds a lambda that reads that member from the
// window.
#define ROW(member, caption, tip)                                                        \
  {                                                                                      \
#member, [](frmAdvanced * w) -> QAbstractButton* { return w->member; }, caption, tip \
  }

const ButtonRow kButtons[] = {
    ROW(optSoftware, "Software", ""),
    ROW(optD3D, "Direct3D", ""),
    ROW(optOpenGL, "OpenGL", ""),
    ROW(optWinMode, "Modo ventana", ""),
    ROW(optFullScrn, "Pantalla completa", ""),
    ROW(chkPlShadows, "Sombras", "Si quieres ver las sombras de los jugadores"),
    ROW(chkDecals, "Activar decals", "Son los dibujitos que se hacen con los sprays"),
    ROW(chkMaxBrightness, "Max. brillo", "O correción gamma"),
    ROW(chkRSpeeds, "Activar R_speeds", "Para dar más velocidad, pero se verá peor"),
    ROW(chkRefTex, "Texturas reflectantes", ""),
    ROW(chkConsole, "Activar consola", ""),
    ROW(chkDev, "Modo desarrollo",
        "Este modo simplemente te informa de los errores a nivel interno, por lo que no es "
        "aconsejable activarlo"),
    ROW(chkNoIntro, "No intro", "No verás las molestas intros "),
    ROW(chkAdditional, "Activar", ""),
    ROW(chkCDAudio, "Música CD", ""),
    ROW(chkHiQualitySound, "Sonido Hi-Q",
        "Sonido alta calidad. Activalo sólo si tienes un buen ordenador"),
    ROW(chkEAX, "Activar EAX", "Sólo funciona si tienes una tarjeta de sonido que lo acepte"),
    ROW(chkA3D, "Activar A3D", "Sólo funciona si tienes una tarjeta de sonido que lo acepte"),
    ROW(chkToggleSound, "Desactivar sonido", ""),
    ROW(optPlayOnce, "Una vez", ""),
    ROW(optLoop, "Siempre", ""),
    ROW(optNoTrack, "No ", ""),
    ROW(chkAllowDownload, "Permitir downloads", ""),
    ROW(chkUpload, "Permitir uploads", ""),
    ROW(chkHIMod, "Modelos de alta calidad", ""),
    ROW(chkDelta, "Compresión delta off", ""),
    ROW(chkSpecMode, "Modo espectador", ""),
    ROW(chkIPXOn, "Activar IPX", ""),
    ROW(chkTCPIPOn, "Activar TCP/IP", ""),
    ROW(chkPreLoad, "Precarga de archivos", ""),
    ROW(chkDMOn, "Modo Deathmatch", ""),
    ROW(chkCoop, "Modo en equipo", ""),
    ROW(chkHBlood, "Ver sangre humana", ""),
    ROW(chkHGibs, "Ver restos humanos", ""),
    ROW(chkABlood, "Ver sangre de aliens", ""),
    ROW(chkAGibs, "Ver restos de aliens", ""),
};

class ButtonTable : public AdvancedTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ButtonTable, CaptionToolTipAndBoldFace) {
  frmAdvanced* w = open();
  QAbstractButton* button = GetParam().control(w);
  EXPECT_EQ(button->text(), QString::fromUtf8(GetParam().caption));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8(GetParam().toolTip));
  EXPECT_TRUE(button->font().bold());
  // The whole caption fits.
  EXPECT_GE(button->width(), button->sizeHint().width());
  EXPECT_LE(button->geometry().right(), button->parentWidget()->width());
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonTable, ::testing::ValuesIn(kButtons), tovik::test::RowName());

// Labels, buttons and the default button.
TEST_F(AdvancedTest, LabelAndButtonCaptions) {
  frmAdvanced* w = open();
  const std::pair<QLabel*, const char*> labels[] = {
      {w->Label1, "Selecciona el modo:"},
      {w->Label2, "Seleccionar opciones:"},
      {w->Label3, "Select options:"},
      {w->Label8, "Escribe tu nick:"},
      {w->Label9, "Max:"},
      {w->Label5, "Elige tu nivel :"},
      {w->Label4, "Ajusta la latencia falsa que quieres tener:"},
      {w->Label6, "Ajusta la cantidad de pérdida de paquetes falsa :"},
  };
  for (const auto& [label, caption] : labels) {
    EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    EXPECT_GE(label->width(), label->sizeHint().width()) << caption;
  }
  for (QPushButton* button :
       {w->cmdGenerate, w->cmdSndGen, w->cmdClientGenerate, w->cmdMiscGenerate, w->cmdFullGen})
    EXPECT_EQ(button->text(), "&Generar");
  EXPECT_EQ(w->Command1->text(), "&JUGAR YA");
  // cmdGenerate is the default button, which is why the Enter tests below expect the video line.
  EXPECT_TRUE(w->cmdGenerate->isDefault());
  for (QLabel* value : {w->lblGameSound, w->lblHEVSuit, w->lblFakeLag, w->lblFakePacketLoss})
    EXPECT_TRUE(value->alignment() & Qt::AlignHCenter);
}

// ---- Sliders and the additional box -----------------------------------------------------

struct SliderRow {
  // Pairs each slider with the label that shows its value.
  const char* name;
  std::function<QSlider*(frmAdvanced*)> slider;
  std::function<QLabel*(frmAdvanced*)> label;
};

const SliderRow kSliders[] = {
    {"GameAudio", [](frmAdvanced* w) { return w->GameAudio; },
     [](frmAdvanced* w) { return w->lblGameSound; }},
    {"HEVSuit", [](frmAdvanced* w) { return w->HEVSuit; },
     [](frmAdvanced* w) { return w->lblHEVSuit; }},
    {"FakeLagSlider", [](frmAdvanced* w) { return w->FakeLagSlider; },
     [](frmAdvanced* w) { return w->lblFakeLag; }},
    {"FakePacketSlider", [](frmAdvanced* w) { return w->FakePacketSlider; },
     [](frmAdvanced* w) { return w->lblFakePacketLoss; }},
};

class SliderTable : public AdvancedTest, public ::testing::WithParamInterface<SliderRow> {};

// End gives 10 and Home gives 0. PageUp from 0 adds the page step of 5, and Right then adds 1,
// giving 6. Right at the maximum stays at 10.
TEST_P(SliderTable, LabelShowsTheValueAtBothEndsAndInBetween) {
  frmAdvanced* w = open();
  QSlider* slider = GetParam().slider(w);
  QLabel* label = GetParam().label(w);
  std::vector<QString> others;
  // A snapshot of every value label before any key is pressed, used to show that only the moved
  // slider's label changes.
  for (const SliderRow& row : kSliders) others.push_back(row.label(w)->text());
  showTabOf(w, slider);
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(label->text(), "10");
  QTest::keyClick(slider, Qt::Key_Home);
  EXPECT_EQ(label->text(), "0");
  QTest::keyClick(slider, Qt::Key_PageUp);
  EXPECT_EQ(label->text(), "5");
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(label->text(), "6");
  QTest::keyClick(slider, Qt::Key_End);
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(label->text(), "10");
  // The other value labels stay as they were.
  for (std::size_t i = 0; i < std::size(kSliders); ++i)
    if (kSliders[i].label(w) != label) {
      EXPECT_EQ(kSliders[i].label(w)->text(), others[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SliderTable, ::testing::ValuesIn(kSliders), tovik::test::RowName());

TEST_F(AdvancedTest, ActivarShowsAndHidesTheBoxWithoutClearingIt) {
  // The box's text is kept while it is hidden; only its visibility follows the tick.
  frmAdvanced* w = open();
  click(w, w->chkAdditional);
  EXPECT_TRUE(w->chkAdditional->value());
  EXPECT_TRUE(w->txtAdditional->isVisible());
  QTest::keyClicks(w->txtAdditional, "+sensitivity 3");
  click(w, w->chkAdditional);
  EXPECT_FALSE(w->txtAdditional->isVisible());
  EXPECT_EQ(w->txtAdditional->text(), "+sensitivity 3");
  click(w, w->chkAdditional);
  EXPECT_TRUE(w->txtAdditional->isVisible());
  EXPECT_EQ(w->txtAdditional->text(), "+sensitivity 3");
}

// ---- The four partial lines -------------------------------------------------------------

TEST_F(AdvancedTest, VideoLineOfAFreshWindowComesAfterItsMessage) {
  frmAdvanced* w = open();
  QString atMessage = QStringLiteral("unset");
  // Records the line at the moment the message appears. Still empty at that moment means the line
  // is written only after the message is dismissed.
  messages.onShow = [&](const test::ShownMessage&) { atMessage = w->lblCommandLine->text(); };
  click(w, w->cmdGenerate);
  EXPECT_EQ(messageTexts(), std::vector<QString>{kNoResolution});
  expectErrorBoxes();
  EXPECT_EQ(atMessage, "") << "the line is shown once the message is dismissed";
  EXPECT_EQ(w->lblCommandLine->text(), kFreshVideo);
}

// Every video box ticked, OpenGL, full screen and 800x600. The additional text is typed and the
// box is then unticked, so at first the text stays out of the line.
TEST_F(AdvancedTest, VideoLineWithEveryOptionAndTheAdditionalBox) {
  frmAdvanced* w = open();
  for (ui::CheckBox* box : {w->chkPlShadows, w->chkDecals, w->chkMaxBrightness, w->chkRSpeeds,
                            w->chkRefTex, w->chkConsole, w->chkDev, w->chkNoIntro})
    click(w, box);
  click(w, w->optOpenGL);
  click(w, w->optFullScrn);
  pick(w, w->lstResol, "800x600");
  click(w, w->chkAdditional);
  QTest::keyClicks(w->txtAdditional, "+sensitivity 3");
  click(w, w->chkAdditional);  // unticked again: the text stays out

  const QString all = QStringLiteral(
      " +r_shadows 1 +r_decals 1 +r_fullbright 1 +r_speeds 1 +r_mirroralpha 1 -console -gl -full "
      "-vid_config_y 800 -vid_config_x 600");
  click(w, w->cmdGenerate);
  // -nointro and -dev come last, after the additional text when there is any.
  EXPECT_EQ(w->lblCommandLine->text(), all + " -nointro -dev");
  click(w, w->cmdGenerate);
  EXPECT_EQ(w->lblCommandLine->text(), all + " -nointro -dev") << "a second press is the same";

  click(w, w->chkAdditional);
  click(w, w->cmdGenerate);
  EXPECT_EQ(w->lblCommandLine->text(), all + " +sensitivity 3 -nointro -dev");

  // A ticked but empty additional box still adds its separating blank, which gives the two blanks
  // before -nointro.
  w->txtAdditional->clear();
  click(w, w->cmdGenerate);
  EXPECT_EQ(w->lblCommandLine->text(), all + "  -nointro -dev");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AdvancedTest, AudioLineShowsBothMessagesInOrder) {
  frmAdvanced* w = open();
  // Both volume labels are empty in a fresh window, so both messages appear, game volume first,
  // and the line is still built.
  click(w, w->cmdSndGen);
  EXPECT_EQ(messageTexts(), (std::vector<QString>{kNoGameVolume, kNoSuitVolume}));
  expectErrorBoxes();
  EXPECT_EQ(w->lblSndCommandLine->text(), kFreshAudio);
}

TEST_F(AdvancedTest, AudioLineWithCdLoopAndVolumes) {
  frmAdvanced* w = open();
  // With Música CD ticked, the line has no +bgmvolume. Seven Right presses give a volume of 7 and
  // three give 3. Loop and track 5 add "+cd loop 5".
  click(w, w->chkCDAudio);
  showTabOf(w, w->GameAudio);
  for (int i = 0; i < 7; ++i) QTest::keyClick(w->GameAudio, Qt::Key_Right);
  for (int i = 0; i < 3; ++i) QTest::keyClick(w->HEVSuit, Qt::Key_Right);
  click(w, w->optLoop);
  pick(w, w->lstCDTrack, "5");
  click(w, w->cmdSndGen);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(w->lblSndCommandLine->text(),
            " +hisound 0 +s_eax 0 +s_a3d 0 +nosound 0 +volume 7 +suitvolume 3 +cd loop 5");

  // Moved back to the left end: "0", and no message.
  QTest::keyClick(w->GameAudio, Qt::Key_Home);
  // Unlike a fresh window, whose labels are empty, both labels now read 0: the switches get 0 and
  // no message appears. No track drops the +cd part.
  QTest::keyClick(w->HEVSuit, Qt::Key_Home);
  click(w, w->optNoTrack);
  click(w, w->cmdSndGen);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(w->lblSndCommandLine->text(),
            " +hisound 0 +s_eax 0 +s_a3d 0 +nosound 0 +volume 0 +suitvolume 0");
}

TEST_F(AdvancedTest, AudioLinePlayOnceWithoutATrack) {
  // Play once with no track picked leaves "+cd play" with a trailing blank, and both volume
  // messages still appear.
  frmAdvanced* w = open();
  click(w, w->optPlayOnce);
  click(w, w->cmdSndGen);
  EXPECT_EQ(w->lblSndCommandLine->text(), kFreshAudio + " +cd play ");
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(AdvancedTest, ClientLineWithoutAModelStillBuilds) {
  frmAdvanced* w = open();
  // The missing model only adds a message; the rest of the line is built as for a fresh window.
  click(w, w->cmdClientGenerate);
  EXPECT_EQ(messageTexts(), std::vector<QString>{kNoModel});
  expectErrorBoxes();
  EXPECT_EQ(w->lblClientCommandLine->text(), kFreshClient);
}

// Ticking TCP/IP gives -noip 0 and ticking delta compression gives +c_deltas 0, the reverse of the
// other boxes. Typed texts go in as typed, spaces included.
TEST_F(AdvancedTest, ClientLineWithModelInvertedBoxesAndTypedTexts) {
  frmAdvanced* w = open();
  pick(w, w->lstModel, "Robo");
  click(w, w->chkTCPIPOn);
  click(w, w->chkDelta);
  click(w, w->cmdClientGenerate);
  EXPECT_TRUE(messages.shown.empty());
  const QString flags = QStringLiteral(
      " +model Robo +cl_allowdownload 0 +cl_allowupload 0 +cl_himodels 0 +c_deltas 0 +spectator "
      "0 -noipx 1 -noip 0 -precache 0");
  EXPECT_EQ(w->lblClientCommandLine->text(), flags + " +name  +fps_modem  -connect ");

  QTest::keyClicks(w->txtName, "Gordon Freeman");
  QTest::keyClicks(w->txtMaxFRate, "72");
  QTest::keyClicks(w->txtIP, "10.0.0.5:27015");
  click(w, w->cmdClientGenerate);
  EXPECT_EQ(w->lblClientCommandLine->text(),
            flags + " +name Gordon Freeman +fps_modem 72 -connect 10.0.0.5:27015");
}

TEST_F(AdvancedTest, MiscLineOfAFreshWindowAndWithChoices) {
  frmAdvanced* w = open();
  // Generated before any change, the misc line is exactly kFreshMisc.
  click(w, w->cmdMiscGenerate);
  EXPECT_EQ(w->lblMiscCommandLine->text(), kFreshMisc);

  click(w, w->chkDMOn);
  click(w, w->chkHBlood);
  click(w, w->chkABlood);
  // Index 2 is the entry "3". End puts fake lag at 10, and two Right presses put packet loss at 2.
  w->Skill->setCurrentIndex(2);
  QTest::keyClick(w->FakeLagSlider, Qt::Key_End);
  QTest::keyClick(w->FakePacketSlider, Qt::Key_Right);
  QTest::keyClick(w->FakePacketSlider, Qt::Key_Right);
  click(w, w->cmdMiscGenerate);
  EXPECT_EQ(w->lblMiscCommandLine->text(),
            " -deathmatch 1 -coop 0 +violence_hblood 1 +violence_hgibs 0 +violence_ablood 1 "
            "+violence_agibs 0 -skill 3 +fakelag 10 +fakeloss 2");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AdvancedTest, TypedSkillGoesInAsTypedAndStaysOutOfTheList) {
  frmAdvanced* w = open();
  showTabOf(w, w->Skill);
  // The typed "2 " keeps its trailing blank, so the line gets "-skill 2" followed by two blanks.
  // Enter in the box leaves the list at three entries.
  QTest::keyClicks(w->Skill->lineEdit(), "2 ");
  QTest::keyClick(w->Skill->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(w->Skill->count(), 3) << "Enter adds nothing to the list";
  click(w, w->cmdMiscGenerate);
  EXPECT_EQ(w->lblMiscCommandLine->text(),
            " -deathmatch 0 -coop 0 +violence_hblood 0 +violence_hgibs 0 +violence_ablood 0 "
            "+violence_agibs 0 -skill 2  +fakelag 0 +fakeloss 0");
}

// ---- Enter: the default button ----------------------------------------------------------

struct EnterRow {
  const char* name;
  std::function<QWidget*(frmAdvanced*)> target;
};

// Widgets of several kinds and tabs that receive the Enter key. Each one must end in the default
// button, which builds the video line.
const EnterRow kEnterTargets[] = {
    {"name box of the client tab", [](frmAdvanced* w) -> QWidget* { return w->txtName; }},
    {"address box", [](frmAdvanced* w) -> QWidget* { return w->txtIP; }},
    {"typed skill", [](frmAdvanced* w) -> QWidget* { return w->Skill->lineEdit(); }},
    {"model list", [](frmAdvanced* w) -> QWidget* { return w->lstModel; }},
    {"resolution list", [](frmAdvanced* w) -> QWidget* { return w->lstResol; }},
    {"check box", [](frmAdvanced* w) -> QWidget* { return w->chkDMOn; }},
    {"option button", [](frmAdvanced* w) -> QWidget* { return w->optLoop; }},
    {"slider", [](frmAdvanced* w) -> QWidget* { return w->GameAudio; }},
    {"full line label", [](frmAdvanced* w) -> QWidget* { return w->lblFullCommandLine; }},
    {"tab bar", [](frmAdvanced* w) -> QWidget* { return w->SSTab1->tabBar(); }},
    {"window itself", [](frmAdvanced* w) -> QWidget* { return w; }},
    {"video generate button", [](frmAdvanced* w) -> QWidget* { return w->cmdGenerate; }},
};

class EnterTable : public AdvancedTest, public ::testing::WithParamInterface<EnterRow> {};

// Both Return and keypad Enter are tried. The video line is cleared before each key, so the second
// key must generate again rather than leave the first result.
TEST_P(EnterTable, GeneratesTheVideoLineOnce) {
  frmAdvanced* w = open();
  QWidget* target = GetParam().target(w);
  showTabOf(w, target);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    messages.shown.clear();
    w->lblCommandLine->setText(QString());
    // A keypad Enter carries KeypadModifier, as one from the real keypad does.
    QTest::keyClick(target, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(w->lblCommandLine->text(), kFreshVideo);
    EXPECT_EQ(messageTexts(), std::vector<QString>{kNoResolution});
  }
  // Enter builds only the video line: the other partial lines and the full line stay as they
  // opened, and no game starts.
  EXPECT_EQ(w->lblSndCommandLine->text(), "");
  EXPECT_EQ(w->lblClientCommandLine->text(), "");
  EXPECT_EQ(w->lblMiscCommandLine->text(), "");
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram);
  EXPECT_TRUE(game.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, EnterTable, ::testing::ValuesIn(kEnterTargets),
                         tovik::test::RowName());

TEST_F(AdvancedTest, EnterRightAfterOpeningGeneratesTheVideoLine) {
  frmAdvanced* w = open();
  // Events run first so the focus is wherever opening left it, and the key goes to that widget, or
  // to the window when nothing has focus.
  QApplication::processEvents();
  QWidget* focus = w->focusWidget();
  QTest::keyClick(focus ? focus : w, Qt::Key_Return);
  EXPECT_EQ(w->lblCommandLine->text(), kFreshVideo);
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram);
  EXPECT_TRUE(game.calls.empty());
}

// The player builds a video line, ticks a box, clicks a tab and presses Enter: the keys go
// wherever the clicks left the focus.
class EnterAfterTabClick : public AdvancedTest, public ::testing::WithParamInterface<int> {};

// After a tab click, the focus may be on the tab bar or on whatever the earlier clicks left it on.
// Enter must still rebuild the video line, now with shadows on.
TEST_P(EnterAfterTabClick, GeneratesTheVideoLine) {
  frmAdvanced* w = open();
  QTabBar* tabs = w->SSTab1->tabBar();
  const auto clickTab = [tabs](int tab) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
  };
  clickTab(frmAdvanced::TabVideo);
  pick(w, w->lstResol, "800x600");
  click(w, w->cmdGenerate);
  // The line built before ticking the shadows lacks the switch, so finding it later proves that
  // Enter generated again.
  ASSERT_FALSE(w->lblCommandLine->text().contains("+r_shadows 1"));
  click(w, w->chkPlShadows);
  clickTab(GetParam());
  ASSERT_EQ(w->SSTab1->currentIndex(), GetParam());

  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(w->lblCommandLine->text().contains("+r_shadows 1"))
      << w->lblCommandLine->text().toStdString();
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram);
  EXPECT_EQ(w->lblSndCommandLine->text(), "");
  EXPECT_EQ(w->lblClientCommandLine->text(), "");
  EXPECT_EQ(w->lblMiscCommandLine->text(), "");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(game.calls.empty());
}

// Names for the parameterised tests, one per tab, written in plain ASCII because gtest only
// accepts letters, digits and underscores in them.
std::string TabName(const ::testing::TestParamInfo<int>& row) {
  const char* const names[] = {"Video", "Audio", "Cliente", "Miscelanea", "EmpezarYa"};
  return names[row.param];
}

INSTANTIATE_TEST_SUITE_P(Tabs, EnterAfterTabClick,
                         ::testing::Values(frmAdvanced::TabVideo, frmAdvanced::TabAudio,
                                           frmAdvanced::TabClient, frmAdvanced::TabMisc,
                                           frmAdvanced::TabStart),
                         TabName);

// Enter on a non-default button presses that button instead. The audio button builds its line,
// JUGAR YA starts the game with the program path alone, and the video line stays empty.
TEST_F(AdvancedTest, EnterOnAnotherButtonPressesThatButton) {
  frmAdvanced* w = open();
  showTabOf(w, w->cmdSndGen);
  QTest::keyClick(w->cmdSndGen, Qt::Key_Return);
  EXPECT_EQ(w->lblSndCommandLine->text(), kFreshAudio);
  EXPECT_EQ(w->lblCommandLine->text(), "");

  showTabOf(w, w->Command1);
  QTest::keyClick(w->Command1, Qt::Key_Return);
  EXPECT_EQ(game.started(), std::vector<std::string>{kProgram.toStdString()});
  EXPECT_EQ(w->lblCommandLine->text(), "");
  // The only messages are the audio button's two volume errors.
  EXPECT_EQ(messageTexts(), (std::vector<QString>{kNoGameVolume, kNoSuitVolume}));
}

TEST_F(AdvancedTest, ModifiedEnterDoesNotGenerate) {
  frmAdvanced* w = open();
  // Ctrl+Return does not trigger the default button.
  QTest::keyClick(w->txtName, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(w->lblCommandLine->text(), "");
}

// ---- The full line and the launch -------------------------------------------------------

TEST_F(AdvancedTest, FullLineBeforeAnyPartialLineIsUnchanged) {
  // With no partial line built, the full button leaves the program path as it is and shows no
  // message.
  frmAdvanced* w = open();
  click(w, w->cmdFullGen);
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram);
  EXPECT_TRUE(messages.shown.empty());
}

// The parts are joined in the order video, audio, misc, client, which differs from the tab order.
// A second press appends them again to the current text instead of rebuilding from the program.
TEST_F(AdvancedTest, FullLineJoinsVideoAudioMiscClientAndGrowsOnEachPress) {
  frmAdvanced* w = open();
  click(w, w->cmdGenerate);
  click(w, w->cmdSndGen);
  click(w, w->cmdClientGenerate);
  click(w, w->cmdMiscGenerate);
  messages.shown.clear();
  const QString parts = kFreshVideo + kFreshAudio + kFreshMisc + kFreshClient;
  click(w, w->cmdFullGen);
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram + parts);
  EXPECT_TRUE(messages.shown.empty()) << "no partial line is generated again";
  click(w, w->cmdFullGen);
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram + parts + parts);
}

TEST_F(AdvancedTest, FullLineTakesOnlyThePartialLinesThatExist) {
  // Partial lines never generated contribute nothing; only the misc line follows the program.
  frmAdvanced* w = open();
  click(w, w->cmdMiscGenerate);
  click(w, w->cmdFullGen);
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram + kFreshMisc);
}

// JUGAR YA starts whatever the full line shows, minimised with focus. The window stays open on the
// same tab with its lines as they were, and the program goes on.
TEST_F(AdvancedTest, JugarYaStartsTheFullLineMinimisedAndLeavesTheWindow) {
  frmAdvanced* w = open();
  click(w, w->Command1);
  ASSERT_EQ(game.calls.size(), 1u);
  EXPECT_EQ(game.calls[0].kind, test::GameCall::Start);
  EXPECT_EQ(game.calls[0].text, kProgram.toStdString());
  EXPECT_EQ(game.calls[0].style, WindowStyle::MinimizedFocus);

  click(w, w->cmdGenerate);
  click(w, w->cmdMiscGenerate);
  click(w, w->cmdFullGen);
  const QString full = w->lblFullCommandLine->text();
  click(w, w->Command1);
  settle();
  // Exactly two calls were made, both starts; nothing else is asked of the starter.
  ASSERT_EQ(game.calls.size(), 2u) << "no change of folder";
  EXPECT_EQ(game.calls[1].text, (kProgram + kFreshVideo + kFreshMisc).toStdString());
  EXPECT_EQ(game.calls[1].style, WindowStyle::MinimizedFocus);
  EXPECT_EQ(forms->find<tovik::advanced::frmAdvanced>(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->SSTab1->currentIndex(), frmAdvanced::TabStart);
  EXPECT_EQ(w->lblFullCommandLine->text(), full);
  EXPECT_EQ(w->lblCommandLine->text(), kFreshVideo);
  EXPECT_EQ(programEnds, 0);
}

TEST_F(AdvancedTest, FailedStartIsReportedAndTheWindowStays) {
  // Without a program setting, the full line reads "error", and that text is what the failing
  // start receives.
  writeIni("[MISC]\r\ntfc=true\r\n");
  frmAdvanced* w = open();
  game.failStart = true;
  click(w, w->Command1);
  settle();
  EXPECT_EQ(game.started(), std::vector<std::string>{"error"});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  // The message sends the player to the configuration window and names its shortcut.
  EXPECT_EQ(messages.shown[0].text,
            "No se pudo lanzar el juego: la ruta del juego no está configurada "
            "(Editar › Configuración, Ctrl+C).");
  EXPECT_EQ(forms->find<tovik::advanced::frmAdvanced>(), w);
  EXPECT_EQ(w->lblFullCommandLine->text(), "error");
}

// holdStarts keeps the first start pending. A second click during that time starts nothing, while
// the window still answers other clicks. finishStart then reports the failure, and after that a
// new click starts again.
TEST_F(AdvancedTest, JugarYaStartsOneGameUntilTheVerdictAndReportsALateFailure) {
  frmAdvanced* w = open();
  game.holdStarts = true;
  click(w, w->Command1);
  click(w, w->Command1);
  EXPECT_EQ(game.started().size(), 1u);
  click(w, w->cmdGenerate);
  EXPECT_EQ(w->lblCommandLine->text(), kFreshVideo) << "the window answers meanwhile";
  game.finishStart(Error::Of(Fault::WineEnded, kProgram.toStdString()));
  // The first message is the video line's missing-resolution error from the Generate click made
  // while the start was pending.
  ASSERT_EQ(messages.shown.size(), 2u) << "the video line's message, then the failure";
  EXPECT_EQ(messages.shown[1].title, "Error al lanzar el juego");
  EXPECT_EQ(messages.shown[1].text, "No se pudo lanzar el juego «" + kProgram +
                                        "»: Wine terminó sin llegar a arrancar el juego.");
  click(w, w->Command1);
  EXPECT_EQ(game.started().size(), 2u);
}

#ifndef _WIN32
// The configured path keeps its own bytes, as the main window keeps them.
TEST_F(AdvancedTest, AProgramPathInLatin1ReachesTheStarterAsItsBytes) {
  // The path holds a byte that is not valid UTF-8 on its own. Both the program and the command
  // text must reach the starter byte for byte.
  const std::string latin1 = "/juegos/caf\xE9/hl.exe";
  writeIni("[MISC]\r\ntfc=true\r\n[GAMEDIR]\r\nprogram=" + latin1 + "\r\n");
  frmAdvanced* w = open();
  click(w, w->Command1);
  ASSERT_EQ(game.calls.size(), 1u);
  EXPECT_EQ(game.calls[0].program, latin1);
  EXPECT_EQ(game.calls[0].text, latin1);
}
#endif

TEST_F(AdvancedTest, CommandLinesCopyExactlyAsShown) {
  frmAdvanced* w = open();
  // Select all and copy on the full-line box give exactly the program path followed by the video
  // line.
  click(w, w->cmdGenerate);
  click(w, w->cmdFullGen);
  const QString full = kProgram + kFreshVideo;
  ASSERT_EQ(w->lblFullCommandLine->text(), full);
  w->lblFullCommandLine->selectAll();
  w->lblFullCommandLine->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), full);
}

// What a screen reader and the clipboard get: the line itself, not the characters that keep
// "-" and its switch on one row, nor the box's paragraph separator for a line break.
TEST_F(AdvancedTest, CommandLinesReadAndCopyExactlyTheLine) {
  // The additional text holds a line break, so the video line carries " -a\n-b". A screen reader's
  // value, the character count and the text must all match the line itself.
  frmAdvanced* w = open();
  click(w, w->chkAdditional);
  w->txtAdditional->setText(QStringLiteral(" -a\n-b"));
  pick(w, w->lstResol, "800x600");
  click(w, w->cmdGenerate);
  const QString line = w->lblCommandLine->text();
  ASSERT_TRUE(line.contains(QStringLiteral(" -a\n-b"))) << line.toStdString();

  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w->lblCommandLine);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text(QAccessible::Name), "L\u00ednea de comandos de opciones de video");
  EXPECT_EQ(node->text(QAccessible::Value), line);
  QAccessibleTextInterface* text = node->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), line.size());
  EXPECT_EQ(text->text(0, text->characterCount()), line);

  // The caret stops once per character of the line.
  QTest::mouseClick(w->lblCommandLine->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_EQ(QApplication::focusWidget(), w->lblCommandLine);
  QTest::keyClick(w->lblCommandLine, Qt::Key_Home, Qt::ControlModifier);
  int stops = 0;
  // Counts Right presses until the caret stops moving; the last press does not move it, hence
  // stops minus one. For a three-character line the caret goes 0 to 1 to 2 to 3 and stays, so
  // stops is 4.
  for (int before = -1; text->cursorPosition() != before; ++stops) {
    before = text->cursorPosition();
    QTest::keyClick(w->lblCommandLine, Qt::Key_Right);
  }
  EXPECT_EQ(stops - 1, line.size());
  EXPECT_EQ(text->cursorPosition(), line.size());

  // Ctrl+A then Ctrl+C copies the line exactly, and the accessible selection covers the same text.
  QTest::keyClick(w->lblCommandLine, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w->lblCommandLine, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), line);
  int start = 0;
  int end = 0;
  text->selection(0, &start, &end);
  EXPECT_EQ(text->text(start, end), line);
}

TEST_F(AdvancedTest, LongLinesNeverWrapBetweenAHyphenAndItsSwitch) {
  frmAdvanced* w = open();
  QString line;
  // Forty switches, " -sw0" to " -sw39", give 10 times 5 plus 30 times 6, that is 230 characters,
  // enough to wrap in the box.
  for (int i = 0; i < 40; ++i) line += QStringLiteral(" -sw%1").arg(i);
  w->lblFullCommandLine->setText(line);
  w->SSTab1->setCurrentIndex(frmAdvanced::TabStart);
  QApplication::processEvents();
  const QTextBlock block = w->lblFullCommandLine->document()->firstBlock();
  const QTextLayout* layout = block.layout();
  ASSERT_NE(layout, nullptr);
  ASSERT_GT(layout->lineCount(), 1) << "the line is long enough to wrap";
  // Each wrapped row must start right after a blank, so a hyphen is never left at the end of the
  // row above.
  for (int i = 1; i < layout->lineCount(); ++i) {
    const int start = layout->lineAt(i).textStart();
    EXPECT_EQ(line.at(start - 1), u' ') << "row " << i << " starts inside a switch";
  }
}

// ---- Leaving ----------------------------------------------------------------------------

TEST_F(AdvancedTest, TovikLeadsBackToTheMainWindowAndReopeningResetsEverything) {
  // Many controls are changed before the window is left, so reopening shows whether any of them
  // carries over.
  frmAdvanced* w = open();
  click(w, w->chkAdditional);
  QTest::keyClicks(w->txtAdditional, "+x");
  click(w, w->chkDMOn);
  click(w, w->optD3D);
  click(w, w->optLoop);
  pick(w, w->lstModel, "Gina");
  QTest::keyClick(w->GameAudio, Qt::Key_End);
  QTest::keyClick(w->FakeLagSlider, Qt::Key_End);
  click(w, w->cmdGenerate);
  click(w, w->cmdFullGen);

  // The Tovik item unloads this window and loads the main window; since a window stays loaded, the
  // program does not end.
  w->mnuFileitmTovik->trigger();
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>());
  EXPECT_FALSE(forms->isLoaded<tovik::advanced::frmAdvanced>());
  EXPECT_EQ(programEnds, 0);

  forms->unload<tovik::launcher::sp>();
  // The window opens again on its own, and everything is back to the fresh state: selections,
  // ticks, the hidden and emptied additional box, slider labels and command lines.
  w = open();
  settle();
  EXPECT_EQ(w->SSTab1->currentIndex(), frmAdvanced::TabStart);
  EXPECT_EQ(w->lstResol->count(), 6);
  EXPECT_EQ(w->lstModel->count(), 8);
  EXPECT_TRUE(w->lstModel->selectedItems().isEmpty());
  EXPECT_FALSE(w->chkAdditional->value());
  EXPECT_TRUE(w->txtAdditional->isHidden());
  EXPECT_EQ(w->txtAdditional->text(), "");
  EXPECT_FALSE(w->chkDMOn->value());
  EXPECT_TRUE(w->optSoftware->value());
  EXPECT_FALSE(w->optD3D->value());
  EXPECT_FALSE(w->optLoop->value());
  EXPECT_EQ(w->GameAudio->value(), 0);
  EXPECT_EQ(w->lblGameSound->text(), "");
  EXPECT_EQ(w->lblFakeLag->text(), "0");
  EXPECT_EQ(w->lblCommandLine->text(), "");
  EXPECT_EQ(w->lblFullCommandLine->text(), kProgram);
}

TEST_F(AdvancedTest, ClosingTheOnlyWindowEndsTheProgram) {
  // With no other window loaded, closing this one ends the program exactly once.
  frmAdvanced* w = open();
  w->close();
  settle();
  EXPECT_FALSE(forms->isLoaded<tovik::advanced::frmAdvanced>());
  EXPECT_EQ(programEnds, 1);
}

}  // namespace
