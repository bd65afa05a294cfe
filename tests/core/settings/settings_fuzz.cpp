// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the settings reader and writer: any file, any names, any value.
// The input is split at \x01 into the file's bytes, the section, the key, the value and a
// byte of options. Whatever comes in: no crash, no undefined behaviour, a refused write leaves
// the file as it was, a stored plain value reads back, a removed key reads as the default, a
// UTF-16 file stays UTF-16.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

// Printable ASCII (and tabs): what the reader gives back unchanged in any encoding.
bool IsPlain(std::string_view s) {
  for (const char c : s)
    if ((c < 0x20 && c != '\t') || c > 0x7E) return false;
  return true;
}

// What GetPPS(..., max 1000) gives for a stored plain value.
std::string Expected(std::string_view v) {
  while (!v.empty() && IsProfileSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsProfileSpace(v.back())) v.remove_suffix(1);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  v = v.substr(0, 999);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  return std::string(v);
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("tovik-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 1 && parts.size() < 5)
      parts.emplace_back();
    else
      parts.back() += static_cast<char>(data[i]);
  }
  parts.resize(5);
  const std::string& before = parts[0];
  const std::string& cat = parts[1];
  const std::string& cle = parts[2];
  const std::string& value = parts[3];
  const unsigned options = parts[4].empty() ? 0 : static_cast<unsigned char>(parts[4][0]);
  const bool remove = options & 1;
  const std::int32_t max = static_cast<std::int32_t>(options >> 1) - 8;

  const fs::path file = Folder() / "tovik.ini";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(before.data(), static_cast<std::streamsize>(before.size()));
  }
  (void)GetPPS(cat, cle, "error", max, file);

  const tovik::Result<void> written =
      WritePPS(cat, cle, remove ? std::nullopt : std::optional<std::string_view>(value), file);
  const std::string after = ReadAll(file);
  if (!written) {
    Check(after == before, "a refused write changed the file");
    return 0;
  }
  if (before.substr(0, 2) == "\xFF\xFE")
    Check(after.substr(0, 2) == "\xFF\xFE" && (after.size() - before.size()) % 2 == 0,
          "a UTF-16 file stays UTF-16");
  const std::string read = GetPPS(cat, cle, "error", 1000, file);
  if (remove)
    Check(read == "error", "a removed key reads as the default");
  else if (IsPlain(value) && IsPlain(cat) && IsPlain(cle))
    Check(read == Expected(value), "a stored value reads back");
  return 0;
}
