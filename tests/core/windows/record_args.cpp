// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for hl.exe in the game-start test. It records how it was started into record.txt
// beside itself: UTF-8 fields, each ended by a NUL character: the current folder, the dwFlags
// and wShowWindow of its STARTUPINFO (decimal), the command line as the system hands it over,
// for each argument after the program's name a "1" when it names a file the game can open
// (else "0"), then each of those arguments as the C runtime splits them. The game-start
// tests run it on Windows (under Wine) and, cross-built, under Wine from the Linux build.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
  text.pop_back();  // the NUL
  return text;
}

std::wstring OwnFolder() {
  std::wstring path(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(n);
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string record;
  std::wstring folder(32768, L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  record += Utf8(folder.c_str()) + '\0';

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  record += std::to_string(startup.dwFlags) + '\0';
  record += std::to_string(startup.wShowWindow) + '\0';
  record += Utf8(GetCommandLineW()) + '\0';
  std::string opens;
  for (int i = 1; i < argc; ++i) {
    const HANDLE file = CreateFileW(argv[i], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    opens += file == INVALID_HANDLE_VALUE ? '0' : '1';
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  record += opens + '\0';
  for (int i = 1; i < argc; ++i) record += Utf8(argv[i]) + '\0';

  // Written aside and renamed, so the test never sees half a record.
  const std::wstring own = OwnFolder();
  const std::wstring temp = own + L"record.tmp";
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
      written == record.size();
  CloseHandle(file);
  if (!ok) return 1;
  return MoveFileExW(temp.c_str(), (own + L"record.txt").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                             : 1;
}
