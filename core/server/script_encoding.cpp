// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/server/script_encoding.h"

#include "core/common/codepage.h"
#include "core/setup/find_game.h"

namespace tovik::server {
namespace {

// Folds only ASCII A to Z; bytes from 0x80 up, as in multibyte UTF-8 sequences, pass through
// unchanged, so the comparisons below match bytes exactly.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

unsigned WineAnsiCodePage(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier]
  const std::size_t at = locale.find('@');
  // The text after '@', lowercased and empty when there is none: "sr_RS@latin" gives "latin".
  const std::string modifier = at == std::string_view::npos ? "" : Lower(locale.substr(at + 1));
  const std::string_view name = locale.substr(0, std::min(locale.find('.'), at));
  const std::size_t underscore = name.find('_');
  // With no '_' the whole name is the language: "C" gives "c".
  const std::string language = Lower(name.substr(0, underscore));
  const std::string territory =
      underscore == std::string_view::npos ? "" : Lower(name.substr(underscore + 1));

  // An empty language, as in "" or ".UTF-8", also lands here.
  if (language.empty() || language == "c" || language == "posix") return 1252;  // en_US
  // Only TW, HK and MO get 950; zh with any other territory or none gets 936.
  if (language == "zh")
    return territory == "tw" || territory == "hk" || territory == "mo" ? 950 : 936;
  // Here the modifier, not the territory, picks the script: "sr_RS@latin" gives 1250 and "sr_RS"
  // gives 1251.
  if (language == "sr") return modifier == "latin" ? 1250 : 1251;
  if (language == "uz" || language == "az") return modifier == "cyrillic" ? 1251 : 1254;
  const struct {
    unsigned page;
    std::initializer_list<const char*> languages;
  } pages[] = {
      {1250, {"cs", "hu", "pl", "ro", "sk", "sl", "hr", "sq", "bs", "hsb", "dsb", "tk"}},
      {1251, {"ru", "uk", "be", "bg", "mk", "kk", "ky", "mn", "tt", "ba", "sah", "tg", "cv"}},
      {1253, {"el"}},
      {1254, {"tr"}},
      {1255, {"he", "yi"}},
      {1256, {"ar", "fa", "ur", "ps", "ug", "sd", "ku", "ckb"}},
      {1257, {"lt", "lv", "et", "ltg"}},
      {1258, {"vi"}},
      {874, {"th"}},
      {932, {"ja"}},
      {949, {"ko"}},
      {kUtf8Page,
       {"hi", "bn", "pa", "gu", "or", "ta", "te", "kn", "ml", "mr",  "as", "ne",  "si", "ka",
        "hy", "km", "lo", "am", "ti", "my", "bo", "dz", "sa", "kok", "iu", "chr", "dv", "syr"}},
  };
  // The first table entry listing the language decides; a language in no entry falls through to
  // 1252.
  for (const auto& entry : pages)
    for (const char* candidate : entry.languages)
      if (language == candidate) return entry.page;
  return 1252;  // the Western languages: es, en, fr, de, it, pt, nl, ca, the Nordic ones...
}

std::string CharacterLocale(const std::vector<std::string>& environment) {
  // An empty value is skipped like an unset one, so LANG still counts when LC_ALL is set to "".
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (std::optional<std::string> value = setup::EnvValue(environment, name);
        value && !value->empty())
      return *value;
  return "C";
}

}  // namespace tovik::server
