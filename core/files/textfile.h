// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and atomic whole-file replacement of Tovik's small text files (tovik.ini,
// tovik.cfg), with the system's reason on failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/common/result.h"

namespace tovik {

// Tovik's files are a few hundred bytes; a file past this size is not read into memory.
inline constexpr std::uintmax_t kMaxTextFileSize = std::uintmax_t{64} << 20;

// Reads the whole file as bytes; std::nullopt when there is no such file. Only a regular file
// is read, and the read never waits (it takes no lock): a FIFO, a device or a folder is refused at
// once (Fault::NotAFile, or the system's "is a directory"), a file past kMaxTextFileSize with
// Fault::TooLarge.
Result<std::optional<std::string>> ReadWholeFile(const std::filesystem::path& file);

// What a read-modify-write makes of the file's bytes (std::nullopt: there is no file): the new
// bytes, std::nullopt to leave the file as it is, or the Error that refuses the change.
using FileChange =
    std::function<Result<std::optional<std::string>>(const std::optional<std::string>& before)>;

// Reads `file`, applies `change` and writes the result in one replacement, holding a lock on
// the file's folder throughout so that two Tovik processes never write from the same old
// contents; a lock that another process keeps is waited for only a moment (then the system's
// "busy"). The file is either the old one or the new one at every moment, even when the write
// is killed; a symbolic link is followed by the system's own rules and its target replaced. A
// file that is not writable is refused with the system's reason.
Result<void> UpdateFile(const std::filesystem::path& file, const FileChange& change);

// UpdateFile that does not look at the old contents: `file` now holds `bytes`.
Result<void> ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes);

// Tests take the way of systems without unnamed temporary files (a named temporary file, swept
// after a crash) with false; true, the default, uses them where the system offers them.
void UseUnnamedTempFiles(bool use);

}  // namespace tovik
