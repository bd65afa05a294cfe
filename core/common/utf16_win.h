// SPDX-License-Identifier: GPL-3.0-or-later
// Text between Tovik's UTF-8 strings (or an 8-bit code page) and the UTF-16 of the Windows API
// (Windows only).
#pragma once

#include <string>
#include <string_view>

namespace tovik {

inline constexpr unsigned kUtf8CodePage = 65001;  // CP_UTF8

// `text` in `codePage` as UTF-16. Bytes that are not valid in the code page become U+FFFD.
std::wstring Widen(std::string_view text, unsigned codePage = kUtf8CodePage);

// `wide` in `codePage`. Characters the code page cannot hold become its default character.
std::string Narrow(std::wstring_view wide, unsigned codePage = kUtf8CodePage);

}  // namespace tovik
