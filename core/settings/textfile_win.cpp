/*
 * Reads a whole file and replaces a file's contents on Windows, with system error codes turned
 * into UTF-8 text for the caller. ReadWholeFile opens the file with every share mode and appends
 * 64 KiB chunks until ReadFile returns zero bytes. ReplaceFileContents writes a new temporary file
 * in the target's folder, flushes it and moves it over the target, so readers see either the old
 * or the new contents. Both report failures through Fail, which fills the optional error string
 * from SystemErrorText.
 */
#include <windows.h>

#include <string>

#include "core/common/utf16_win.h"
#include "core/settings/system_error.h"
#include "core/settings/textfile.h"

namespace tovik {
namespace {

// Fills `error` when one is given and always returns false, so bool functions can end with `return
// Fail(...)`.
bool Fail(std::string* error, DWORD code) {
  if (error) *error = SystemErrorText(code);
  return false;
}

}  // namespace

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string result;
  if (n > 0 && text) {
    result = Narrow(std::wstring_view(text, n));
    // Trims trailing line breaks, blanks and full stops, e.g. "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.'))
      result.pop_back();
  }
  if (text) LocalFree(text);
  // When there is no system text for the code, the result is "error " and the number, e.g. "error
  // 1234".
  if (result.empty()) result = "error " + std::to_string(code);
  return result;
}

ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                         std::string* error) {
  bytes.clear();
  // Shared for deleting too, so that a writer may rename a new file over this one meanwhile.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // A missing file or folder is not a failure: the caller gets Missing with empty bytes and no
    // error text.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return ReadStatus::Missing;
    Fail(error, code);
    return ReadStatus::Failed;
  }
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
      const DWORD code = GetLastError();
      CloseHandle(handle);
      bytes.clear();
      Fail(error, code);
      return ReadStatus::Failed;
    }
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  CloseHandle(handle);
  return ReadStatus::Ok;
}

bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes,
                         std::string* error) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(L".");
  // The new file keeps the old one's hidden, system and archive marks. A read-only file is
  // refused, as the system's own profile writer refuses it (a rename alone would replace it
  // where the file system lets it, e.g. under Wine).
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  const DWORD old = GetFileAttributesW(file.c_str());
  // Only an existing target that is not a folder passes on its marks; a missing file gets
  // FILE_ATTRIBUTE_NORMAL.
  if (old != INVALID_FILE_ATTRIBUTES && !(old & FILE_ATTRIBUTE_DIRECTORY)) {
    if (old & FILE_ATTRIBUTE_READONLY) return Fail(error, ERROR_ACCESS_DENIED);
    const DWORD kept =
        old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so the kept marks replace it rather than
    // being combined with it.
    if (kept) attributes = kept;
  }
  std::filesystem::path temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  // The temporary name is "." + file name + "." + process id + "-" + attempt. CREATE_NEW fails on
  // a name that already exists, so such a name moves on to the next attempt, up to 100 attempts.
  // Any other failure ends the write.
  for (unsigned attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder / (L"." + file.filename().wstring() + L"." +
                     std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
    handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return Fail(error, GetLastError());
  }
  if (handle == INVALID_HANDLE_VALUE) return Fail(error, ERROR_FILE_EXISTS);
  DWORD written = 0;
  const bool ok =
      bytes.empty() ||
      (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
       written == bytes.size());
  // The write's error code is saved before FlushFileBuffers and CloseHandle can change the last
  // error.
  const DWORD writeError = ok ? 0 : GetLastError();
  const bool flushed = ok && FlushFileBuffers(handle);
  CloseHandle(handle);
  if (!ok || !flushed) {
    DeleteFileW(temp.c_str());
    return Fail(error, ok ? GetLastError() : writeError);
  }
  // On failure the temporary file is removed, and the target keeps its old contents.
  if (!MoveFileExW(temp.c_str(), file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileW(temp.c_str());
    return Fail(error, code);
  }
  return true;
}

}  // namespace tovik
