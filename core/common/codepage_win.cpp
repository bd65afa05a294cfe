// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows Tovik's files hold the ANSI code page, as the game's own tools expect.
#include <windows.h>

#include "core/common/codepage.h"
#include "core/common/utf16_win.h"

namespace tovik {
std::string ToSystemCodePage(std::string_view utf8) {
  return Narrow(Widen(utf8), CP_ACP);
}

std::string FromSystemCodePage(std::string_view bytes) {
  return Narrow(Widen(bytes, CP_ACP));
}

std::size_t CodePagePrefixLength(std::string_view bytes, std::size_t count) {
  if (count >= bytes.size()) return bytes.size();
  // In a double-byte code page a lead byte must not be separated from its trail byte.
  std::size_t n = 0;
  while (n < count) {
    const std::size_t width = IsDBCSLeadByte(static_cast<BYTE>(bytes[n])) ? 2 : 1;
    if (n + width > count) break;
    n += width;
  }
  return n;
}

}  // namespace tovik
