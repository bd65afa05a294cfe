// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "core/common/codepage.h"

namespace tovik {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // Built from a u8string, the path reads the bytes as UTF-8 rather than in the system's narrow
  // encoding.
  const std::u8string text(utf8.begin(), utf8.end());
  return std::filesystem::path(text);
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace tovik
