// SPDX-License-Identifier: GPL-3.0-or-later
// Steam's own text files (libraryfolders.vdf, appmanifest_*.acf): nested blocks of quoted keys
// and values. Only what Tovik needs to find the game is read from them; a file that is damaged,
// too large or nested too deeply gives nothing rather than a guess.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::setup {

// One key with either a text value or a block of further keys.
struct SteamNode {
  std::string key;
  std::string value;                // a text value ("" for a block)
  std::vector<SteamNode> children;  // a block's keys, in file order
  bool block = false;

  // The first key named `name` (letters in any case, as Steam reads them), or nullptr.
  const SteamNode* find(std::string_view name) const;
};

// Steam's files are a few kilobytes; anything past these limits is not one of them.
inline constexpr std::size_t kMaxSteamFileSize = std::size_t{1} << 20;
inline constexpr std::size_t kMaxSteamDepth = 32;
inline constexpr std::size_t kMaxSteamKeys = 20000;

// The keys at the top of the file: quoted strings (with \\ \" \n \t escapes) or bare words,
// "{ ... }" blocks, "//" comments to the end of the line and "[$WIN32]"-style conditions after
// a value (ignored). std::nullopt for anything else, an unbalanced block, or input past the limits.
std::optional<SteamNode> ParseSteamText(std::string_view text);

// The libraries that libraryfolders.vdf lists: today's form with a "path" key in each numbered
// block, and the older one with the path as the numbered key's value. In file order.
std::vector<std::string> SteamLibraryPaths(std::string_view libraryfolders);

// The folder name under steamapps/common that an appmanifest_*.acf gives ("installdir"); none
// when the file is not a manifest or the name is not a plain folder name.
std::optional<std::string> SteamInstallDir(std::string_view appmanifest);

}  // namespace tovik::setup
