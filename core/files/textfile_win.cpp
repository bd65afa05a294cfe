// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <functional>
#include <string>

#include "core/common/codepage.h"
#include "core/common/utf16_win.h"
#include "core/common/windows_error.h"
#include "core/files/textfile.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// A Windows error about `file` as an Error.
Error FileError(DWORD code, const fs::path& file) {
  return Error::FromSystem(tovik::WindowsError(code), PathToUtf8(file));
}

bool IsFolder(const fs::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Held while a Tovik process reads, changes and writes a file: a mutex named after the file's
// full path, so that two Tovik processes never write from the same old contents. A mutex that
// cannot be made leaves the file unlocked; one whose owner died is taken over. Writes take
// milliseconds: one held longer is waited for only a moment.
class FileMutex {
 public:
  explicit FileMutex(const fs::path& file) {
    std::error_code ec;
    std::wstring key = fs::absolute(file, ec).wstring();
    CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    const std::wstring name =
        L"Local\\tovik-file-" + std::to_wstring(std::hash<std::wstring>{}(key));
    handle_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!handle_) return;
    const DWORD waited = WaitForSingleObject(handle_, 250);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    busy_ = waited == WAIT_TIMEOUT;
  }
  ~FileMutex() {
    if (owned_) ReleaseMutex(handle_);
    if (handle_) CloseHandle(handle_);
  }
  FileMutex(const FileMutex&) = delete;
  FileMutex& operator=(const FileMutex&) = delete;
  bool busy() const { return busy_; }

 private:
  HANDLE handle_ = nullptr;
  bool owned_ = false;
  bool busy_ = false;
};

Result<void> Replace(const fs::path& file, const std::string& bytes) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(L".");
  // The new file keeps the old one's hidden, system and archive marks. A read-only file is
  // refused, as the system's own profile writer refuses it (a rename alone would replace it
  // where the file system lets it, e.g. under Wine).
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  const DWORD old = GetFileAttributesW(file.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY))
    return Error::FromErrno(EISDIR, PathToUtf8(file));
  if (old != INVALID_FILE_ATTRIBUTES) {
    if (old & FILE_ATTRIBUTE_READONLY) return FileError(ERROR_ACCESS_DENIED, file);
    const DWORD kept =
        old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    if (kept) attributes = kept;
  }
  fs::path temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder / (L"." + file.filename().wstring() + L"." +
                     std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
    handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return FileError(GetLastError(), file);
  }
  if (handle == INVALID_HANDLE_VALUE) return FileError(ERROR_FILE_EXISTS, file);
  DWORD written = 0;
  const bool ok =
      bytes.empty() ||
      (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
       written == bytes.size());
  const DWORD writeError = ok ? 0 : GetLastError();
  const bool flushed = ok && FlushFileBuffers(handle);
  const DWORD flushError = flushed ? 0 : GetLastError();
  CloseHandle(handle);
  if (!ok || !flushed) {
    DeleteFileW(temp.c_str());
    return FileError(ok ? flushError : writeError, file);
  }
  if (!MoveFileExW(temp.c_str(), file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileW(temp.c_str());
    return FileError(code, file);
  }
  return {};
}

}  // namespace

Result<std::optional<std::string>> ReadWholeFile(const fs::path& file) {
  if (IsFolder(file)) return Error::FromErrno(EISDIR, PathToUtf8(file));
  // Shared for deleting too, so that a writer may rename a new file over this one meanwhile.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
      return std::optional<std::string>();
    return FileError(code, file);
  }
  struct Closer {
    HANDLE handle;
    ~Closer() { CloseHandle(handle); }
  } closer{handle};
  if (GetFileType(handle) != FILE_TYPE_DISK) return Error::Of(Fault::NotAFile, PathToUtf8(file));
  LARGE_INTEGER size{};
  if (GetFileSizeEx(handle, &size) && static_cast<std::uintmax_t>(size.QuadPart) > kMaxTextFileSize)
    return Error::Of(Fault::TooLarge, PathToUtf8(file));
  std::string bytes;
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr))
      return FileError(GetLastError(), file);
    if (got == 0) break;
    bytes.append(chunk, got);
    if (bytes.size() > kMaxTextFileSize) return Error::Of(Fault::TooLarge, PathToUtf8(file));
  }
  return std::optional<std::string>(std::move(bytes));
}

void UseUnnamedTempFiles(bool) {}  // Windows has no unnamed files: always a named one

Result<void> UpdateFile(const fs::path& file, const FileChange& change) {
  const FileMutex mutex(file);
  if (mutex.busy()) return FileError(ERROR_LOCK_VIOLATION, file);
  auto before = ReadWholeFile(file);
  if (!before) return before.error();
  const Result<std::optional<std::string>> after = change(before.value());
  if (!after) return after.error();
  if (!after.value()) return {};
  return Replace(file, *after.value());
}

Result<void> ReplaceFileContents(const fs::path& file, const std::string& bytes) {
  const FileMutex mutex(file);
  if (mutex.busy()) return FileError(ERROR_LOCK_VIOLATION, file);
  return Replace(file, bytes);
}

}  // namespace tovik
