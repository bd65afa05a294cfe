// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup/wizard_settings.h"

#include "core/common/utf8.h"
#include "core/settings/keys.h"

namespace tovik::setup {
namespace {

SettingWrite Write(const ini::Key& key, std::optional<std::string> value) {
  return {key, std::move(value)};
}

}  // namespace

// Nick is checked before clan, so only the first empty box is named; a box of blanks passes.
std::optional<Message> CheckName(const NameEntry& entry) {
  if (entry.nick.empty()) return Message{"Por favor, escribe tu nombre o nick", "Nick"};
  if (entry.clan.empty())
    return Message{"Por favor escribe el nombre de tu clan u organización", "Clan"};
  return std::nullopt;
}

std::vector<SettingWrite> NameWrites(const NameEntry& entry) {
  return {Write(ini::kUser, entry.nick), Write(ini::kCompany, entry.clan)};
}

std::vector<SettingWrite> PathsPageWrites(const PathsEntry& entry) {
  std::vector<SettingWrite> writes;
  // With TFC unticked the TFC folder key is not written at all, so whatever tovik.ini already
  // holds stays.
  if (entry.tfc) {
    writes.push_back(Write(ini::kTfc, "true"));
    writes.push_back(Write(ini::kTfcmaps, entry.tfcmaps));
  } else {
    writes.push_back(Write(ini::kTfc, "false"));
  }
  writes.push_back(Write(ini::kProgram, entry.program));
  writes.push_back(Write(ini::kMaps, entry.maps));
  return writes;
}

// The first failing check wins, in the order program, maps, TFC folder; the TFC folder only counts
// while TFC is ticked.
std::optional<Message> CheckPathsPage(const PathsEntry& entry) {
  if (entry.program.empty()) return Message{"Tienes que seleccionar donde está tovik.exe", ""};
  if (entry.maps.empty())
    return Message{"Por favor, selecciona donde está instalado Half-Life", ""};
  if (entry.tfc && entry.tfcmaps.empty())
    return Message{"Tienes que seleccionar donde está instalado TFC, o desactivar la casilla", ""};
  return std::nullopt;
}

// Always four writes in this order, tfcmaps even when TFC is unticked, so the stored TFC folder
// follows the box.
std::vector<SettingWrite> ConfigWrites(const PathsEntry& entry) {
  return {Write(ini::kTfc, entry.tfc ? "true" : "false"), Write(ini::kProgram, entry.program),
          Write(ini::kMaps, entry.maps), Write(ini::kTfcmaps, entry.tfcmaps)};
}

// Only the exact text "true" counts: "True", "error" or "" all mean not installed.
bool TfcInstalled(std::string_view tfcSetting) {
  return tfcSetting == "true";
}

std::string DropLast(std::string_view value, std::size_t count) {
  return std::string(DropLastCharacters(value, count).value_or(""));
}

// Worked through: maps "C:\HL\valve\maps" loses "maps" to give valve "C:\HL\valve\", and program
// "C:\HL\hl.exe" loses "hl.exe" to give dds "C:\HL\". tfcdir stays std::nullopt, removing the key,
// unless TFC is installed and its folder was read; firstuse=no is written last.
std::vector<SettingWrite> CompletionWrites(const StoredPaths& stored) {
  std::optional<std::string> tfcdir;
  if (TfcInstalled(stored.tfc) && stored.tfcmaps) tfcdir = DropLast(*stored.tfcmaps, 4);
  return {Write(ini::kValve, DropLast(stored.maps, 4)), Write(ini::kTfcdir, std::move(tfcdir)),
          Write(ini::kDds, DropLast(stored.program, 6)), Write(ini::kFirstuse, "no")};
}

}  // namespace tovik::setup
