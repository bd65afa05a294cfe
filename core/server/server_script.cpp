#include "core/server/server_script.h"

#include "core/server/script_encoding.h"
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

bool HasControlChar(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

bool HasSemicolon(std::string_view text) {
  return text.find(';') != std::string_view::npos;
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

Result<std::string> WriteServerScript(const ServerOptions& options,
                                      const std::filesystem::path& settingsFile) {
  const std::string path = ServerScriptPath(settingsFile);
  // Every line is one console command: its variable, a blank and the value as typed. Only the
  // value can hold what the console would read as the end of the command.
  for (const std::string& line : ServerScriptLines(options)) {
    const std::size_t blank = line.find(' ');
    const std::string_view value =
        blank == std::string::npos ? std::string_view() : std::string_view(line).substr(blank + 1);
    const std::string variable = line.substr(0, blank);
    if (HasControlChar(value)) return Error::Of(Fault::ControlChar, variable);
    if (HasSemicolon(value)) return Error::Of(Fault::Semicolon, variable);
  }
  // The game reads the script in its own code page (a Windows game its ANSI code page).
  const unsigned page = GameScriptCodePage(ini::Read(ini::kServerProgram, settingsFile));
  std::string bytes;
  for (const std::string& line : ServerScriptLines(options)) {
    const std::optional<std::string> encoded = EncodeInCodePage(line + "\r\n", page);
    if (!encoded) return Error::Of(Fault::CodePage, line.substr(0, line.find(' ')));
    bytes += *encoded;
  }
  const Result<void> written = ReplaceFileContents(PathFromUtf8(path), bytes);
  if (!written) return written.error();
  return path;
}

}  // namespace tovik::server
