// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/utf16_win.h"

#include <windows.h>

namespace tovik {

std::wstring Widen(std::string_view text, unsigned codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A first call with no buffer only counts the UTF-16 units; the explicit length means no
  // terminating NUL is counted or written.
  const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  // A count that fails gives an empty string, the same as empty input.
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view wide, unsigned codePage) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // Works in the same two passes as Widen: it counts the bytes, then converts into a buffer of
  // exactly that size.
  const int n = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace tovik
