// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <string_view>

#include "core/common/utf16_win.h"
#include "core/files/dirlist.h"

namespace tovik {

bool IsFileAt(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // Anything the system reports that lacks the directory attribute counts as a file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolderAt(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace detail {

// The listing says what each entry is (a link to a folder is a folder); nothing is unknown.
void ScanFolder(const std::filesystem::path& folder, std::string_view pattern,
                std::vector<std::string>& names, std::vector<std::string>&) {
  // "*" asks for every entry; `pattern` is applied afterwards by MatchesPattern, the same as on
  // POSIX.
  const std::wstring query = (folder / L"*").wstring();
  WIN32_FIND_DATAW data{};
  // FindExInfoBasic leaves out the short 8.3 names, and FIND_FIRST_EX_LARGE_FETCH asks for larger
  // batches per call.
  HANDLE find = FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  constexpr DWORD kSkipped =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  do {
    // `continue` in a do-while jumps to the FindNextFileW condition, so skipping an entry still
    // advances the search.
    if (data.dwFileAttributes & kSkipped) continue;
    std::string name = Narrow(data.cFileName);
    // Narrow gives an empty string when a name cannot be converted; such entries are dropped.
    if (name.empty()) continue;
    if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

void ScanSubfolders(const std::filesystem::path& folder, std::vector<std::string>& names,
                    std::vector<std::string>&) {
  const std::wstring query = (folder / L"*").wstring();
  WIN32_FIND_DATAW data{};
  HANDLE find =
      FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchLimitToDirectories,
                       nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // FindExSearchLimitToDirectories is only advisory, so entries that are not folders are still
    // filtered here.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // The system's own hidden folders ($RECYCLE.BIN, System Volume Information).
    constexpr DWORD kSystemHidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // Only folders that are both hidden and system are left out; a folder that is merely hidden is
    // listed.
    if ((data.dwFileAttributes & kSystemHidden) == kSystemHidden) continue;
    const std::wstring_view wide(data.cFileName);
    if (wide == L"." || wide == L"..") continue;
    std::string name = Narrow(data.cFileName);
    if (name.empty()) continue;
    names.push_back(std::move(name));
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace detail
}  // namespace tovik
