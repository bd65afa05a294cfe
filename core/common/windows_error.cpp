// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/windows_error.h"

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "core/common/utf16_win.h"
#endif

namespace tovik {
namespace {

#ifdef _WIN32
// The system's own description of a Windows error code, as UTF-8.
std::string SystemErrorText(unsigned long code) {
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address here,
  // hence the cast of `&text`; LocalFree releases it below.
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string result;
  if (n > 0 && text) {
    result = Narrow(std::wstring_view(text, n));
    // Trailing line breaks, blanks and periods are stripped: "Acceso denegado.\r\n" becomes
    // "Acceso denegado".
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.'))
      result.pop_back();
  }
  // The buffer is freed whenever one was set, even if nothing was converted.
  if (text) LocalFree(text);
  // An unknown code, or a message made only of blanks and periods, falls back to the number: 1234
  // gives "error de Windows 1234".
  if (result.empty()) result = "error de Windows " + std::to_string(code);
  return result;
}
#endif

class WindowsErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }

  std::string message(int code) const override {
#ifdef _WIN32
    return SystemErrorText(static_cast<unsigned long>(code));
#else
    // Off Windows the system's texts cannot be asked for, so only the number is given.
    return "error de Windows " + std::to_string(code);
#endif
  }

  // The mapping to std::errc is what lets a WindowsError compare equal to a generic condition:
  // WindowsError(3) == std::errc::no_such_file_or_directory holds.
  std::error_condition default_error_condition(int code) const noexcept override {
    switch (code) {
      case 2:    // ERROR_FILE_NOT_FOUND
      case 3:    // ERROR_PATH_NOT_FOUND
      case 15:   // ERROR_INVALID_DRIVE
      case 161:  // ERROR_BAD_PATHNAME
        return std::errc::no_such_file_or_directory;
      case 5:  // ERROR_ACCESS_DENIED
        return std::errc::permission_denied;
      case 32:  // ERROR_SHARING_VIOLATION
      case 33:  // ERROR_LOCK_VIOLATION
        return std::errc::device_or_resource_busy;
      case 19:  // ERROR_WRITE_PROTECT
        return std::errc::read_only_file_system;
      case 39:   // ERROR_HANDLE_DISK_FULL
      case 112:  // ERROR_DISK_FULL
        return std::errc::no_space_on_device;
      case 8:   // ERROR_NOT_ENOUGH_MEMORY
      case 14:  // ERROR_OUTOFMEMORY
        return std::errc::not_enough_memory;
      case 11:   // ERROR_BAD_FORMAT
      case 129:  // ERROR_CHILD_NOT_COMPLETE (a program for another system)
      case 191:  // ERROR_INVALID_EXE_SIGNATURE
      case 193:  // ERROR_BAD_EXE_FORMAT
      case 216:  // ERROR_EXE_MACHINE_TYPE_MISMATCH
        return std::errc::executable_format_error;
      case 206:  // ERROR_FILENAME_EXCED_RANGE
        return std::errc::filename_too_long;
      case 267:  // ERROR_DIRECTORY
        return std::errc::not_a_directory;
      default:
        // Any other code stays a condition of this category, equal only to the same Windows code.
        return {code, *this};
    }
  }
};

}  // namespace

const std::error_category& WindowsCategory() {
  // A single object for the process: error categories compare by address, so every WindowsError
  // must refer to this one.
  static const WindowsErrorCategory category;
  return category;
}

}  // namespace tovik
