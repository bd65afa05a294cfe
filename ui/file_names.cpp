// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_names.h"

#include "core/common/utf8.h"

namespace tovik::ui {
namespace {

// Only bytes 0x80..0xFF are ever escaped, since ASCII always decodes: 0xE9 becomes U+DCE9.
constexpr char16_t kEscape = 0xDC00;

// The length of the valid UTF-8 sequence at the start of `s` and its code point; 0 when the
// first byte does not start one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeOne(std::string_view s, char32_t& code) {
  // s must not be empty: the first byte is read unchecked, and TextFromBytes calls this only while
  // bytes is non-empty.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  std::size_t length = 0;
  char32_t min = 0;
  // 0xC0 and 0xC1 are left out because they can only start overlong two-byte forms; 0xF5..0xFF
  // could only give values past U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    code = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    code = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    code = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short at the end fails here, so its bytes are escaped one at a time.
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, so it is overlong and rejected; ED A0 80 decodes to
  // 0xD800, a surrogate, and is rejected too.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

QString TextFromBytes(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    char32_t code = 0;
    std::size_t length = DecodeOne(bytes, code);
    if (length == 0) {
      // One byte is escaped and consumed, and decoding restarts at the next: "caf\xE9" gives c, a,
      // f, U+DCE9.
      text += QChar(static_cast<char16_t>(kEscape + static_cast<unsigned char>(bytes[0])));
      length = 1;
    } else if (code >= 0x10000) {
      text += QChar(QChar::highSurrogate(code));
      text += QChar(QChar::lowSurrogate(code));
    } else {
      text += QChar(static_cast<char16_t>(code));
    }
    bytes.remove_prefix(length);
  }
  return text;
}

std::string BytesFromText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    // A proper pair is re-encoded as one four-byte sequence and both units are consumed.
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
      ++i;
    } else if (unit >= kEscape + 0x80 && unit <= kEscape + 0xFF) {
      bytes += static_cast<char>(unit - kEscape);
    } else if (QChar::isSurrogate(unit)) {
      AppendUtf8(bytes, 0xFFFD);
    } else {
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace tovik::ui
