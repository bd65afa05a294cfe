// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between Tovik's UTF-8 strings and the system's 8-bit code page, used where bytes
// meet a file or a process (UTF-8 on POSIX systems, the ANSI code page on Windows).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovik {

std::string ToSystemCodePage(std::string_view utf8);
std::string FromSystemCodePage(std::string_view bytes);

// The length in bytes of the longest prefix of `bytes` (code-page text) that holds at most
// `count` characters and does not end inside one. On POSIX systems the characters are UTF-8
// code points; on Windows those of the code page.
std::size_t CodePagePrefixLength(std::string_view bytes, std::size_t count);

// The same for UTF-8 text whatever the system: at most `count` code points. A byte that does
// not start a well-formed sequence counts as one character.
inline std::size_t Utf8PrefixLength(std::string_view bytes, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < count && pos < bytes.size(); ++chars) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    const std::size_t width = lead < 0xC2   ? 1
                              : lead < 0xE0 ? 2
                              : lead < 0xF0 ? 3
                              : lead < 0xF5 ? 4
                                            : 1;
    std::size_t n = 1;
    while (n < width && pos + n < bytes.size() &&
           (static_cast<unsigned char>(bytes[pos + n]) & 0xC0) == 0x80)
      ++n;
    pos += n == width ? width : 1;
  }
  return pos;
}

// File-system paths from and to Tovik's UTF-8 strings.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace tovik
