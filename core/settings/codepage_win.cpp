// On Windows Tovik's files hold the ANSI code page, as the game's own tools expect.
#include <windows.h>

#include "core/settings/codepage.h"

namespace tovik {
namespace {

std::wstring Widen(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                      nullptr, nullptr);
  return text;
}

}  // namespace

std::string ToSystemCodePage(std::string_view utf8) {
  return Narrow(Widen(utf8, CP_UTF8), CP_ACP);
}

std::string FromSystemCodePage(std::string_view bytes) {
  return Narrow(Widen(bytes, CP_ACP), CP_UTF8);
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
