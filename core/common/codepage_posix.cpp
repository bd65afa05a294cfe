// SPDX-License-Identifier: GPL-3.0-or-later
// On POSIX systems Tovik's files hold UTF-8, the same as its strings.
#include "core/common/codepage.h"

namespace tovik {

std::string ToSystemCodePage(std::string_view utf8) {
  return std::string(utf8);
}

std::string FromSystemCodePage(std::string_view bytes) {
  return std::string(bytes);
}

std::size_t CodePagePrefixLength(std::string_view bytes, std::size_t count) {
  return Utf8PrefixLength(bytes, count);
}

}  // namespace tovik
