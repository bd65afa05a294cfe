// Conversion between Tovik's UTF-8 strings and the system's 8-bit code page, used where bytes
// meet a file or a process (UTF-8 on POSIX systems, the ANSI code page on Windows).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovik {

std::string ToSystemCodePage(std::string_view utf8);
std::string FromSystemCodePage(std::string_view bytes);

// The longest prefix of `bytes` (code-page text) of at most `count` bytes that does not end
// inside a character.
std::size_t CodePagePrefixLength(std::string_view bytes, std::size_t count);

}  // namespace tovik

#include <filesystem>

namespace tovik {

// File-system paths from and to Tovik's UTF-8 strings.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace tovik
