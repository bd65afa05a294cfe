// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "core/settings/settings.h"
#include "launcher/sp.h"
#include "server/connect.h"
#include "tests/support/input.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"
#include "ui/msgbox.h"

namespace {

using namespace tovik;

const std::string kProgram = "C:\\Juegos\\Half Life\\hl.exe";

class ConnectTest : public test::WindowTest {
 protected:
  // The ini is written before the window is shown; the later test that rewrites it between presses
  // shows that the program key is read again on each launch.
  void SetUp() override {
    WindowTest::SetUp();
    writeIni("[MISC]\r\ntfc=true\r\n[GAMEDIR]\r\nprogram=" + kProgram + "\r\n");
    window = show<server::connect>();
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs with a null
    // window.
    ASSERT_NE(window, nullptr);
  }

  // Presses Lanzar through the test input helper, so the button's own click handling runs as it
  // would for a user.
  void launch() { test::Click(window->cmdLaunch); }

  server::connect* window = nullptr;
};

TEST_F(ConnectTest, OpensWithTheDesignDefaults) {
  EXPECT_EQ(window->windowTitle(), "Utilidad de conexión Half-Life ");
  EXPECT_FALSE(window->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->client()->size(), QSize(222, 158));
  EXPECT_EQ(window->Frame1->title(), "Información del servidor : ");
  EXPECT_EQ(window->Label1->text(), "Dirección IP : ");
  // The label must be at least as wide as its size hint, so its caption is not clipped.
  EXPECT_GE(window->Label1->width(), window->Label1->sizeHint().width());
  EXPECT_EQ(window->sv_port->text(), "Puerto : ");
  EXPECT_EQ(window->ipadress->text(), "");
  EXPECT_EQ(window->port->text(), "27015");
  // 32767 is QLineEdit's default maximum length, so these two checks show that neither box sets a
  // smaller limit of its own.
  EXPECT_EQ(window->ipadress->maxLength(), 32767);
  EXPECT_EQ(window->port->maxLength(), 32767);
  EXPECT_EQ(window->close->text(), "Cerrar");
  EXPECT_FALSE(window->close->value());
  EXPECT_EQ(window->close->toolTip(), "");
  EXPECT_EQ(window->cmdLaunch->text(), "Lanzar");
  EXPECT_EQ(window->mnuFile->title(), "&Archivo");
  EXPECT_EQ(window->mnuFileitmTovik->text(), "&Tovik  ...");
  EXPECT_TRUE(window->mnuFileitmTovik->shortcut().isEmpty());
}

// One launch row: the text typed into the address and port boxes, and the exact command line the
// starter must receive.
struct LaunchCase {
  std::string name;
  QString address;
  QString port;
  std::string line;
};

// The rows show that the address and port are joined with a colon, with no trimming or checking.
// An empty address gives ":27015", an address that carries its own port gets a second one, and
// blanks stay where they were typed.
const LaunchCase kLaunchCases[] = {
    {"defaults with no address", "", "27015", kProgram + " -console +connect :27015"},
    {"address and port", "127.0.0.1", "27015", kProgram + " -console +connect 127.0.0.1:27015"},
    {"address with its own port", "10.0.0.5:27016", "27015",
     kProgram + " -console +connect 10.0.0.5:27016:27015"},
    {"empty port", "10.0.0.5", "", kProgram + " -console +connect 10.0.0.5:"},
    {"blanks as typed", " host name ", " 1 ", kProgram + " -console +connect  host name : 1 "},
};

// Lets gtest name a failing row by its name field instead of dumping the struct's bytes.
void PrintTo(const LaunchCase& c, std::ostream* out) {
  *out << c.name;
}

class ConnectLaunch : public ConnectTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ConnectLaunch, StartsTheGameMaximisedWithTheLineAsTyped) {
  const LaunchCase& c = GetParam();
  test::Type(window->ipadress, c.address);
  test::Type(window->port, c.port);
  launch();
  // Exactly one recorded call means the launch only starts the game; any extra call, such as a
  // folder change, would make the size 2.
  ASSERT_EQ(game.calls.size(), 1u) << "the folder is not changed";
  EXPECT_EQ(game.calls[0].kind, test::GameCall::Start);
  EXPECT_EQ(game.calls[0].text, c.line);
  EXPECT_EQ(game.calls[0].style, WindowStyle::MaximizedFocus);
  EXPECT_TRUE(messages.shown.empty());
  // The window stays loaded after a normal start because Cerrar is not ticked.
  EXPECT_TRUE(forms->isLoaded<tovik::server::connect>());
}

INSTANTIATE_TEST_SUITE_P(Rows, ConnectLaunch, ::testing::ValuesIn(kLaunchCases), test::RowName());

// The second ini has no program key, so the same press builds its line from the word "error" in
// place of the path.
TEST_F(ConnectTest, EachPressStartsAnotherGameAndMissingProgramReadsError) {
  launch();
  writeIni("[MISC]\r\ntfc=true\r\n");
  launch();
  EXPECT_EQ(game.started(), (std::vector<std::string>{kProgram + " -console +connect :27015",
                                                      "error -console +connect :27015"}));
}

// With Cerrar ticked, a start that succeeds unloads the window, and after settle the program has
// ended exactly once.
TEST_F(ConnectTest, CerrarClosesTovikAfterASuccessfulStart) {
  window->close->click();
  test::Type(window->ipadress, "127.0.0.1");
  launch();
  EXPECT_EQ(game.started().size(), 1u);
  EXPECT_FALSE(forms->isLoaded<tovik::server::connect>());
  settle();
  EXPECT_EQ(programEnds, 1);
}

// failStart makes the stub starter fail. The result is one critical message, a window that stays
// loaded and no program end, even with Cerrar ticked.
TEST_F(ConnectTest, CerrarKeepsTheWindowWhenTheStartFails) {
  game.failStart = true;
  window->close->click();
  launch();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_TRUE(forms->isLoaded<tovik::server::connect>());
  settle();
  EXPECT_EQ(programEnds, 0);
}

// holdStarts keeps the start pending. A second press starts nothing, the window still takes
// typing, and Cerrar waits until finishStart delivers the error, which is shown while the window
// stays.
TEST_F(ConnectTest, CerrarWaitsForTheVerdictAndALateFailureIsShown) {
  game.holdStarts = true;
  window->close->click();
  launch();
  launch();
  EXPECT_EQ(game.started().size(), 1u) << "one start while it is on its way";
  test::Type(window->ipadress, "10.0.0.1");
  EXPECT_EQ(window->ipadress->text(), "10.0.0.1") << "the window answers meanwhile";
  settle();
  ASSERT_TRUE(forms->isLoaded<tovik::server::connect>());
  game.finishStart(Error::FromErrno(ENOENT, kProgram));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            QString::fromStdString("No se pudo lanzar el juego «" + kProgram + "»: no existe."));
  settle();
  EXPECT_TRUE(forms->isLoaded<tovik::server::connect>());
  EXPECT_EQ(programEnds, 0);
}

#ifndef _WIN32
// The configured path keeps its own bytes, as the main window keeps them.
TEST_F(ConnectTest, AProgramPathInLatin1ReachesTheStarterAsItsBytes) {
  // The path holds a byte that is not valid UTF-8. It must reach the starter unchanged, both as
  // the program and inside the command line.
  const std::string latin1 = "/juegos/caf\xE9/hl.exe";
  writeIni("[MISC]\r\ntfc=true\r\n[GAMEDIR]\r\nprogram=" + latin1 + "\r\n");
  launch();
  ASSERT_EQ(game.calls.size(), 1u);
  EXPECT_EQ(game.calls[0].program, latin1);
  EXPECT_EQ(game.calls[0].text, latin1 + " -console +connect :27015");
}
#endif

// The Tovik item unloads this window and shows the main one without ending the program. Reopening
// through the main window's menu gives fresh boxes, so the typed address is not kept.
TEST_F(ConnectTest, TovikLeadsBackToTheMainWindow) {
  test::Type(window->ipadress, "127.0.0.1");
  window->mnuFileitmTovik->trigger();
  EXPECT_FALSE(forms->isLoaded<tovik::server::connect>());
  ASSERT_TRUE(forms->isLoaded<tovik::launcher::sp>());
  settle();
  EXPECT_EQ(programEnds, 0);
  forms->find<launcher::sp>()->mnuFileitmConnect->trigger();
  settle();
  auto* again = forms->find<server::connect>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ipadress->text(), "");
  EXPECT_EQ(again->port->text(), "27015");
}

TEST_F(ConnectTest, CloseBoxEndsTheProgramWhenNoWindowIsLeft) {
  // QWidget::close is named explicitly because the member called close is the Cerrar check box,
  // which hides the base method.
  window->QWidget::close();
  EXPECT_FALSE(forms->isLoaded<tovik::server::connect>());
  settle();
  EXPECT_EQ(programEnds, 1);
}

}  // namespace
