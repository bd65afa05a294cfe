// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the game reads tovik.cfg in. The native Linux game reads UTF-8. A Windows game reads
// its ANSI code page: on Windows the system's, under Wine the one Wine derives from the locale
// (es_ES.UTF-8 gives 1252), so "Pérez" must reach the file as "P\xE9rez".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::server {

inline constexpr unsigned kUtf8Page = 65001;

// The ANSI code page Wine gives a Windows program in `locale` (an LC_CTYPE value such as
// "es_ES.UTF-8", "sr_RS@latin", "C"): Wine maps the language and country to a Windows locale and
// takes that locale's ANSI code page; "C" and "POSIX" count as en_US. Locales whose languages
// Windows writes only in Unicode get UTF-8.
unsigned WineAnsiCodePage(std::string_view locale);

// The locale that decides the character type: LC_ALL, else LC_CTYPE, else LANG (the first that
// is set and not empty), else "C".
std::string CharacterLocale(const std::vector<std::string>& environment);

// The code page of the script for `program`: its first two bytes "MZ" make it a Windows game
// (`windowsProgram`); then Wine's page for `environment`'s locale (POSIX) or the system's ANSI
// code page (Windows, for any program); else UTF-8.
unsigned ScriptCodePage(bool windowsProgram, const std::vector<std::string>& environment);

// `utf8` in code page `page`; std::nullopt when a character has no place in it (no best-fit
// replacement: "ł" is not written as "l").
std::optional<std::string> EncodeInCodePage(std::string_view utf8, unsigned page);

// The code page for the game that GAMEDIR/program names in `settingsFile`, with this process's
// environment.
unsigned GameScriptCodePage(const std::string& program);

}  // namespace tovik::server
