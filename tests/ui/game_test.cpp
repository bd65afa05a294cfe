// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game from a window: what reaches the starter, and the one Spanish message a
// failed start shows.
#include <gtest/gtest.h>

#include <cerrno>

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/common/windows_error.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/game.h"
#include "ui/msgbox.h"

namespace {

using namespace tovik;
using test::GameCall;
using test::WindowTest;

const std::string kProgram = "/juegos/Half Life/hl.exe";

using GameStartTest = WindowTest;

// StartGame hands the configured program, the whole command line and the window style to the
// starter unchanged. It makes one Start call and no change of folder, and shows nothing when the
// start succeeds.
TEST_F(GameStartTest, TheConfiguredProgramStartsWithTheRestOfTheLine) {
  ui::StartGame(nullptr, kProgram, kProgram + " -console +connect :27015",
                WindowStyle::MaximizedFocus);
  ASSERT_EQ(game.calls.size(), 1u) << "no change of folder";
  EXPECT_EQ(game.calls[0].kind, GameCall::Start);
  EXPECT_EQ(game.calls[0].program, kProgram);
  EXPECT_EQ(game.calls[0].text, kProgram + " -console +connect :27015");
  EXPECT_EQ(game.calls[0].style, WindowStyle::MaximizedFocus);
  EXPECT_TRUE(messages.shown.empty());
}

// The main window's start: into the game's folder, then the hl.exe there, named "hl.exe".
struct FolderCase {
  // The row's label, which test::RowName turns into the test's name.
  const char* name;
  // The program path as it stands in the settings.
  std::string configured;
  // The program the starter should receive: the configured path when its file name is hl.exe in
  // either case, otherwise the hl.exe in the same folder (valve.exe gives kProgram).
  std::string started;
};

class StartInItsFolder : public WindowTest, public ::testing::WithParamInterface<FolderCase> {};

// The order matters: first a ChangeDirectory into the folder of the configured path, then the
// start. The command line passes as given and begins with the bare "hl.exe", so it only works once
// the folder has been entered.
TEST_P(StartInItsFolder, ChangesIntoTheGameFolderAndStartsItsHlExe) {
  ui::StartGameInItsFolder(nullptr, GetParam().configured, "hl.exe +map c1a0 -dev",
                           WindowStyle::MaximizedFocus);
  ASSERT_EQ(game.calls.size(), 2u);
  EXPECT_EQ(game.calls[0].kind, GameCall::ChangeDirectory);
  // The folder is the configured path without its last part. In all three rows that is
  // "/juegos/Half Life", whatever the file name.
  EXPECT_EQ(game.calls[0].text, "/juegos/Half Life");
  EXPECT_EQ(game.calls[1].program, GetParam().started);
  EXPECT_EQ(game.calls[1].text, "hl.exe +map c1a0 -dev");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartInItsFolder,
    ::testing::Values(FolderCase{"hl exe", kProgram, kProgram},
                      FolderCase{"upper case name from a FAT partition", "/juegos/Half Life/HL.EXE",
                                 "/juegos/Half Life/HL.EXE"},
                      FolderCase{"another program name", "/juegos/Half Life/valve.exe", kProgram}),
    test::RowName());

// Each failure and the message it shows (title "Error al lanzar el juego", error icon).
struct MessageCase {
  // The row's label for test::RowName.
  const char* name;
  // The error the fake starter returns for this row.
  Error error;
  // The whole message expected: the path inside « » and then the reason.
  std::string text;
};

// The path in each message comes from the Error, not from the program handed to StartGame. The
// EISDIR row carries "/juegos/Half Life" and its message names that folder, although the start is
// for kProgram.
const MessageCase kMessageCases[] = {
    {"missing program", Error::FromErrno(ENOENT, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: no existe."},
    {"no permission", Error::FromErrno(EACCES, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: no tienes permiso."},
    {"not a program", Error::FromErrno(ENOEXEC, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: no es un programa que se pueda "
     "ejecutar."},
    {"not a program for Wine", Error::FromSystem(WindowsError(193), kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: no es un programa que se pueda "
     "ejecutar."},
    {"argument list too long", Error::FromErrno(E2BIG, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: la línea de órdenes es demasiado "
     "larga."},
    {"no wine", Error::Of(Fault::NoWine, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: es un programa de Windows y Wine no "
     "está instalado."},
    {"a folder", Error::FromErrno(EISDIR, "/juegos/Half Life"),
     "No se pudo lanzar el juego «/juegos/Half Life»: es una carpeta, no un archivo."},
    {"WINE names a missing program", Error::Of(Fault::WineVariableMissing, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: es un programa de Windows y la "
     "variable WINE nombra un programa que no existe."},
    {"Wine ended without starting the game", Error::Of(Fault::WineEnded, kProgram),
     "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: Wine terminó sin llegar a arrancar "
     "el juego."},
};

class StartFailure : public WindowTest, public ::testing::WithParamInterface<MessageCase> {};

// failStart makes the fake starter fail with the row's error. Exactly one message must come of it,
// with that row's wording, the fixed title and the critical icon.
TEST_P(StartFailure, ShowsOneSpanishMessageWithThePathAndTheReason) {
  game.failStart = true;
  game.startError = GetParam().error;
  ui::StartGame(nullptr, kProgram, kProgram + " -console", WindowStyle::MaximizedFocus);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QString::fromStdString(GetParam().text));
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartFailure, ::testing::ValuesIn(kMessageCases), test::RowName());

// When the folder cannot be entered, the message names the folder and not the program. started()
// stays empty, so the game is never run from some other directory.
TEST_F(GameStartTest, MissingGameFolderIsNamedAndNothingStarts) {
  game.failChangeDirectory = true;
  ui::StartGameInItsFolder(nullptr, kProgram, "hl.exe +map x", WindowStyle::MaximizedFocus);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "No se pudo entrar en la carpeta del juego «/juegos/Half Life»: no existe.");
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_TRUE(game.started().empty());
}

// An empty path, or the value a read of a missing setting gives, says where to set the path.
class NotConfigured : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// Both entry points give the same message, which points to the settings dialog. The single
// recorded call is a Start, so StartGameInItsFolder records no ChangeDirectory for such a path.
TEST_P(NotConfigured, SaysWhereToSetThePathAndEntersNoFolder) {
  const std::string program = GetParam();
  ui::StartGame(nullptr, program, program + " -console", WindowStyle::MaximizedFocus);
  ui::StartGameInItsFolder(nullptr, program, "hl.exe +map x", WindowStyle::MaximizedFocus);
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const auto& shown : messages.shown) {
    EXPECT_EQ(shown.text,
              "No se pudo lanzar el juego: la ruta del juego no está configurada "
              "(Editar › Configuración, Ctrl+C).");
    EXPECT_EQ(shown.style, ui::vbCritical);
  }
  ASSERT_EQ(game.calls.size(), 1u) << "the starter refused the path; no folder was entered";
  EXPECT_EQ(game.calls[0].kind, GameCall::Start);
}

// All three values count as not configured. "error" is what ReadSetting gives for a key that was
// never written.
INSTANTIATE_TEST_SUITE_P(Values, NotConfigured, ::testing::Values("", "error", "error!"));

// A start on its way (Wine setting up its prefix): the window is busy, not frozen, and one
// start of it is all that runs until the verdict comes.
class PendingStartTest : public WindowTest {
 protected:
  // holdStarts keeps every start pending until finishStart gives its verdict. The window is the
  // context whose cursor, status label and busy state the tests inspect.
  void SetUp() override {
    WindowTest::SetUp();
    game.holdStarts = true;
    window = std::make_unique<QWidget>();
    window->resize(200, 100);
  }
  void TearDown() override {
    window.reset();
    WindowTest::TearDown();
  }
  // The callback counts into `started`, so a test can tell whether the success step ran. It stays
  // 0 after a failure or once the window is gone.
  void start() {
    ui::StartGame(window.get(), kProgram, kProgram + " -console", WindowStyle::MaximizedFocus,
                  [this] { ++started; });
  }

  std::unique_ptr<QWidget> window;
  int started = 0;
};

// While a start is pending for a window, a second StartGame and a StartGameInItsFolder on that
// same window are both dropped. One call and one pending start are left.
TEST_F(PendingStartTest, TheWindowIsBusyAndASecondStartIsIgnoredUntilTheVerdict) {
  start();
  EXPECT_TRUE(ui::IsStarting(window.get()));
  EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
  start();
  ui::StartGameInItsFolder(window.get(), kProgram, "hl.exe", WindowStyle::MaximizedFocus);
  EXPECT_EQ(game.calls.size(), 1u) << "one start, no change of folder";
  EXPECT_EQ(game.pending(), 1u);

  // Another window is not held up by it.
  QWidget other;
  // A start for a different window goes through, so the count of pending starts rises to 2.
  ui::StartGame(&other, kProgram, kProgram + " -dev", WindowStyle::MaximizedFocus);
  EXPECT_EQ(game.pending(), 2u);

  // The verdict without an error settles this window's start. Busy state and busy cursor end, and
  // the success callback runs once.
  game.finishStart();
  EXPECT_FALSE(ui::IsStarting(window.get()));
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(messages.shown.empty());
  start();
  // 2 = the other window's start, still pending, plus this new one.
  EXPECT_EQ(game.pending(), 2u) << "a new start once the first is decided";
}

// The status label shows up only after a delay. QTRY polls up to 5 s for it, and the verdict takes
// it away again.
TEST_F(PendingStartTest, ALongStartShowsItsStatusUntilTheVerdict) {
  start();
  EXPECT_EQ(window->findChild<QLabel*>("lblStartStatus"), nullptr) << "not in the first second";
  QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QLabel*>("lblStartStatus"), 5000);
  EXPECT_EQ(window->findChild<QLabel*>("lblStartStatus")->text(), "Lanzando el juego…");
  game.finishStart();
  EXPECT_EQ(window->findChild<QLabel*>("lblStartStatus"), nullptr);
}

TEST_F(PendingStartTest, ALateFailureIsShownAndNothingElseRuns) {
  start();
  EXPECT_TRUE(messages.shown.empty());
  // The failure arrives after start() has returned. It is shown like an immediate one, the success
  // callback never runs, and the window stops being busy.
  game.finishStart(Error::Of(Fault::WineEnded, kProgram));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_EQ(messages.shown[0].text,
            "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: Wine terminó sin llegar a "
            "arrancar el juego.");
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(ui::IsStarting(window.get()));
}

TEST_F(PendingStartTest, AFailureAfterTheWindowIsGoneIsStillShown) {
  start();
  // The window is destroyed before the verdict. The failure message is still shown, because
  // messages do not depend on the window.
  window.reset();
  game.finishStart(Error::FromErrno(ENOENT, kProgram));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "No se pudo lanzar el juego «/juegos/Half Life/hl.exe»: no existe.");
  EXPECT_EQ(started, 0) << "nothing runs for a window that is gone";
}

// The player closes the last window (or picks "&Quitar") while Wine is still setting up: the
// program stays until the verdict, so that a failure is still shown, then ends.
struct EndCase {
  const char* name;
  // Whether the pending start ends with an error or with success.
  bool fails;
};

class EndWhileStarting : public PendingStartTest, public ::testing::WithParamInterface<EndCase> {};

// forms->end() while a start is pending does not end the program. The end comes with the verdict,
// after the failure message when there is one. A second end with nothing pending ends at once, so
// programEnds goes from 1 to 2.
TEST_P(EndWhileStarting, TheProgramEndsOnlyAfterTheVerdict) {
  start();
  forms->end();
  EXPECT_EQ(programEnds, 0) << "the verdict is still to come";
  window.reset();
  if (GetParam().fails) {
    game.finishStart(Error::FromErrno(ENOENT, kProgram));
    EXPECT_EQ(messages.shown.size(), 1u);
  } else {
    game.finishStart();
    EXPECT_TRUE(messages.shown.empty());
  }
  EXPECT_EQ(programEnds, 1);
  forms->end();
  EXPECT_EQ(programEnds, 2) << "with nothing on its way, the end is at once";
}

INSTANTIATE_TEST_SUITE_P(Rows, EndWhileStarting,
                         ::testing::Values(EndCase{"Fails", true}, EndCase{"Starts", false}),
                         test::RowName());

}  // namespace
