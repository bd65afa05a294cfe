// SPDX-License-Identifier: GPL-3.0-or-later
// tovik.cfg in the game's code page: the page Wine gives a Windows game in each locale, the
// conversion that refuses what a page cannot hold, and the bytes that reach the file.
#include "core/server/script_encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/common/codepage.h"
#include "core/server/server_script.h"
#include "core/settings/settings.h"
#include "tests/core/support/files.h"
#include "tests/support/row_name.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace tovik::server;

// A locale string as read from the environment, with the Windows ANSI code page the row expects
// WineAnsiCodePage to pick for it.
struct LocaleCase {
  const char* name;
  const char* locale;
  unsigned page;
};

class WinePage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(WinePage, FollowsTheLocalesLanguageAndCountry) {
  EXPECT_EQ(WineAnsiCodePage(GetParam().locale), GetParam().page);
}

// For most rows the language decides the page, but the country splits Chinese (China and Singapore
// give 936, Taiwan and Hong Kong 950). The @latin modifier moves Serbian from 1251 to 1250, and
// de_DE with @euro still gives 1252. C, C.UTF-8, POSIX and an empty locale give 1252, and
// languages with no ANSI page give kUtf8Page.
const LocaleCase kLocales[] = {
    {"spanish_spain", "es_ES.UTF-8", 1252},
    {"spanish_mexico", "es_MX.utf8", 1252},
    {"english", "en_GB.UTF-8", 1252},
    {"french", "fr_FR.UTF-8", 1252},
    {"german_with_modifier", "de_DE.UTF-8@euro", 1252},
    {"portuguese_brazil", "pt_BR", 1252},
    {"c", "C", 1252},
    {"c_utf8", "C.UTF-8", 1252},
    {"posix", "POSIX", 1252},
    {"empty", "", 1252},
    {"russian", "ru_RU.UTF-8", 1251},
    {"ukrainian", "uk_UA.UTF-8", 1251},
    {"polish", "pl_PL.UTF-8", 1250},
    {"czech", "cs_CZ.UTF-8", 1250},
    {"hungarian", "hu_HU.UTF-8", 1250},
    {"serbian_cyrillic", "sr_RS.UTF-8", 1251},
    {"serbian_latin", "sr_RS.UTF-8@latin", 1250},
    {"greek", "el_GR.UTF-8", 1253},
    {"turkish", "tr_TR.UTF-8", 1254},
    {"hebrew", "he_IL.UTF-8", 1255},
    {"arabic", "ar_EG.UTF-8", 1256},
    {"lithuanian", "lt_LT.UTF-8", 1257},
    {"vietnamese", "vi_VN.UTF-8", 1258},
    {"thai", "th_TH.UTF-8", 874},
    {"japanese", "ja_JP.UTF-8", 932},
    {"chinese_china", "zh_CN.UTF-8", 936},
    {"chinese_singapore", "zh_SG.UTF-8", 936},
    {"korean", "ko_KR.UTF-8", 949},
    {"chinese_taiwan", "zh_TW.UTF-8", 950},
    {"chinese_hong_kong", "zh_HK.UTF-8", 950},
    {"hindi_unicode_only", "hi_IN.UTF-8", kUtf8Page},
    {"georgian_unicode_only", "ka_GE.UTF-8", kUtf8Page},
};

INSTANTIATE_TEST_SUITE_P(Locales, WinePage, ::testing::ValuesIn(kLocales), tovik::test::RowName());

// CharacterLocale takes "NAME=value" entries. The first non-empty one of LC_ALL, LC_CTYPE and LANG
// wins, even when it is listed last. With none of them set, other LC_ variables are ignored and
// the result is "C".
TEST(CharacterLocale, IsLcAllThenLcCtypeThenLang) {
  EXPECT_EQ(CharacterLocale({"LANG=ru_RU.UTF-8", "LC_CTYPE=pl_PL.UTF-8", "LC_ALL=es_ES.UTF-8"}),
            "es_ES.UTF-8");
  EXPECT_EQ(CharacterLocale({"LANG=ru_RU.UTF-8", "LC_CTYPE=pl_PL.UTF-8"}), "pl_PL.UTF-8");
  EXPECT_EQ(CharacterLocale({"LANG=ru_RU.UTF-8", "LC_ALL="}), "ru_RU.UTF-8") << "empty is unset";
  EXPECT_EQ(CharacterLocale({"LC_MESSAGES=ja_JP.UTF-8"}), "C");
}

// UTF-8 input, the target page, and the bytes expected, or std::nullopt when some character has no
// place in that page.
struct EncodeCase {
  const char* name;
  std::string utf8;
  unsigned page;
  std::optional<std::string> bytes;
};

class Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, GivesThePagesBytesOrRefuses) {
  EXPECT_EQ(EncodeInCodePage(GetParam().utf8, GetParam().page), GetParam().bytes);
}

// One character missing from the page makes the whole conversion refuse rather than drop or
// replace it, and kUtf8Page passes the input bytes through untouched.
const EncodeCase kEncodings[] = {
    {"ascii", "hostname Mi server", 1252, "hostname Mi server"},
    {"spanish_in_1252", "P\xC3\xA9rez \xC3\xB1", 1252, "P\xE9rez \xF1"},
    {"euro_sign_in_1252", "\xE2\x82\xAC", 1252, "\x80"},
    {"polish_l_not_in_1252",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     1252, std::nullopt},
    {"polish_l_in_1250",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     1250,
     "\xA3\xF3"
     "d\x9F"},
    {"cyrillic_in_1251", "\xD0\x9C\xD0\xB8\xD1\x80", 1251, "\xCC\xE8\xF0"},
    {"greek_in_1253", "\xCE\xB1", 1253, "\xE1"},
    {"japanese_in_932", "\xE3\x81\x82", 932, "\x82\xA0"},
    {"japanese_not_in_1252", "\xE3\x81\x82", 1252, std::nullopt},
    {"utf8_stays", "P\xC3\xA9rez", kUtf8Page, "P\xC3\xA9rez"},
};

INSTANTIATE_TEST_SUITE_P(Pages, Encode, ::testing::ValuesIn(kEncodings), tovik::test::RowName());

// The file itself: a Windows game gets its ANSI code page, the native game UTF-8.
class GameScriptFile : public ::testing::Test {
 protected:
  // Each test gets its own scratch folder with a valve subfolder and a tovik.ini whose valve key
  // ends in a separator, so the script is written to valve/tovik.cfg, where script() reads it.
  void SetUp() override {
    dir_ = tovik::test::ScratchFolder("tovik-cp-");
    fs::create_directories(dir_ / "valve");
    ini_ = dir_ / "tovik.ini";
    ASSERT_TRUE(WritePPS("GAMEDIR", "valve", tovik::PathToUtf8(dir_ / "valve") + "/", ini_));
#ifndef _WIN32
    // The outer LC_ALL is kept for TearDown. Spanish in Spain is set, which the locale table maps
    // to 1252, the page the expected bytes below are written in.
    const char* before = std::getenv("LC_ALL");
    if (before) saved_ = before;
    ::setenv("LC_ALL", "es_ES.UTF-8", 1);
#endif
  }
  void TearDown() override {
#ifndef _WIN32
    // Puts the earlier LC_ALL back, or removes it when there was none, so the locale set in SetUp
    // does not reach later tests.
    if (saved_)
      ::setenv("LC_ALL", saved_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
#endif
    fs::remove_all(dir_);
  }
  // Writes a game file made of the given header followed by zero bytes and points the program key
  // at it. The header is what tells the Windows game and the native game apart in these tests.
  void setGame(const std::string& name, const std::string& head) {
    tovik::test::WriteBytes(dir_ / name, head + std::string(62, '\0'));
    ASSERT_TRUE(WritePPS("GAMEDIR", "program", tovik::PathToUtf8(dir_ / name), ini_));
  }
  std::string script() const {
    return tovik::test::ReadBytes(dir_ / "valve" / "tovik.cfg");
  }

  fs::path dir_;
  fs::path ini_;
  // Empty when LC_ALL was unset before the test.
  std::optional<std::string> saved_;
};

TEST_F(GameScriptFile, AWindowsGameReadsItsAnsiCodePage) {
#ifdef _WIN32
  // On Windows the result depends on the system's ANSI code page, and the expected single-byte
  // output is that of 1252.
  if (::GetACP() != 1252) GTEST_SKIP() << "the system's ANSI code page is not 1252";
#endif
  // An MZ header marks a Windows executable, so the script is converted to the ANSI page.
  setGame("hl.exe", "MZ");
  ServerOptions options;
  options.partyname = "Servidor de P\xC3\xA9rez";
  options.password = true;
  options.passwordvalue = "a\xC3\xB1o";
  ASSERT_TRUE(WriteServerScript(options, ini_).ok());
  // The name and the ticked password both come out as single-byte text, on consecutive lines
  // ending in CR LF.
  EXPECT_NE(script().find("hostname Servidor de P\xE9rez\r\nsv_password a\xF1o\r\n"),
            std::string::npos)
      << script();
}

#ifndef _WIN32
TEST_F(GameScriptFile, TheNativeGameReadsUtf8) {
  // An ELF header marks the native game, which gets the UTF-8 bytes unchanged.
  setGame("hl_linux",
          "\x7F"
          "ELF");
  ServerOptions options;
  options.partyname = "Servidor de P\xC3\xA9rez";
  ASSERT_TRUE(WriteServerScript(options, ini_).ok());
  EXPECT_NE(script().find("hostname Servidor de P\xC3\xA9rez\r\n"), std::string::npos) << script();
}
#endif

TEST_F(GameScriptFile, ACharacterThePageCannotHoldWritesNothing) {
#ifdef _WIN32
  if (::GetACP() != 1252) GTEST_SKIP() << "the system's ANSI code page is not 1252";
#endif
  setGame("hl.exe", "MZ");
  // An earlier file is written first so that the test can show a refused conversion leaves it as
  // it was.
  tovik::test::WriteBytes(dir_ / "valve" / "tovik.cfg", "antes\r\n");
  ServerOptions options;
  options.partyname =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";  // Łódź
  const tovik::Result<std::string> written = WriteServerScript(options, ini_);
  ASSERT_FALSE(written.ok());
  // The refusal carries the console variable name, not the box name, and its fault is a code-page
  // fault, distinct from the control-character and semicolon faults.
  EXPECT_EQ(written.error().fault, tovik::Fault::CodePage);
  EXPECT_EQ(written.error().field, "hostname");
  EXPECT_EQ(written.error().subject, ServerScriptPath(ini_)) << "the subject is the file";
  EXPECT_EQ(script(), "antes\r\n") << "the earlier file stays";
}

}  // namespace
