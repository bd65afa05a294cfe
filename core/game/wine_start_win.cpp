// tovik-wine-start.exe: how Tovik starts a Windows game under Wine on Linux. Wine's own loader
// (`wine hl.exe ...`) gives the game no window style and rebuilds its command line from the
// split arguments; this small Windows program, run by Wine, starts the game the way Tovik does
// on Windows: CreateProcessW with the program as the application name, the command line
// exactly as Tovik built it and STARTF_USESHOWWINDOW with the window style asked for.
//
// Usage: tovik-wine-start.exe SHOW PROGRAM NAME ARGUMENTS
//   SHOW       the SW_ value for the game's window (3 maximised, 2 minimised), or "-" for none
//   PROGRAM    the game's Unix path
//   NAME       how the command line names the program; empty: the program's Windows path
//   ARGUMENTS  the rest of the command line after the name, unchanged
// The last three are UTF-8 written as hexadecimal digits, so that no quoting, blank or code
// page on the way through Wine can change a byte of them. The game gets the working folder
// of this program, which Wine takes from the Unix working folder.
//
// Exit code: 0 once the game is started; otherwise the Windows error code of the failure
// (codes past 250 as 251), 252 for a malformed call and 253 when the path cannot be
// converted. It never shows a window or a message box.
#include <windows.h>

#include <string>

namespace {

constexpr int kBadCall = 252;
constexpr int kNoDosPath = 253;

bool FromHex(const wchar_t* hex, std::string& bytes) {
  bytes.clear();
  auto digit = [](wchar_t c) -> int {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
  };
  for (const wchar_t* p = hex; *p; p += 2) {
    const int high = digit(p[0]);
    const int low = p[1] ? digit(p[1]) : -1;
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

bool Wide(const std::string& utf8, std::wstring& wide) {
  wide.clear();
  if (utf8.empty()) return true;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<std::size_t>(n));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), n);
  return true;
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

int ExitCodeOf(DWORD error) {
  return error == 0 ? 251 : error <= 250 ? static_cast<int>(error) : 251;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // No "program not found" or crash boxes from the system, here or in the game.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  if (argc != 5) return kBadCall;

  int show = -1;
  if (std::wstring(argv[1]) != L"-") {
    const std::wstring text = argv[1];
    if (text.size() != 1 || text[0] < L'0' || text[0] > L'9') return kBadCall;
    show = text[0] - L'0';
  }
  std::string program, name, arguments;
  if (!FromHex(argv[2], program) || !FromHex(argv[3], name) || !FromHex(argv[4], arguments) ||
      program.empty())
    return kBadCall;

  std::wstring application, wideName, wideArguments;
  if (!DosPath(program, application)) return kNoDosPath;
  if (!Wide(name, wideName) || !Wide(arguments, wideArguments)) return kBadCall;
  if (wideName.empty()) wideName = application;
  std::wstring commandLine = L"\"" + wideName + L"\"" + wideArguments;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (show >= 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
  }
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                      &startup, &info))
    return ExitCodeOf(GetLastError());
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 0;
}
