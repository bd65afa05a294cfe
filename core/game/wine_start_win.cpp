// SPDX-License-Identifier: GPL-3.0-or-later
// tovik-wine-start.exe: how Tovik starts a Windows game under Wine on Linux. Wine's own loader
// (`wine hl.exe ...`) gives the game no window style and rebuilds its command line from the
// split arguments; this small Windows program, run by Wine, starts the game the way Tovik does
// on Windows: CreateProcessW with the program as the application name, the command line
// exactly as Tovik built it and STARTF_USESHOWWINDOW with the window style asked for.
//
// Input, on the standard input (Wine hands the Unix descriptor over as it is), each field
// ended by a NUL byte:
//   SHOW       the SW_ value for the game's window (3 maximised, 2 minimised), or "-" for none
//   PROGRAM    the game's Unix path
//   NAME       how the command line names the program; empty: the program's Windows path
//   ARGUMENTS  the rest of the command line after the name, unchanged
// The text is UTF-8; a byte that is not part of UTF-8 becomes U+FFFD, exactly as Wine turns
// the same byte in a Unix file name into text, so a map named "caf\xE9.bsp" is opened by the
// name the game is given. Nothing goes through a command line of its own, so the game's line
// may take all the 32,767 characters Windows allows. The game gets the working folder of this
// program, which Wine takes from the Unix working folder.
//
// Output, on the standard output: the verdict, "0" once the game is started, otherwise the
// Windows error code of the failure, then a line feed. The exit code is 0 or 1 to match. It
// never shows a window or a message box.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool ReadInput(std::string& input) {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return false;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, buffer, sizeof buffer, &got, nullptr))
      return GetLastError() == ERROR_BROKEN_PIPE;
    if (got == 0) return true;
    input.append(buffer, got);
  }
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // No MB_ERR_INVALID_CHARS: a stray byte becomes U+FFFD, as in Wine's file names.
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// The Windows path of a Unix path, through Wine's own conversion (the drive letters of the
// prefix decide it).
bool DosPath(const std::string& unixPath, std::wstring& dos) {
  using Convert = WCHAR*(CDECL*)(LPCSTR);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto convert = kernel ? reinterpret_cast<Convert>(reinterpret_cast<void*>(
                                    GetProcAddress(kernel, "wine_get_dos_file_name")))
                              : nullptr;
  if (!convert) return false;
  WCHAR* converted = convert(unixPath.c_str());
  if (!converted) return false;
  dos = converted;
  HeapFree(GetProcessHeap(), 0, converted);
  return true;
}

DWORD Start() {
  std::string input;
  if (!ReadInput(input)) return ERROR_INVALID_DATA;
  std::string fields[4];
  std::size_t at = 0;
  for (std::string& field : fields) {
    const std::size_t nul = input.find('\0', at);
    if (nul == std::string::npos) return ERROR_INVALID_DATA;
    field = input.substr(at, nul - at);
    at = nul + 1;
  }
  if (at != input.size() || fields[1].empty()) return ERROR_INVALID_DATA;

  int show = -1;
  if (fields[0] != "-") {
    if (fields[0].size() != 1 || fields[0][0] < '0' || fields[0][0] > '9')
      return ERROR_INVALID_DATA;
    show = fields[0][0] - '0';
  }
  std::wstring application;
  if (!DosPath(fields[1], application)) return ERROR_BAD_PATHNAME;
  std::wstring name = Wide(fields[2]);
  if (name.empty()) name = application;
  std::wstring commandLine = L"\"" + name + L"\"" + Wide(fields[3]);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (show >= 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
  }
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                      &startup, &info)) {
    const DWORD error = GetLastError();
    return error == 0 ? ERROR_GEN_FAILURE : error;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 0;
}

}  // namespace

int wmain() {
  // No "program not found" or crash boxes from the system, here or in the game.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  const DWORD verdict = Start();
  char line[16];
  const int n = std::snprintf(line, sizeof line, "%lu\n", static_cast<unsigned long>(verdict));
  DWORD written = 0;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE && n > 0)
    WriteFile(out, line, static_cast<DWORD>(n), &written, nullptr);
  return verdict == 0 ? 0 : 1;
}
