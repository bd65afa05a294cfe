// On POSIX systems Tovik's files hold UTF-8, the same as its strings.
#include "core/settings/codepage.h"

namespace tovik {

std::string ToSystemCodePage(std::string_view utf8) {
  return std::string(utf8);
}

std::string FromSystemCodePage(std::string_view bytes) {
  return std::string(bytes);
}

std::size_t CodePagePrefixLength(std::string_view bytes, std::size_t count) {
  if (count >= bytes.size()) return bytes.size();
  // Step back over continuation bytes so that no UTF-8 sequence is cut in half.
  std::size_t n = count;
  while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace tovik
