// SPDX-License-Identifier: GPL-3.0-or-later
// The finder's input on Windows: the user's profile folder, the environment and Steam's folder
// as its installer records it in the registry.
#include <windows.h>

#include "core/common/utf16_win.h"
#include "core/setup/find_game.h"

namespace tovik::setup {
namespace {

// Reads a REG_SZ value in two calls: the first asks only for its size in bytes, the second fills a
// buffer of that many wide characters. A missing key or value, another type, or a size under one
// wide character gives "".
std::string RegistryText(HKEY root, const wchar_t* key, const wchar_t* name) {
  DWORD size = 0;
  if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS ||
      size < sizeof(wchar_t))
    return {};
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
    return {};
  // The size counts the terminating null, so the buffer is cut at its first null: "C:\Steam"
  // stored in 18 bytes fills 9 characters and keeps 8.
  value.resize(wcsnlen(value.c_str(), value.size()));
  return Narrow(value);
}

}  // namespace

FinderInput SystemFinderInput() {
  FinderInput input;
  input.windows = true;
  if (wchar_t* block = ::GetEnvironmentStringsW()) {
    // The block is a run of null-terminated NAME=value entries ended by an empty one; each step
    // moves past an entry and its null.
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1)
      input.environment.push_back(Narrow(entry));
    ::FreeEnvironmentStringsW(block);
  }
  input.home = EnvValue(input.environment, "USERPROFILE").value_or("");
  const struct {
    HKEY root;
    const wchar_t* key;
    const wchar_t* name;
  } places[] = {
      {HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath"},
      {HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Valve\\Steam", L"InstallPath"},
      {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Valve\\Steam", L"InstallPath"},
  };
  // All three places are read in this order, the user's key first; an unset one adds nothing, and
  // equal paths are all kept.
  for (const auto& place : places) {
    const std::string path = RegistryText(place.root, place.key, place.name);
    if (!path.empty()) input.steamInstallPaths.push_back(path);
  }
  return input;
}

}  // namespace tovik::setup
