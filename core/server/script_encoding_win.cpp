// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages on Windows: the game reads the system's ANSI code page.
#include <windows.h>

#include "core/common/codepage.h"
#include "core/common/utf16_win.h"
#include "core/files/dirlist.h"
#include "core/server/script_encoding.h"

namespace tovik::server {

// Every game on Windows is a Windows game, found or not.
unsigned ScriptCodePage(bool, const std::vector<std::string>&) {
  return ::GetACP();
}

std::optional<std::string> EncodeInCodePage(std::string_view utf8, unsigned page) {
  if (page == kUtf8Page || utf8.empty()) return std::string(utf8);
  const std::wstring wide = Widen(utf8);
  if (Narrow(wide) != utf8) return std::nullopt;  // not UTF-8 to begin with
  BOOL usedDefault = FALSE;
  const int size =
      ::WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                            nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        out.data(), size, nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

unsigned GameScriptCodePage(const std::string& program) {
  return ScriptCodePage(IsWindowsProgramFile(PathFromUtf8(program)), {});
}

}  // namespace tovik::server
