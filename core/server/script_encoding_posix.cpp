// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages on a POSIX system through iconv, as Wine reads them.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "core/common/codepage.h"
#include "core/files/dirlist.h"
#include "core/server/script_encoding.h"
#include "core/setup/find_game.h"

// The process environment as "NAME=value" strings, read only by GameScriptCodePage.
extern char** environ;

namespace tovik::server {

unsigned ScriptCodePage(bool windowsProgram, const std::vector<std::string>& environment) {
  // A non-Windows program gets UTF-8 whatever the locale; a Windows one gets the page Wine would
  // pick for LC_ALL, LC_CTYPE or LANG.
  return windowsProgram ? WineAnsiCodePage(CharacterLocale(environment)) : kUtf8Page;
}

std::optional<std::string> EncodeInCodePage(std::string_view utf8, unsigned page) {
  if (page == kUtf8Page) return std::string(utf8);
  // iconv names the page, e.g. 1252 gives "CP1252"; a page iconv does not know is refused like an
  // unencodable character.
  const std::string name = "CP" + std::to_string(page);
  const iconv_t converter = ::iconv_open(name.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(utf8);
  std::string out(in.size() * 4 + 16, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = ::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
  // Complete only if iconv reported no error, consumed all input, and the flush call with null
  // input, which writes any closing shift bytes, also succeeded.
  const bool complete =
      done != static_cast<std::size_t>(-1) && inLeft == 0 &&
      ::iconv(converter, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  ::iconv_close(converter);
  // glibc counts characters it replaced in its result; none may be.
  if (!complete || done != 0) return std::nullopt;
  // Keeps only the bytes written: the buffer size minus the room left.
  out.resize(out.size() - outLeft);
  return out;
}

unsigned GameScriptCodePage(const std::string& program) {
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) environment.emplace_back(*entry);
  // `program` is a UTF-8 path, converted before the file is inspected.
  return ScriptCodePage(IsWindowsProgramFile(PathFromUtf8(program)), environment);
}

}  // namespace tovik::server
