// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/dirlist.h"

#include <algorithm>
#include <fstream>

#include "core/common/codepage.h"

namespace tovik {
namespace {
// Only ASCII letters are lowered; bytes of UTF-8 sequences (0x80 and up) stay as they are, so 'É'
// and 'é' differ.
unsigned char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool NameLess(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Lower(a[i]);
    const unsigned char y = Lower(b[i]);
    if (x != y) return x < y;
  }
  // Names that are equal ignoring case as far as the shorter one goes put the shorter first.
  if (a.size() != b.size()) return a.size() < b.size();
  // Same length and equal ignoring case: the byte order decides, so "README" comes before
  // "readme".
  return a < b;
}

namespace {

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return NameLess(a, b); });
}

// `listing`'s names and those of its unknown entries that `keep` accepts, sorted.
std::vector<std::string> Resolved(const std::filesystem::path& folder, Listing listing,
                                  bool (*keep)(const std::filesystem::path&)) {
  // Each unknown entry is looked at here, following links, which may wait on a file system that
  // hangs.
  for (std::string& name : listing.unknown)
    if (keep(folder / PathFromUtf8(name))) listing.names.push_back(std::move(name));
  // The sort runs after the unknown entries are appended, so both kinds end up in one order.
  SortNames(listing.names);
  return std::move(listing.names);
}

}  // namespace

Listing ListFilesAsListed(const std::filesystem::path& folder, std::string_view pattern) {
  Listing listing;
  if (folder.empty()) return listing;
  detail::ScanFolder(folder, pattern, listing.names, listing.unknown);
  SortNames(listing.names);
  SortNames(listing.unknown);
  return listing;
}

Listing ListFoldersAsListed(const std::filesystem::path& folder) {
  Listing listing;
  if (folder.empty()) return listing;
  detail::ScanSubfolders(folder, listing.names, listing.unknown);
  SortNames(listing.names);
  SortNames(listing.unknown);
  return listing;
}

std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern) {
  return Resolved(folder, ListFilesAsListed(folder, pattern), IsFileAt);
}

std::vector<std::string> ListFolders(const std::filesystem::path& folder) {
  return Resolved(folder, ListFoldersAsListed(folder), IsFolderAt);
}

bool IsWindowsProgramFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[2] = {};
  // A file that cannot be opened or holds fewer than two bytes makes the read fail, giving false.
  return in.read(head, 2) && head[0] == 'M' && head[1] == 'Z';
}

}  // namespace tovik
