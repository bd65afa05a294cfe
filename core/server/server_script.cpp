#include "core/server/server_script.h"

#include "core/settings/codepage.h"
#include "core/settings/keys.h"
#include "core/settings/textfile.h"

namespace tovik::server {

std::vector<std::string> ServerScriptLines(const ServerOptions& o) {
  std::vector<std::string> lines;
  // One check box drives one line (falldamage two); a disabling option writes 0.
  const struct {
    bool ticked;
    const char* line;
  } switches[] = {
      {o.dl, "cl_allowdownload 1"},
      {o.ul, "cl_allowupload 1"},
      {o.falldamage, "mp_falldamage 0"},
      {o.mp_autocrosshair, "mp_autocrosshair 0"},
      {o.mp_flashlight, "mp_flashlight 1"},
      {o.sv_cheats, "sv_cheats 1"},
      {o.mp_forcerespawn, "mp_forcerespawn 1"},
      {o.mp_footsteps, "mp_footsteps 1"},
      {o.falldamage, "falldamage 1"},
      {o.mp_weaponstay, "mp_weaponstay 1"},
      {o.mp_friendlyfire, "mp_friendlyfire 1"},
      {o.chase_active, "chase_active 1"},
      {o.cl_download_ingame, "cl_download_ingame 0"},
  };
  for (const auto& s : switches)
    if (s.ticked) lines.emplace_back(s.line);
  lines.push_back("mp_fraglimit " + o.fraglimitvalue);
  lines.push_back("maxplayers " + o.maxplayersvalue);
  lines.push_back("sv_gravity " + o.sv_gravityvalue);
  lines.push_back("sv_maxspectators " + o.maxspectatorsvalue);
  lines.push_back("hostname " + o.partyname);
  if (o.password) lines.push_back("sv_password " + o.passwordvalue);
  return lines;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string ServerScriptBytes(const ServerOptions& options) {
  std::string text;
  for (const std::string& line : ServerScriptLines(options)) {
    text += line;
    text += "\r\n";
  }
  return ToSystemCodePage(text);
}

std::string ServerScriptPath(const std::filesystem::path& settingsFile) {
  return ini::Read(ini::kServerValve, settingsFile) + "tovik.cfg";
}

ScriptResult WriteServerScript(const ServerOptions& options,
                               const std::filesystem::path& settingsFile) {
  ScriptResult result;
  result.path = ServerScriptPath(settingsFile);
  for (const std::string& line : ServerScriptLines(options)) {
    if (HasLineBreak(line)) {
      result.error = "Un valor tiene un salto de línea y añadiría órdenes al archivo.";
      return result;
    }
  }
  const Result<void> written =
      ReplaceFileContents(PathFromUtf8(result.path), ServerScriptBytes(options));
  result.ok = written.ok();
  if (!written) result.error = written.error().system.message();
  return result;
}

}  // namespace tovik::server
