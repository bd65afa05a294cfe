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

namespace detail {
// Platform part: every visible file name of the folder, unsorted, filtered by `pattern`.
void ScanFolder(const std::filesystem::path& folder, std::string_view pattern,
                std::vector<std::string>& names);
}  // namespace detail

}  // namespace tovik
