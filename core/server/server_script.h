// tovik.cfg: the console script of a listen server, one console command per line, written
// into the game's valve folder for the player to run with "exec tovik.cfg".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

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

// True when `text` holds a carriage return or a line feed: such a value would add console
// commands of its own to the script.
bool HasLineBreak(std::string_view text);

// The file's bytes: every line followed by CR LF, in the system's 8-bit code page.
std::string ServerScriptBytes(const ServerOptions& options);

// Where the script goes: GAMEDIR/valve of `settingsFile` (read with "error!" and 200) followed
// directly by "tovik.cfg" (UTF-8). The valve value ends in the path separator when configured.
std::string ServerScriptPath(const std::filesystem::path& settingsFile);

struct ScriptResult {
  bool ok = false;
  std::string path;   // the file written (or that could not be written), UTF-8
  std::string error;  // the system's reason when !ok
};

// Writes tovik.cfg from `options`, replacing any earlier file whole: a failed write leaves the
// earlier file untouched. The folder is never created. A value that would reach the file with
// a line break is refused and nothing is written.
ScriptResult WriteServerScript(const ServerOptions& options,
                               const std::filesystem::path& settingsFile = SettingsPath());

}  // namespace tovik::server
