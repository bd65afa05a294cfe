// SPDX-License-Identifier: GPL-3.0-or-later
// What the first-use wizard and the configuration window write to tovik.ini, in which order,
// and the checks that may refuse the wizard's pages. Plain values in, plain values out: the
// windows read their controls into these values and carry out the writes one by one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/message.h"
#include "core/settings/keys.h"

namespace tovik::setup {

// One WritePPS call; a value of std::nullopt removes the key. Two writes are the same when they
// store the same value under the same section and key name.
struct SettingWrite {
  ini::Key key;
  std::optional<std::string> value;
  bool operator==(const SettingWrite& other) const {
    return key.section == other.key.section && key.name == other.key.name && value == other.value;
  }
};

// The name page: nick and clan as typed (a text of blanks counts as filled).
struct NameEntry {
  std::string nick;
  std::string clan;
};

// A refusal is a message box with OK only and no icon; an empty title shows the program's.
std::optional<Message> CheckName(const NameEntry& entry);
std::vector<SettingWrite> NameWrites(const NameEntry& entry);

// The paths page of the wizard and the configuration window share these boxes.
struct PathsEntry {
  bool tfc = false;     // "Team Fortress Classic" ticked
  std::string program;  // the game executable
  std::string maps;     // the Half-Life map folder
  std::string tfcmaps;  // the TFC map folder
};

// The wizard's paths page writes these before it checks anything; the TFC folder only when
// TFC is ticked.
std::vector<SettingWrite> PathsPageWrites(const PathsEntry& entry);
std::optional<Message> CheckPathsPage(const PathsEntry& entry);

// The configuration window writes the four keys without any check, the TFC folder always.
std::vector<SettingWrite> ConfigWrites(const PathsEntry& entry);

// What the completion page reads back from tovik.ini.
struct StoredPaths {
  std::string maps;
  std::string tfc;                     // MISC/tfc as read
  std::optional<std::string> tfcmaps;  // read only when tfc is exactly "true"
  std::string program;
};

bool TfcInstalled(std::string_view tfcSetting);

// `value` without its last `count` characters (UTF-8 characters, not bytes); "" when it has
// no more than that.
std::string DropLast(std::string_view value, std::size_t count);

// valve, tfcdir (removed when TFC is not installed), dds, and last firstuse=no.
std::vector<SettingWrite> CompletionWrites(const StoredPaths& stored);

}  // namespace tovik::setup
