// SPDX-License-Identifier: GPL-3.0-or-later
// tovik.cfg: the console script of a listen server, one console command per line, written
// into the game's valve folder for the player to run with "exec tovik.cfg".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/settings/settings.h"

namespace tovik::server {

// What the server configurator holds when it saves, named after its controls. The defaults
// are the window's.
struct ServerOptions {
  bool dl = false;                  // "Permitir downloading"
  bool ul = false;                  // "Permitir uploading"
  bool falldamage = false;          // "Deshabilitar daño por caidas"
  bool mp_autocrosshair = false;    // "Desactivar autoapuntar"
  bool mp_flashlight = false;       // "Activar linterna"
  bool sv_cheats = false;           // "Permitir trucos"
  bool mp_forcerespawn = false;     // "Forzar respawn"
  bool mp_footsteps = false;        // "Oir pisadas"
  bool mp_weaponstay = false;       // "Armas despues de respawn"
  bool mp_friendlyfire = false;     // "Recibir fuego de compañeros"
  bool chase_active = false;        // "Vista de seguimiento"
  bool cl_download_ingame = false;  // "Deshabilitar downloading mientras juegas"
  bool password = false;            // "Clave :"
  std::string fraglimitvalue = "0";
  std::string maxplayersvalue = "32";
  std::string sv_gravityvalue = "800";
  std::string maxspectatorsvalue = "0";
  std::string partyname = "Mi server";
  std::string passwordvalue;  // written only when `password` is ticked
};

// The script's lines in the order they are written (UTF-8, without line ends). Text values go
// in exactly as typed.
std::vector<std::string> ServerScriptLines(const ServerOptions& options);

// The boxes of the server configurator whose typed values go into the script, in the order the
// script writes them.
enum class ServerBox {
  fraglimitvalue,
  maxplayersvalue,
  sv_gravityvalue,
  maxspectatorsvalue,
  partyname,
  passwordvalue,
};

// A typed value that the game's console would not read as one command, or cannot read at all.
struct UnsafeValue {
  ServerBox box;
  std::string_view variable;  // the console variable of its line ("hostname")
  Fault fault;                // Fault::ControlChar, Fault::Semicolon or Fault::CodePage
  bool operator==(const UnsafeValue&) const = default;
};

// The first typed value, in the script's order, that holds a control character or a ";", or,
// when `codePage` is given, a character that code page has no place for (script_encoding.h);
// each value is looked at for all three before the next. The password only when it is ticked.
std::optional<UnsafeValue> FindUnsafeValue(const ServerOptions& options,
                                           std::optional<unsigned> codePage = std::nullopt);

// True when `text` (UTF-8) holds a control character other than the tab: a line break, NUL,
// escape, delete or a C1 control. None of them belongs in a console command.
bool HasControlChar(std::string_view text);

// True when `text` holds ";": the game's console ends a command there and runs the rest as a
// command of its own.
bool HasSemicolon(std::string_view text);

// The file's bytes: every line followed by CR LF, in the system's 8-bit code page.
std::string ServerScriptBytes(const ServerOptions& options);

// Where the script goes: GAMEDIR/valve of `settingsFile` (read with "error!" and 200) followed
// directly by "tovik.cfg" (UTF-8). The valve value ends in the path separator when configured.
std::string ServerScriptPath(const std::filesystem::path& settingsFile);

// Writes tovik.cfg from `options`, replacing any earlier file whole: a failed write leaves the
// earlier file untouched. The folder is never created. Gives the path written (UTF-8); on
// failure the Error's subject is that path. A value holding a control character
// (Fault::ControlChar) or a ";" (Fault::Semicolon) is refused and nothing is written; the
// Error's field then names the console variable of the refused line ("hostname"). The file is in
// the code page of the game that GAMEDIR/program names (script_encoding.h); a character that page
// has no place for is refused the same way (Fault::CodePage).
Result<std::string> WriteServerScript(const ServerOptions& options,
                                      const std::filesystem::path& settingsFile = SettingsPath());

}  // namespace tovik::server
