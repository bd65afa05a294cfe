// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 helpers: the encoding of one code point, shared by the settings file's UTF-16 text and
// the Qt layer's byte-keeping file names, and the cut of a string's last characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovik {

// Appends `code` to `out` as UTF-8. Surrogate values are encoded like any other, so that an
// unpaired UTF-16 unit survives a round trip.
inline void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// `text` without its last `count` characters, where a character is a lead byte with its
// continuation bytes (10xxxxxx): "crossfiré" less 4 is "cross". std::nullopt when `text` holds
// fewer than `count` characters.
inline std::optional<std::string_view> DropLastCharacters(std::string_view text,
                                                          std::size_t count) {
  std::size_t end = text.size();
  for (std::size_t dropped = 0; dropped < count; ++dropped) {
    if (end == 0) return std::nullopt;
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  return text.substr(0, end);
}

}  // namespace tovik
