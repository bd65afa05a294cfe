// Whole-file reads and atomic whole-file replacement, with the system's reason on failure.
#pragma once

#include <filesystem>
#include <string>

namespace tovik {

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file as bytes. Missing means there is no such file (nor folder entry).
ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                         std::string* error = nullptr);

// Writes `bytes` to a temporary file in the same folder and renames it over `file`, so that
// `file` is either the old file or the new one, never half written.
bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes,
                         std::string* error = nullptr);

}  // namespace tovik
