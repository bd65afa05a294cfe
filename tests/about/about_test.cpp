// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>

#include "about/frmAbout.h"
#include "about/secret.h"
#include "core/about/credits.h"
#include "launcher/sp.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/msgbox.h"

namespace {

using tovik::about::frmAbout;
using tovik::about::secret;
using tovik::launcher::sp;
using tovik::test::WindowTest;

const std::string kConfigured =
    "[MISC]\r\nfirstuse=no\r\ntfc=true\r\nuser=Centinela\r\ncompany=Los Feos\r\n";

class AboutTest : public WindowTest {
 protected:
  // The main window, and the About box opened through its menu item.
  frmAbout* openFromMenu() {
    main = show<sp>();
    EXPECT_NE(main, nullptr);
    if (!main) return nullptr;
    main->mnuHelpitmAbout->trigger();
    return forms->find<frmAbout>();
  }
  // Opens the credits without waiting for them to become the active window: their own timer
  // moves the text every 10 ms once events run, so the positions a test checks are those of
  // the ticks it makes itself.
  secret* showCredits() { return forms->show<secret>(); }
  // Makes the window the active one, as the player's click on its caption would.
  static void activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
  }
  // Whether any pixel of the widget, as drawn now, is the credits' yellow.
  static bool showsYellow(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(255, 255, 0)) return true;
    return false;
  }

  sp* main = nullptr;
};

// ---- About box -------------------------------------------------------------------------------

struct NamesCase {
  const char* name;
  std::optional<std::string> ini;  // std::nullopt: no settings file
  QString user;
  QString company;
};

const NamesCase kNamesCases[] = {
    {"nick and clan", kConfigured, "Centinela", "Los Feos"},
    {"no settings file", std::nullopt, "error", "error"},
    {"keys missing", "[MISC]\r\nfirstuse=no\r\ntfc=true\r\n", "error", "error"},
    {"only the nick", "[MISC]\r\nuser=Centinela\r\n", "Centinela", "error"},
    {"keys in another section", "[GAMEDIR]\r\nuser=Centinela\r\ncompany=Los Feos\r\n", "error",
     "error"},
    {"accents", "[MISC]\r\nuser=Niño Ñu\r\ncompany=Compañía Ávila\r\n", "Niño Ñu",
     "Compañía Ávila"},
};

void PrintTo(const NamesCase& c, std::ostream* out) {
  *out << c.name;
}

class AboutNamesTest : public AboutTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(AboutNamesTest, NameLinesComeFromTheSettings) {
  const NamesCase& c = GetParam();
  if (c.ini) writeIni(*c.ini);
  auto* about = show<frmAbout>();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->lblUser->text(), c.user);
  EXPECT_EQ(about->lblComp->text(), c.company);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(About, AboutNamesTest, ::testing::ValuesIn(kNamesCases),
                         tovik::test::RowName());

TEST_F(AboutTest, ShowsTheProductAndItsVersion) {
  auto* about = show<frmAbout>();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About the Tovik ");
  EXPECT_EQ(about->Label1->text(), "Tovik 2.0");
  EXPECT_EQ(about->Label2->text(),
            "Lanzador de mapas, servidor Deathmatch y de mapas con opciones avanzadas para "
            "Half-Life.");
  EXPECT_EQ(about->Label4->text(), "");
  EXPECT_EQ(about->cmdOK->text(), "OK");
  EXPECT_FALSE(about->Picture1->pixmap().isNull());
  EXPECT_EQ(about->Picture1->pixmap().size(), QSize(103, 97));
  // The name lines sit inside the framed box below the picture.
  EXPECT_EQ(about->lblUser->parentWidget(), about->Picture2);
  EXPECT_EQ(about->lblComp->parentWidget(), about->Picture2);
  EXPECT_GE(about->Picture2->y(), about->Picture1->geometry().bottom());
}

TEST_F(AboutTest, IsAFixedDialogCentredOnTheMainWindow) {
  writeIni(kConfigured);
  frmAbout* about = openFromMenu();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->windowType(), Qt::Dialog);
  EXPECT_FALSE(about->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(about->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(about->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(about->minimumSize(), about->maximumSize());
  // Owned by the main window, so it has no task-bar button of its own.
  ASSERT_NE(about->windowHandle(), nullptr);
  EXPECT_EQ(about->windowHandle()->transientParent(), main->windowHandle());
  const QPoint offset = about->frameGeometry().center() - main->frameGeometry().center();
  EXPECT_LE(std::abs(offset.x()), 2);
  EXPECT_LE(std::abs(offset.y()), 2);
}

struct CloseCase {
  const char* name;
  std::function<void(frmAbout*)> close;
  int okClicks;  // how often the close presses "OK"
};

const CloseCase kCloseCases[] = {
    {"ok button", [](frmAbout* about) { QTest::mouseClick(about->cmdOK, Qt::LeftButton); }, 1},
    {"enter", [](frmAbout* about) { QTest::keyClick(about, Qt::Key_Return); }, 1},
    {"keypad enter", [](frmAbout* about) { QTest::keyClick(about, Qt::Key_Enter); }, 1},
    {"escape", [](frmAbout* about) { QTest::keyClick(about, Qt::Key_Escape); }, 1},
    {"close box", [](frmAbout* about) { about->close(); }, 0},
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.name;
}

class AboutCloseTest : public AboutTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutCloseTest, MainWindowIsDisabledWhileOpenAndEnabledAfterwards) {
  writeIni(kConfigured);
  frmAbout* about = openFromMenu();
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(main->isEnabled());
  activate(about);
  QSignalSpy okClicks(about->cmdOK, &QPushButton::clicked);

  GetParam().close(about);

  EXPECT_EQ(okClicks.count(), GetParam().okClicks);
  EXPECT_FALSE(forms->isLoaded<tovik::about::frmAbout>());
  EXPECT_TRUE(main->isEnabled());
  settle();
  EXPECT_EQ(forms->find<sp>(), main);
  EXPECT_EQ(programEnds, 0);
  EXPECT_TRUE(messages.shown.empty());
  // Opened again, the box disables the main window again.
  main->mnuHelpitmAbout->trigger();
  EXPECT_TRUE(forms->isLoaded<tovik::about::frmAbout>());
  EXPECT_FALSE(main->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(About, AboutCloseTest, ::testing::ValuesIn(kCloseCases),
                         tovik::test::RowName());

TEST_F(AboutTest, MainWindowIgnoresClicksAndShortcutsWhileTheBoxIsOpen) {
  writeIni(kConfigured);
  main = show<sp>();
  ASSERT_NE(main, nullptr);
  activate(main);
  // The shortcuts reach the main window while it is enabled: Ctrl+R asks before resetting,
  // F1 opens the About box.
  messages.answers.push_back(tovik::ui::vbCancel);
  QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Estás seguro?");
  QTest::keyClick(main, Qt::Key_F1);
  ASSERT_TRUE(forms->isLoaded<tovik::about::frmAbout>());
  EXPECT_FALSE(main->isEnabled());

  // The player turns to the main window while the box is open.
  activate(main);
  ASSERT_EQ(QApplication::activeWindow(), main);
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QAction* item : {main->mnuConfigitmDMM, main->mnuFileitmMorvane, main->mnuFileMapcleItm,
                        main->mnuFileitmConnect, main->mnuFichieritmQuitter, main->mnuEdititmConfig,
                        main->mnuEdititmReset, main->mnuHelpitmAbout})
    spies.push_back(std::make_unique<QSignalSpy>(item, &QAction::triggered));
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_D, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier},
      {Qt::Key_Q, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
      {Qt::Key_R, Qt::ControlModifier}, {Qt::Key_F1, Qt::NoModifier},
      {Qt::Key_A, Qt::AltModifier},     {Qt::Key_E, Qt::AltModifier},
  };
  for (const auto& [key, modifiers] : keys) QTest::keyClick(main, key, modifiers);
  QTest::mouseClick(main->launch, Qt::LeftButton);
  QTest::mouseClick(main->optSP, Qt::LeftButton);
  QTest::mouseClick(main->chkClose, Qt::LeftButton);
  settle();

  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(main->optSP->value());
  EXPECT_FALSE(main->chkClose->value());
  EXPECT_EQ(programEnds, 0);
  EXPECT_EQ(forms->loaded(), QStringList({"frmAbout", "sp"}));
  EXPECT_TRUE(game.calls.empty());
}

TEST_F(AboutTest, DisabledMainWindowIgnoresACloseRequest) {
  writeIni(kConfigured);
  frmAbout* about = openFromMenu();
  ASSERT_NE(about, nullptr);
  ASSERT_NE(main->windowHandle(), nullptr);

  main->windowHandle()->close();  // the window manager's close request, as the close box sends
  main->close();
  settle();
  EXPECT_EQ(forms->loaded(), QStringList({"frmAbout", "sp"}));
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(programEnds, 0);

  // Enabled again, the main window closes as usual.
  QTest::mouseClick(about->cmdOK, Qt::LeftButton);
  main->windowHandle()->close();
  EXPECT_FALSE(forms->isLoaded<tovik::launcher::sp>());
}

TEST_F(AboutTest, UserLineShowsAMessageCompanyLineDoesNothing) {
  writeIni(kConfigured);
  frmAbout* about = openFromMenu();
  ASSERT_NE(about, nullptr);

  QTest::mouseClick(about->lblComp, Qt::LeftButton);
  QTest::mouseClick(about->lblUser, Qt::RightButton);
  EXPECT_TRUE(messages.shown.empty());

  QTest::mouseClick(about->lblUser, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, " Ese es tu nombre, no ? Entonces por qué pulsaste ahí? :)");
  EXPECT_EQ(messages.shown[0].style, 16);
  EXPECT_EQ(messages.shown[0].title, "Semos cortitos");
  // Nothing else changes.
  EXPECT_EQ(forms->find<frmAbout>(), about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->lblUser->text(), "Centinela");
  EXPECT_FALSE(main->isEnabled());
  EXPECT_FALSE(forms->isLoaded<tovik::about::secret>());
}

TEST_F(AboutTest, PictureOpensTheCreditsOnceAndTheyOutliveTheBox) {
  writeIni(kConfigured);
  frmAbout* about = openFromMenu();
  ASSERT_NE(about, nullptr);

  QTest::mouseClick(about->Picture1, Qt::LeftButton);
  auto* credits = forms->find<secret>();
  ASSERT_NE(credits, nullptr);
  EXPECT_TRUE(credits->isVisible());
  EXPECT_TRUE(credits->Timer1->isActive());
  EXPECT_TRUE(forms->isLoaded<tovik::about::frmAbout>());
  // The credits' own timer runs meanwhile (every 10 ms): a busy machine may let it tick
  // between any two events, so positions are compared, not counted from the start.
  const int opened = credits->lblTop();
  EXPECT_LE(opened, 3180);
  for (int tick = 0; tick < 5; ++tick) credits->Timer1_Timer();
  const int top = credits->lblTop();
  EXPECT_EQ(top, opened - 5 * 27);

  // A second click shows the same window; the text goes on from where it was, not from the
  // bottom again.
  credits->hide();
  QTest::mouseClick(about->Picture1, Qt::LeftButton);
  EXPECT_EQ(forms->find<secret>(), credits);
  EXPECT_TRUE(credits->isVisible());
  EXPECT_LE(credits->lblTop(), top) << "no restart from the bottom";
  int open = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<secret*>(window)) ++open;
  EXPECT_EQ(open, 1);

  // Closing the box leaves the credits open and scrolling.
  QTest::mouseClick(about->cmdOK, Qt::LeftButton);
  settle();
  EXPECT_FALSE(forms->isLoaded<tovik::about::frmAbout>());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_EQ(forms->find<secret>(), credits);
  EXPECT_TRUE(credits->isVisible());
  EXPECT_TRUE(credits->Timer1->isActive());
  EXPECT_TRUE(messages.shown.empty());
}

// ---- Credits window --------------------------------------------------------------------------

TEST_F(AboutTest, CreditsStartOutOfSightBelowThePicture) {
  auto* credits = showCredits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->lblTop(), 3180);
  EXPECT_EQ(credits->lbl->y(), 212);
  EXPECT_GE(credits->lbl->y(), credits->client()->height());
  EXPECT_FALSE(showsYellow(credits));

  // The lines rise into view from the lower edge.
  while (credits->lbl->y() > credits->client()->height() - 60) credits->Timer1_Timer();
  EXPECT_TRUE(showsYellow(credits));
}

TEST_F(AboutTest, CreditsLookAndPlace) {
  auto* credits = showCredits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->windowTitle(), "Los feos que hicieron este programa");
  EXPECT_EQ(credits->minimumSize(), credits->maximumSize());
  EXPECT_FALSE(credits->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(credits->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(credits->windowIcon().isNull());

  // The picture covers the whole client area; the text moves inside it.
  EXPECT_EQ(credits->pict->geometry(), QRect(0, 0, 346, 212));
  EXPECT_TRUE(credits->pict->geometry().contains(credits->client()->rect()));
  EXPECT_EQ(credits->pict->pixmap().size(), QSize(345, 210));
  EXPECT_EQ(credits->lbl->parentWidget(), credits->pict);

  const QFont font = credits->lbl->font();
  EXPECT_TRUE(font.bold());
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.25);
  EXPECT_EQ(font.families().value(0), "Arial");
  EXPECT_EQ(credits->lbl->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_FALSE(credits->lbl->autoFillBackground());
  EXPECT_TRUE(credits->lbl->alignment() & Qt::AlignHCenter);
  // Centred on the visible part of the picture, as high as its lines.
  const int middle = credits->lbl->x() + credits->lbl->width() / 2;
  EXPECT_LE(std::abs(middle - credits->client()->width() / 2), 1);
  const QStringList lines = credits->lbl->text().split('\n');
  EXPECT_EQ(lines.size(), 37);  // 36 lines, each ended by a line break
  EXPECT_EQ(lines.value(1), QStringLiteral("Tovik 2.0 - Créditos"));
  EXPECT_GE(credits->lbl->height(), 36 * QFontMetrics(font).lineSpacing());
  EXPECT_EQ(credits->lblHeight(), credits->lbl->height() * 15);
  // Every line but the rules fits the window's width.
  for (const QString& line : lines) {
    if (line.startsWith('=')) continue;
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), credits->client()->width() - 8)
        << line.toStdString();
  }
}

TEST_F(AboutTest, CreditsRiseEveryTickAndStartAgainFromTheBottom) {
  auto* credits = showCredits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->Timer1->interval(), 10);
  const int height = credits->lblHeight();
  ASSERT_GT(height, 0);

  const long long period = (3180 + height) / 27 + 1;
  for (long long tick = 1; tick <= period + 3; ++tick) {
    credits->Timer1_Timer();
    const int expected = tick == period ? 3180 : 3180 - 27 * static_cast<int>(tick % period);
    ASSERT_EQ(credits->lblTop(), expected) << "tick " << tick;
    ASSERT_EQ(credits->lbl->y(), tovik::about::TwipsToPixels(expected)) << "tick " << tick;
  }

  // The timer itself drives it.
  const int before = credits->lblTop();
  EXPECT_TRUE(QTest::qWaitFor([&] { return credits->lblTop() < before; }, 10000));
}

TEST_F(AboutTest, ClosedCreditsStopAndStartFromTheBottomWhenOpenedAgain) {
  writeIni(kConfigured);
  ASSERT_NE(show<sp>(), nullptr);
  auto* credits = showCredits();
  ASSERT_NE(credits, nullptr);
  for (int tick = 0; tick < 40; ++tick) credits->Timer1_Timer();
  const QPointer<QTimer> timer = credits->Timer1;

  credits->close();
  EXPECT_FALSE(forms->isLoaded<tovik::about::secret>());
  settle();
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(programEnds, 0);

  credits = showCredits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->lblTop(), 3180);
}

}  // namespace
