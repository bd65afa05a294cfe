// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/server/server_checks.h"
#include "tests/support/row_name.h"

namespace {

using namespace tovik::server;

// One row: an optional change to default options, the max-ping box text, the button pressed, and
// the message title, style and box that the refusal is expected to carry.
struct CheckCase {
  const char* name;
  std::function<void(ServerOptions&)> change;
  std::string maxping;
  ServerButton button;
  // The refusal expected; an empty text when the checks pass.
  std::string text;
  std::string title;
  int style;
  // std::nullopt for refusals that point at no particular box.
  std::optional<ServerBox> box;
};

// gtest prints a parameter through this overload, so failures show the row name instead of the raw
// bytes of a struct holding a std::function.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

class ServerChecks : public ::testing::TestWithParam<CheckCase> {};

// The code page a Windows game reads tovik.cfg in on a Western system.
constexpr unsigned kPage1252 = 1252;

TEST_P(ServerChecks, RefuseTheFirstFailingValueAndNameItsBox) {
  ServerOptions options;
  // Rows built with {} have an empty change, which is skipped here instead of being called.
  if (GetParam().change) GetParam().change(options);
  const auto refusal =
      CheckServerOptions(options, GetParam().maxping, GetParam().button, kPage1252);
  if (GetParam().text.empty()) {
    // The streamed text is evaluated only when the expectation fails, that is when a refusal
    // exists, so dereferencing it there is valid.
    EXPECT_FALSE(refusal.has_value()) << refusal->message.text;
    return;
  }
  // ASSERT ends the test on a missing refusal, so the dereferences below never touch an empty
  // optional.
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->message.text, GetParam().text);
  EXPECT_EQ(refusal->message.title, GetParam().title);
  EXPECT_EQ(refusal->message.style, GetParam().style);
  EXPECT_EQ(refusal->box, GetParam().box);
}

const auto kSave = ServerButton::Save;
const auto kLaunch = ServerButton::SaveAndLaunch;

// The row order pins the check order. On launch, an empty name is reported before the ticked empty
// password, and the two buttons word the empty-name message differently. A blank ping is reported
// before blank players. A frag-limit semicolon is reported ahead of a line break in the name, and
// a gravity character page 1252 lacks ahead of a later semicolon. An unticked password is never
// checked. Rows with style 64 point at no box, and rows with style 48 name one.
INSTANTIATE_TEST_SUITE_P(
    Rows, ServerChecks,
    ::testing::Values(
        CheckCase{"defaults pass", {}, "", kSave, "", "", 0, std::nullopt},
        CheckCase{"empty name on save", [](ServerOptions& o) { o.partyname.clear(); }, "", kSave,
                  "Tienes que poner un nombre a tu servidor", "", 64, std::nullopt},
        CheckCase{"empty name on launch, before the password",
                  [](ServerOptions& o) {
                    o.partyname.clear();
                    o.password = true;
                  },
                  "", kLaunch, "Ponle un nombre a tu servidor", "", 64, std::nullopt},
        CheckCase{"ticked empty password on launch", [](ServerOptions& o) { o.password = true; },
                  "", kLaunch,
                  "Por favor, pon un password o quita el desactiva la casilla de clave", "Error",
                  64, std::nullopt},
        CheckCase{"blank ping",
                  {},
                  " ",
                  kSave,
                  "Por favor introduce el máximo ping aceptado",
                  "Max ping",
                  64,
                  std::nullopt},
        CheckCase{"blank players after blank ping",
                  [](ServerOptions& o) { o.maxplayersvalue = " "; }, " ", kSave,
                  "Por favor introduce el máximo ping aceptado", "Max ping", 64, std::nullopt},
        CheckCase{"semicolon in the frag limit before a line break in the name",
                  [](ServerOptions& o) {
                    o.fraglimitvalue = "1;quit";
                    o.partyname = "a\nb";
                  },
                  "", kSave,
                  "«Límite frags» tiene un punto y coma. Quítalo: la consola del juego corta la "
                  "orden en el punto y coma y ejecutaría lo que sigue como otra orden.",
                  "Punto y coma", 48, ServerBox::fraglimitvalue},
        CheckCase{"control character in the ticked password",
                  [](ServerOptions& o) {
                    o.password = true;
                    o.passwordvalue = "a\x1B";
                  },
                  "", kLaunch,
                  "«Clave» tiene un salto de línea u otro carácter de control. Escríbelo en una "
                  "sola línea y sin caracteres invisibles: cada línea de tovik.cfg es una orden "
                  "de la consola.",
                  "Carácter no válido", 48, ServerBox::passwordvalue},
        CheckCase{"a character the game's code page cannot hold, before a later semicolon",
                  [](ServerOptions& o) {
                    o.sv_gravityvalue = "\xC5\x81";  // Ł
                    o.partyname = "a;b";
                  },
                  "", kSave,
                  "«Gravedad» tiene un carácter que el juego no puede leer: el juego lee "
                  "tovik.cfg en la página de códigos 1252. Quita ese carácter o cámbialo por "
                  "otro.",
                  "Carácter no válido", 48, ServerBox::sv_gravityvalue},
        CheckCase{"a password that is not ticked is not looked at",
                  [](ServerOptions& o) { o.passwordvalue = "a;b"; }, "", kSave, "", "", 0,
                  std::nullopt}),
    tovik::test::RowName());

}  // namespace
