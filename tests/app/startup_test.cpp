// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the splash, then the wizard or the main window depending on MISC/firstuse.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "app/splash.h"
#include "launcher/sp.h"
#include "setup/firstuse.h"
#include "setup/paths_form.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace {

using tovik::app::splash;
using namespace tovik;

class StartupTest : public test::WindowTest {
 protected:
  void TearDown() override {
    splash::setWorkAfterShown(nullptr);
    WindowTest::TearDown();
  }
};

// Calls `action` whenever `target` receives an event of `type`, before the target handles it.
class OnEvent : public QObject {
 public:
  OnEvent(QObject* target, QEvent::Type type, std::function<void()> action)
      : type_(type), action_(std::move(action)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) action_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> action_;
};

TEST_F(StartupTest, SplashIsABorderlessPictureWithAThreeSecondTimer) {
  splash* s = show<splash>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(s->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen)
      << "not listed in the task bar";
  EXPECT_EQ(s->size(), QSize(611, 359));
  ASSERT_FALSE(s->picture->image().isNull()) << "the splash artwork is built in";
  EXPECT_EQ(s->picture->image().size(), QSize(611, 360));
  EXPECT_FALSE(s->picture->image().hasAlphaChannel());
  EXPECT_EQ(s->picture->pos(), QPoint(0, 0));
  EXPECT_TRUE(s->timer->isActive());
  EXPECT_TRUE(s->timer->isSingleShot());
  EXPECT_EQ(s->timer->interval(), 3000);
}

TEST_F(StartupTest, ClickingOrTypingOnTheSplashDoesNothing) {
  splash* s = show<splash>();
  QTest::mouseClick(s->picture, Qt::LeftButton);
  QTest::keyClick(s, Qt::Key_Escape);
  QTest::keyClick(s, Qt::Key_Return);
  EXPECT_FALSE(s->close());
  EXPECT_EQ(forms->loaded(), QStringList{"splash"});
  EXPECT_TRUE(s->timer->isActive());
}

TEST_F(StartupTest, SplashWindowIsOnScreenBeforeItsPictureIsShown) {
  splash* s = forms->load<splash>();
  ASSERT_NE(s, nullptr);
  int shown = 0;
  bool windowWasVisible = false;
  QRect windowOnScreen;
  OnEvent onShow(s->client(), QEvent::Show, [&] {
    ++shown;
    windowWasVisible = s->windowHandle() && s->windowHandle()->isVisible();
    windowOnScreen = s->geometry();
  });
  forms->show<splash>();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(windowWasVisible) << "the picture was shown before the window was on screen";
  EXPECT_TRUE(s->picture->isVisible()) << "the picture is there for the first paint";
  // The window went on screen at its full size, centred, not resized once its picture came.
  EXPECT_EQ(windowOnScreen.size(), QSize(611, 359));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((windowOnScreen.center() - screen.center()).manhattanLength(), 2);
  EXPECT_EQ(s->geometry(), windowOnScreen);
}

TEST_F(StartupTest, WorkAfterShownRunsOnceAfterTheFirstPaintBeforeTheNextWindow) {
  writeIni("[MISC]\r\nfirstuse=yes\r\n");
  int ran = 0;
  int paints = 0;
  int paintsBeforeWork = -1;
  bool nextWindowBeforeWork = true;
  splash::setWorkAfterShown([&] {
    ++ran;
    paintsBeforeWork = paints;
    nextWindowBeforeWork = forms->isLoaded<tovik::setup::firstuse1>();
  });
  splash* s = forms->load<splash>();
  ASSERT_NE(s, nullptr);
  OnEvent onPaint(s->picture, QEvent::Paint, [&] { ++paints; });
  forms->show<splash>();
  EXPECT_EQ(ran, 0) << "the work waits until the splash is painted";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }, 10000));
  EXPECT_GE(paintsBeforeWork, 1);
  EXPECT_FALSE(nextWindowBeforeWork);
  s->timer_Timer();
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::setup::firstuse1>());
  EXPECT_EQ(ran, 1);
}

TEST_F(StartupTest, WorkAfterShownRunsBeforeTheNextWindowWhenTheSplashWasNeverPainted) {
  writeIni("[MISC]\r\nfirstuse=no\r\ntfc=true\r\n");
  int ran = 0;
  bool nextWindowBeforeWork = true;
  splash::setWorkAfterShown([&] {
    ++ran;
    nextWindowBeforeWork = forms->isLoaded<tovik::launcher::sp>();
  });
  splash* s = forms->show<splash>();
  ASSERT_NE(s, nullptr);
  s->timer_Timer();  // straight away, before the event loop has painted anything
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(nextWindowBeforeWork);
  EXPECT_TRUE(forms->isLoaded<tovik::launcher::sp>());
  settle();
  EXPECT_EQ(ran, 1);
}

struct FirstUseCase {
  const char* name;
  std::optional<std::string> ini;  // std::nullopt: no settings file
  const char* opens;
};

class StartupChoice : public StartupTest, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(StartupChoice, TimerOpensTheNextWindowAndUnloadsTheSplash) {
  if (GetParam().ini) writeIni(*GetParam().ini);
  splash* s = show<splash>();
  s->timer_Timer();
  EXPECT_TRUE(forms->isLoadedByName(GetParam().opens));
  EXPECT_FALSE(forms->isLoaded<tovik::app::splash>());
  settle();
  EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartupChoice,
    ::testing::Values(FirstUseCase{"yes", "[MISC]\r\nfirstuse=yes\r\n", "firstuse1"},
                      FirstUseCase{"yes_with_blanks", "[misc]\r\n firstuse = yes \r\n",
                                   "firstuse1"},
                      FirstUseCase{"no", "[MISC]\r\nfirstuse=no\r\ntfc=true\r\n", "sp"},
                      FirstUseCase{"capital_Yes", "[MISC]\r\nfirstuse=Yes\r\ntfc=true\r\n", "sp"},
                      FirstUseCase{"YES", "[MISC]\r\nfirstuse=YES\r\ntfc=true\r\n", "sp"},
                      FirstUseCase{"missing_key", "[MISC]\r\ntfc=true\r\n", "sp"},
                      FirstUseCase{"no_file", std::nullopt, "sp"}),
    test::RowName());

TEST_F(StartupTest, TimerOfThreeSecondsOpensTheNextWindowOnce) {
  writeIni("[MISC]\r\nfirstuse=yes\r\n");
  splash* s = show<splash>();
  ASSERT_TRUE(s->timer->isActive());
  EXPECT_EQ(s->timer->interval(), 3000);
  EXPECT_FALSE(forms->isLoaded<tovik::setup::firstuse1>());
  int fired = 0;
  QObject::connect(s->timer, &QTimer::timeout, [&fired] { ++fired; });
  // The clock moves on: the timer fires now instead of in three seconds (the real wait is
  // checked once, below).
  s->timer->setInterval(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return forms->isLoaded<tovik::setup::firstuse1>(); }, 10000));
  EXPECT_FALSE(forms->isLoaded<tovik::app::splash>());
  EXPECT_EQ(fired, 1);
}

TEST_F(StartupTest, NextWindowOpensNoSoonerThanThreeSecondsAfterLoad) {
  writeIni("[MISC]\r\nfirstuse=yes\r\n");
  // Showing the splash loads it, and its load starts the timer.
  QElapsedTimer sinceLoad;
  sinceLoad.start();
  splash* s = show<splash>();
  qint64 changedAfter = -1;
  // Runs right after the splash's own handler has opened the next window.
  QObject::connect(s->timer, &QTimer::timeout, s, [&] {
    if (forms->isLoaded<tovik::setup::firstuse1>()) changedAfter = sinceLoad.elapsed();
  });
  EXPECT_EQ(s->timer->timerType(), Qt::PreciseTimer);
  ASSERT_TRUE(QTest::qWaitFor([&] { return changedAfter >= 0; }, 5000));
  EXPECT_GE(changedAfter, 3000);
}

#ifndef _WIN32
// Holds the lock that Tovik's settings writes take on the settings folder, as another Tovik
// stuck in the middle of a write would: flock treats each opening of the folder as a holder of
// its own, in this process as in any other.
class SettingsLockHolder {
 public:
  explicit SettingsLockHolder(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~SettingsLockHolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  SettingsLockHolder(const SettingsLockHolder&) = delete;
  SettingsLockHolder& operator=(const SettingsLockHolder&) = delete;
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// While another process holds the settings lock, start-up reads the settings without waiting
// for it (each read once waited 2 s for it, so start-up came 6 s late), and the configuration's
// "Ok" gives its one write up after a moment (it once froze 8.6 s), with one message and the
// file as it was.
TEST_F(StartupTest, AnotherProcessHoldingTheSettingsLockDelaysNothing) {
  const std::string before = "[MISC]\r\nfirstuse=no\r\ntfc=true\r\n";
  writeIni(before);
  SettingsLockHolder holder(ini().parent_path());
  ASSERT_TRUE(holder.locked());

  QElapsedTimer clock;
  clock.start();
  splash* s = show<splash>();
  s->timer_Timer();
  const qint64 startUp = clock.elapsed();
  ASSERT_TRUE(forms->isLoaded<launcher::sp>()) << "firstuse=no was read from the file";
  EXPECT_EQ(ui::ReadSetting(ini::kTfc), "true");
  EXPECT_LT(startUp, 1000) << "start-up waited for the settings lock";

  auto* window = show<setup::config>();
  clock.restart();
  QTest::mouseClick(window->cmdOK, Qt::LeftButton);
  const qint64 ok = clock.elapsed();
  EXPECT_LT(ok, 1000) << "\"Ok\" waited for the settings lock";
  const auto errors =
      std::count_if(messages.shown.begin(), messages.shown.end(),
                    [](const test::ShownMessage& m) { return m.style == ui::vbCritical; });
  EXPECT_EQ(errors, 1) << "one message for the click's writes";
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown[0].text.contains("está en uso"))
      << messages.shown[0].text.toStdString();
  EXPECT_EQ(FileBytes(ini()), before) << "none of the click's keys written";
  EXPECT_TRUE(forms->isLoaded<launcher::sp>()) << "the window still returns to the main window";
}
#endif

TEST_F(StartupTest, EveryWindowIsRegisteredWithItsCaption) {
  const std::pair<const char*, const char*> windows[] = {
      {"firstuse1", "Bienvenido al Tovik!"},
      {"firstuse2", "Nombre y organización"},
      {"firstuseconfig", "Configuración"},
      {"firstusedone", "Configuración "},
      {"config", "Configuración"},
      {"DirMaps", "Half-Life"},
      {"DirMapsTFC", "Half-Life"},
      {"configtfc", "Configuración inicial - directorio de mapas de TFC"},
      {"DM", "Configurar tu servidor Half-Life"},
      {"connect", "Utilidad de conexión Half-Life "},
      {"frmAdvanced", "Morvane"},
      {"frmAbout", "About the Tovik "},
      {"secret", "Los feos que hicieron este programa"},
  };
  writeIni("[MISC]\r\nuser=u\r\ncompany=c\r\n");
  for (const auto& [name, caption] : windows) {
    ui::Form* form = forms->loadByName(name);
    ASSERT_NE(form, nullptr) << name;
    EXPECT_EQ(form->windowTitle(), caption) << name;
  }
}

}  // namespace
