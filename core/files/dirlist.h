// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a folder, as a file list shows them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// True when `name` matches `pattern` ('*' any run, '?' any one character), ignoring letter
// case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Orders names without regard to letter case (ties broken by the bytes, so the order is fixed).
bool NameLess(std::string_view a, std::string_view b);

// The names (UTF-8) of the files in `folder` that match `pattern`, hidden and system files and
// folders excluded, sorted by NameLess. A folder that does not exist or cannot be read gives an
// empty list.
std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern);

// The names (bytes as the system gives them; UTF-8 on Windows) of the folders in `folder`,
// hidden ones included, sorted by NameLess. Only `folder` itself is read: its subfolders are
// not opened and, where the system says what each entry is, not even looked at, so that a
// mount point whose file system hangs is listed without waiting for it. Links to folders
// count as folders. A folder that cannot be read gives an empty list.
std::vector<std::string> ListFolders(const std::filesystem::path& folder);

// A folder's entries as the folder's own listing tells them, without looking at any entry:
// `names` are what the listing says they are (sorted by NameLess); `unknown` (sorted too) are
// symbolic links and the entries of file systems that do not say, which only a look at each
// (IsFileAt, IsFolderAt) tells apart. That look follows the link, and may wait as long as the
// file system the link leads to: a window leaves it to another thread.
struct Listing {
  std::vector<std::string> names;
  std::vector<std::string> unknown;
};

// ListFiles without looking at any entry: `unknown` are those that match `pattern`.
Listing ListFilesAsListed(const std::filesystem::path& folder, std::string_view pattern);
// ListFolders without looking at any entry.
Listing ListFoldersAsListed(const std::filesystem::path& folder);

// Whether `path`, links followed, is a regular file / a folder.
bool IsFileAt(const std::filesystem::path& path);
bool IsFolderAt(const std::filesystem::path& path);

// True when the file at `path` begins with "MZ", the mark of a Windows program, whatever its
// name or execute bit says (every file on a FAT or NTFS partition has that bit).
bool IsWindowsProgramFile(const std::filesystem::path& path);

namespace detail {
// Platform part: every visible file name of the folder, unsorted, filtered by `pattern`; the
// entries that would need a look go to `unknown`.
void ScanFolder(const std::filesystem::path& folder, std::string_view pattern,
                std::vector<std::string>& names, std::vector<std::string>& unknown);
// Platform part: the subfolder names of `folder`, unsorted; the same for `unknown`.
void ScanSubfolders(const std::filesystem::path& folder, std::vector<std::string>& names,
                    std::vector<std::string>& unknown);
}  // namespace detail

}  // namespace tovik
