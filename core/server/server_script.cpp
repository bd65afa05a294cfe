// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/server/server_script.h"

#include "core/common/codepage.h"
#include "core/files/textfile.h"
#include "core/server/script_encoding.h"
#include "core/settings/keys.h"

namespace tovik::server {

// Ticked switches in table order, then the five typed values on every call, then the password only
// when ticked.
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
  // An unticked box writes no line at all, leaving the game's own value in force.
  for (const auto& s : switches)
    if (s.ticked) lines.emplace_back(s.line);
  // The value follows one blank unchanged; an empty box gives "mp_fraglimit " with nothing after
  // it.
  lines.push_back("mp_fraglimit " + o.fraglimitvalue);
  lines.push_back("maxplayers " + o.maxplayersvalue);
  lines.push_back("sv_gravity " + o.sv_gravityvalue);
  lines.push_back("sv_maxspectators " + o.maxspectatorsvalue);
  lines.push_back("hostname " + o.partyname);
  if (o.password) lines.push_back("sv_password " + o.passwordvalue);
  return lines;
}

// Without a code page only control characters and ";" are looked for; WriteServerScript calls it
// that way and checks encoding line by line later.
std::optional<UnsafeValue> FindUnsafeValue(const ServerOptions& o,
                                           std::optional<unsigned> codePage) {
  const struct {
    ServerBox box;
    std::string_view variable;
    const std::string* value;  // nullptr when the line is not written
  } typed[] = {
      {ServerBox::fraglimitvalue, "mp_fraglimit", &o.fraglimitvalue},
      {ServerBox::maxplayersvalue, "maxplayers", &o.maxplayersvalue},
      {ServerBox::sv_gravityvalue, "sv_gravity", &o.sv_gravityvalue},
      {ServerBox::maxspectatorsvalue, "sv_maxspectators", &o.maxspectatorsvalue},
      {ServerBox::partyname, "hostname", &o.partyname},
      {ServerBox::passwordvalue, "sv_password", o.password ? &o.passwordvalue : nullptr},
  };
  for (const auto& t : typed) {
    // The password entry is null when unticked, so its value is never inspected.
    if (!t.value) continue;
    // Per value, control characters come first, then ";", then the code page: a value holding both
    // a line break and ";" reports ControlChar.
    if (HasControlChar(*t.value)) return UnsafeValue{t.box, t.variable, Fault::ControlChar};
    if (HasSemicolon(*t.value)) return UnsafeValue{t.box, t.variable, Fault::Semicolon};
    if (codePage && !EncodeInCodePage(*t.value, *codePage))
      return UnsafeValue{t.box, t.variable, Fault::CodePage};
  }
  return std::nullopt;
}

bool HasControlChar(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // C0 controls 0x00 to 0x1F except the tab 0x09, and DEL 0x7F.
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
  // Lines are joined with CR LF first, then the whole text goes through ToSystemCodePage at once.
  return ToSystemCodePage(text);
}

std::string ServerScriptPath(const std::filesystem::path& settingsFile) {
  // Plain concatenation with no separator added: a valve value "C:\HL\valve\" gives
  // "C:\HL\valve\tovik.cfg".
  return ini::Read(ini::kServerValve, settingsFile) + "tovik.cfg";
}

Result<std::string> WriteServerScript(const ServerOptions& options,
                                      const std::filesystem::path& settingsFile) {
  // Computed first so each refusal and write failure can carry it as the Error's subject.
  const std::string path = ServerScriptPath(settingsFile);
  // Every line is one console command: its variable, a blank and the value. Only a typed
  // value can hold what the console would read as the end of the command.
  if (const auto unsafe = FindUnsafeValue(options)) {
    Error error = Error::Of(unsafe->fault, path);
    error.field = std::string(unsafe->variable);
    return error;
  }
  // The game reads the script in its own code page (a Windows game its ANSI code page).
  const unsigned page = GameScriptCodePage(ini::Read(ini::kServerProgram, settingsFile));
  std::string bytes;
  for (const std::string& line : ServerScriptLines(options)) {
    // The CR LF is encoded with each line, so a refused line stops the loop before anything is
    // written.
    const std::optional<std::string> encoded = EncodeInCodePage(line + "\r\n", page);
    if (!encoded) {
      Error error = Error::Of(Fault::CodePage, path);
      // The text before the first blank is the console variable: "hostname Pérez" gives
      // "hostname".
      error.field = line.substr(0, line.find(' '));
      return error;
    }
    bytes += *encoded;
  }
  // The bytes are written only after every line has been encoded.
  const Result<void> written = ReplaceFileContents(PathFromUtf8(path), bytes);
  if (!written) return written.error();
  // Success returns the path written, in UTF-8.
  return path;
}

}  // namespace tovik::server
