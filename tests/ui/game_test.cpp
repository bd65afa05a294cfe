// Starting the game from a window: what reaches the starter, and the one Spanish message a
// failed start shows.
#include <gtest/gtest.h>

#include <cerrno>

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

TEST_F(GameStartTest, TheConfiguredProgramStartsWithTheRestOfTheLine) {
  EXPECT_TRUE(
      ui::StartGame(kProgram, kProgram + " -console +connect :27015", WindowStyle::MaximizedFocus));
  ASSERT_EQ(game.calls.size(), 1u) << "no change of folder";
  EXPECT_EQ(game.calls[0].kind, GameCall::Start);
  EXPECT_EQ(game.calls[0].program, kProgram);
  EXPECT_EQ(game.calls[0].text, kProgram + " -console +connect :27015");
  EXPECT_EQ(game.calls[0].style, WindowStyle::MaximizedFocus);
  EXPECT_TRUE(messages.shown.empty());
}

// The main window's start: into the game's folder, then the hl.exe there, named "hl.exe".
struct FolderCase {
  const char* name;
  std::string configured;
  std::string started;
};

class StartInItsFolder : public WindowTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(StartInItsFolder, ChangesIntoTheGameFolderAndStartsItsHlExe) {
  EXPECT_TRUE(ui::StartGameInItsFolder(GetParam().configured, "hl.exe +map c1a0 -dev",
                                       WindowStyle::MaximizedFocus));
  ASSERT_EQ(game.calls.size(), 2u);
  EXPECT_EQ(game.calls[0].kind, GameCall::ChangeDirectory);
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
  const char* name;
  Error error;
  const char* text;
};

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
};

class StartFailure : public WindowTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(StartFailure, ShowsOneSpanishMessageWithThePathAndTheReason) {
  game.failStart = true;
  game.startError = GetParam().error;
  EXPECT_FALSE(ui::StartGame(kProgram, kProgram + " -console", WindowStyle::MaximizedFocus));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(GetParam().text));
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartFailure, ::testing::ValuesIn(kMessageCases), test::RowName());

TEST_F(GameStartTest, MissingGameFolderIsNamedAndNothingStarts) {
  game.failChangeDirectory = true;
  EXPECT_FALSE(ui::StartGameInItsFolder(kProgram, "hl.exe +map x", WindowStyle::MaximizedFocus));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "No se pudo entrar en la carpeta del juego «/juegos/Half Life»: no existe.");
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_TRUE(game.started().empty());
}

// An empty path, or the value a read of a missing setting gives, says where to set the path.
class NotConfigured : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotConfigured, SaysWhereToSetThePathAndEntersNoFolder) {
  const std::string program = GetParam();
  EXPECT_FALSE(ui::StartGame(program, program + " -console", WindowStyle::MaximizedFocus));
  EXPECT_FALSE(ui::StartGameInItsFolder(program, "hl.exe +map x", WindowStyle::MaximizedFocus));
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

INSTANTIATE_TEST_SUITE_P(Values, NotConfigured, ::testing::Values("", "error", "error!"));

}  // namespace
