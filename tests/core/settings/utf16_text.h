// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-16LE settings files for the tests, as Notepad's "Unicode" save writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik::test {

// Well-formed UTF-8 text as UTF-16LE bytes after the byte-order mark FF FE.
inline std::string Utf16(std::string_view utf8) {
  std::string out = "\xFF\xFE";
  auto unit = [&out](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t c = width == 1 ? lead : lead & (0xFFu >> (width + 1));
    for (std::size_t k = 1; k < width; ++k) c = (c << 6) | (utf8[i + k] & 0x3Fu);
    i += width;
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

}  // namespace tovik::test
