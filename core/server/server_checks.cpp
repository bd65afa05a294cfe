// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/server/server_checks.h"

#include <string>

namespace tovik::server {
namespace {

// The box as the refusal names it.
std::string_view Label(ServerBox box) {
  // The caption shown in the refusal; passwordvalue breaks out to the "Clave" after the switch,
  // which also covers any value not listed.
  switch (box) {
    case ServerBox::fraglimitvalue:
      return "Límite frags";
    case ServerBox::maxplayersvalue:
      return "Max. jugadores";
    case ServerBox::sv_gravityvalue:
      return "Gravedad";
    case ServerBox::maxspectatorsvalue:
      return "Max espectadores";
    case ServerBox::partyname:
      return "Nombre de tu servidor";
    case ServerBox::passwordvalue:
      break;
  }
  return "Clave";
}

// An information message naming no box, so the cursor is not moved.
ServerRefusal Missing(std::string text, std::string title) {
  return {{std::move(text), std::move(title), vbInformation}, std::nullopt};
}

}  // namespace

// Checks in order: empty name, ticked password left empty, a name of one blank, a maximum ping of
// one blank, a player count of one blank, then the characters of every typed value; the first
// failure is returned.
std::optional<ServerRefusal> CheckServerOptions(const ServerOptions& o, std::string_view maxping,
                                                ServerButton button, unsigned codePage) {
  // Save and SaveAndLaunch differ only in wording and titles, not in which checks run.
  const bool saving = button == ServerButton::Save;
  if (o.partyname.empty())
    return Missing(
        saving ? "Tienes que poner un nombre a tu servidor" : "Ponle un nombre a tu servidor", "");
  if (o.password && o.passwordvalue.empty())
    return Missing(saving ? "Por favor introduce un password odesactiva la casilla de clave"
                          : "Por favor, pon un password o quita el desactiva la casilla de clave",
                   saving ? "Error !" : "Error");
  // A name of exactly " " passes the emptiness check above and is caught here; two blanks pass
  // both.
  if (o.partyname == " ")
    return Missing(saving ? "Tienes que introducir el nombre de tu servidor"
                          : "Tienes que ponerle un nombre a tu servidor",
                   "Servidor");
  // The maximum ping is tested only for a single blank; it is not in ServerOptions, so the
  // character scan never sees it.
  if (maxping == " ") return Missing("Por favor introduce el máximo ping aceptado", "Max ping");
  if (o.maxplayersvalue == " ")
    return Missing("Por favor introduce el máximo de jugadores aceptado", "Max jugadores");

  // Each line of tovik.cfg is one console command: a pasted line break or another control
  // character would add commands or garble the line, and the console ends a command at ";".
  const auto unsafe = FindUnsafeValue(o, codePage);
  // With no unsafe value every check has passed.
  if (!unsafe) return std::nullopt;
  // E.g. the gravity box gives «Gravedad».
  const std::string label = "«" + std::string(Label(unsafe->box)) + "»";
  Message message;
  message.style = vbExclamation;
  message.title = "Carácter no válido";
  // The fault picks the text; only Semicolon also replaces the title.
  switch (unsafe->fault) {
    case Fault::ControlChar:
      message.text = label +
                     " tiene un salto de línea u otro carácter de control. Escríbelo en una sola "
                     "línea y sin caracteres invisibles: cada línea de tovik.cfg es una orden de "
                     "la consola.";
      break;
    case Fault::Semicolon:
      message.text = label +
                     " tiene un punto y coma. Quítalo: la consola del juego corta la orden en el "
                     "punto y coma y ejecutaría lo que sigue como otra orden.";
      message.title = "Punto y coma";
      break;
    // Any fault other than the two above gets this text, which names the page number, e.g. 1252.
    default:  // Fault::CodePage
      message.text = label +
                     " tiene un carácter que el juego no puede leer: el juego lee tovik.cfg en la "
                     "página de códigos " +
                     std::to_string(codePage) + ". Quita ese carácter o cámbialo por otro.";
      break;
  }
  // Unlike the earlier refusals, this one names the box so the cursor goes to it.
  return ServerRefusal{std::move(message), unsafe->box};
}

}  // namespace tovik::server
