// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/core/settings/utf16_text.h"
#include "tests/core/support/files.h"
#include "tests/support/row_name.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/common/codepage.h"
#include "core/settings/settings.h"

namespace {

namespace fs = std::filesystem;

// Scratch folder for one test: it is created when the object is built and removed with all its
// contents when it goes out of scope, so no case sees a file left by another.
class TempFolder {
 public:
  TempFolder() {
    // The object's address goes into the prefix, so two TempFolder objects alive at the same time
    // never share a prefix.
    path_ = tovik::test::ScratchFolder(
        "tovik-settings-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-");
  }
  // Runs when the test's scope ends, whether its checks passed or not.
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  // Writes the bytes in binary mode, so "\r\n", lone CRs and NUL bytes reach the disk unchanged.
  // The unnamed stream closes at the end of its statement, so the file is complete before the
  // returned path is read.
  fs::path write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
  }

 private:
  fs::path path_;
};

// One row of the read table: the file's bytes, the section (cat) and key (cle) asked for, the
// default, the buffer size passed as max, and the exact string GetPPS must return.
struct ReadCase {
  const char* name;
  // An empty string means no file is written at all, and the test then reads a path that does not
  // exist.
  std::string file;
  const char* cat;
  const char* cle;
  const char* def;
  // Buffer size in characters, with one kept for the end: the rows show max 100 giving at most 99
  // characters, and max 1, 0 or any negative number giving an empty string.
  int max;
  std::string expected;
};

std::string Repeat(char c, std::size_t n) {
  return std::string(n, c);
}

// Digits(12) gives "012345678901". The digits cycle, so a value cut at the wrong length shows a
// different last digit in the failure message.
std::string Digits(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

using tovik::test::Utf16;

// `text` `n` times.
std::string Times(std::string_view text, std::size_t n) {
  // Times("é", 3) gives "ééé": three characters but six bytes in UTF-8, which is what the rows
  // that cut non-ASCII text rely on.
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += text;
  return s;
}

// Each row is read from its own file. "100 characters cut to 99" passes Digits(100) with max 100
// and gets Digits(99), one slot going to the end. "short buffer cuts between characters" stores
// "añña" and with max 3 gets "añ": two characters, three bytes in UTF-8, so the limit counts
// characters. "leading blanks inside quotes dropped, trailing kept" turns a quoted "  x  " into "x
// ", because the quotes go first and only then are leading blanks dropped.
const ReadCase kReadCases[] = {
    {"plain value", "[MISC]\r\nfirstuse=yes\r\n", "MISC", "firstuse", "error", 100, "yes"},
    // Lines outside the section are passed over up to the next '[' that starts a line.
    {"bracket inside a value is no header", "[A]\r\nx=[MISC]\r\nuser=a\r\n[MISC]\r\nuser=b\r\n",
     "MISC", "user", "error", 100, "b"},
    {"header after blanks and a lone CR", "[A]\r\nuser=a\r \t[MISC]\ruser=b\r\n", "MISC", "user",
     "error", 100, "b"},
    {"bracket in a line's middle, then a header", "x [y\n\f[misc]\nuser = c\n", "MISC", "user",
     "error", 100, "c"},
    {"key told apart by its first letter, whatever its case", "[MISC]\r\nuSer=d\r\nUser=e\r\n",
     "MISC", "USER", "error", 100, "d"},
    {"missing key gives default", "[MISC]\r\nfirstuse=yes\r\n", "MISC", "tfc", "error", 100,
     "error"},
    {"missing section gives default", "[MISC]\r\ntfc=true\r\n", "GAMEDIR", "tfc", "error", 100,
     "error"},
    {"section without regard to case", "[GAMEDIR]\r\nmaps=C:\\hl\\valve\\maps\r\n", "gamedir",
     "maps", "error", 100, "C:\\hl\\valve\\maps"},
    {"key without regard to case", "[misc]\r\nFirstUse=no\r\n", "MISC", "firstuse", "error", 100,
     "no"},
    {"every letter A to Z without regard to case",
     "[ABCDEFGHIJKLMNOPQRSTUVWXYZ]\r\nZYXWVUTSRQPONMLKJIHGFEDCBA=found\r\n",
     "abcdefghijklmnopqrstuvwxyz", "zyxwvutsrqponmlkjihgfedcba", "error", 100, "found"},
    {"value case kept", "[MISC]\r\nfirstuse=Yes\r\n", "MISC", "firstuse", "error", 100, "Yes"},
    {"blanks and tabs around key and value", "[MISC]\r\n \t user \t=\t Gordon Freeman \t\r\n",
     "MISC", "user", "error", 100, "Gordon Freeman"},
    {"blanks around the requested names", "[MISC]\r\nuser=x\r\n", " MISC ", " user\t", "error", 100,
     "x"},
    {"empty value", "[MISC]\r\ncompany=\r\n", "MISC", "company", "error", 100, ""},
    {"blank value", "[MISC]\r\ncompany=   \r\n", "MISC", "company", "error", 100, ""},
    {"double quotes dropped", "[A]\r\nk=\"quoted value\"\r\n", "A", "k", "error", 100,
     "quoted value"},
    {"single quotes dropped", "[A]\r\nk='x y'\r\n", "A", "k", "error", 100, "x y"},
    {"only one pair of quotes dropped", "[A]\r\nk=\"\"x\"\"\r\n", "A", "k", "error", 100, "\"x\""},
    {"unmatched quotes kept", "[A]\r\nk=\"abc'\r\n", "A", "k", "error", 100, "\"abc'"},
    {"lone quote kept", "[A]\r\nk=\"\r\n", "A", "k", "error", 100, "\""},
    {"empty quotes give empty", "[A]\r\nk=\"\"\r\n", "A", "k", "error", 100, ""},
    {"leading blanks inside quotes dropped, trailing kept", "[A]\r\nk=\"  x  \"\r\n", "A", "k",
     "error", 100, "x  "},
    {"leading tab inside quotes kept", "[A]\r\nk=\"\tx\"\r\n", "A", "k", "error", 100, "\tx"},
    {"99 characters come back whole", "[A]\r\nk=" + Digits(99) + "\r\n", "A", "k", "error", 100,
     Digits(99)},
    {"100 characters cut to 99", "[A]\r\nk=" + Digits(100) + "\r\n", "A", "k", "error", 100,
     Digits(99)},
    {"120 characters cut to 99", "[A]\r\nk=" + Digits(120) + "\r\n", "A", "k", "error", 100,
     Digits(99)},
    {"max 200 keeps 199", "[A]\r\nk=" + Digits(250) + "\r\n", "A", "k", "error!", 200, Digits(199)},
    {"quoted value cut after the quotes go", "[A]\r\nk=\"" + Digits(99) + "\"\r\n", "A", "k",
     "error", 100, Digits(99)},
    {"default is cut too", "", "A", "k", "abcdef", 4, "abc"},
    {"max 1 gives empty", "[A]\r\nk=v\r\n", "A", "k", "error", 1, ""},
    {"max 0 gives empty", "[A]\r\nk=v\r\n", "A", "k", "error", 0, ""},
    {"negative max gives empty", "[A]\r\nk=v\r\n", "A", "k", "error", -5, ""},
    {"first matching section wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "error", 100, "1"},
    {"only the first matching section is searched", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k",
     "error", 100, "error"},
    {"first matching key wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "error", 100, "1"},
    {"line without equals sign is no key", "[MISC]\r\nfirstuse\r\nfirstuse=yes\r\n", "MISC",
     "firstuse", "error", 100, "yes"},
    {"semicolon line is an ordinary key", "[A]\r\n;k=1\r\n", "A", ";k", "error", 100, "1"},
    {"no inline comments", "[A]\r\nk=1 ; not a comment\r\n", "A", "k", "error", 100,
     "1 ; not a comment"},
    {"value holds an equals sign", "[A]\r\nk=a=b\r\n", "A", "k", "error", 100, "a=b"},
    {"key of another section not found", "[A]\r\nk=1\r\n[B]\r\n", "B", "k", "error", 100, "error"},
    {"keys before any section are not in a section", "k=1\r\n[A]\r\n", "A", "k", "error", 100,
     "error"},
    {"header with text after it", "[A] old\r\nk=1\r\n", "A", "k", "error", 100, "1"},
    {"blanks inside brackets are not part of the name", "[ A ]\r\nk=1\r\n", "A", "k", "error", 100,
     "1"},
    {"tabs inside brackets are not part of the name", "[\tA \t]\r\nk=1\r\n", "a", "k", "error", 100,
     "1"},
    {"blanks between words of a section name kept", "[my  sect]\r\nk=1\r\n", "my sect", "k",
     "error", 100, "error"},
    {"LF line ends", "[A]\nk=1\nj=2\n", "A", "j", "error", 100, "2"},
    {"CR line ends", "[A]\rk=1\rj=2\r", "A", "j", "error", 100, "2"},
    {"no line end at the end", "[A]\r\nk=last", "A", "k", "error", 100, "last"},
    {"byte-order mark skipped", "\xEF\xBB\xBF[MISC]\r\nfirstuse=yes\r\n", "MISC", "firstuse",
     "error", 100, "yes"},
    {"trailing blanks of the default dropped", "", "A", "k", "error   ", 100, "error"},
    {"NUL ends a value", std::string("[A]\r\nk=ab\0cd\r\n", 13), "A", "k", "error", 100, "ab"},
    {"blank lines and indentation", "\r\n  [A]  \r\n\r\n   k = v  \r\n", "A", "k", "error", 100,
     "v"},
    {"value with non-ASCII text", "[MISC]\r\nuser=" + tovik::ToSystemCodePage("Gordón") + "\r\n",
     "MISC", "user", "error", 100, "Gordón"},
    // The buffer length counts characters, not bytes, and never cuts one in half.
    {"97 characters holding three non-ASCII come back whole",
     "[GAMEDIR]\r\nmaps=" + tovik::ToSystemCodePage("ñññ" + Digits(94)) + "\r\n", "GAMEDIR", "maps",
     "error", 100, "ñññ" + Digits(94)},
    {"99 non-ASCII characters come back whole",
     "[A]\r\nk=" + tovik::ToSystemCodePage(Times("é", 99)) + "\r\n", "A", "k", "error", 100,
     Times("é", 99)},
    {"non-ASCII value cut to max - 1 characters",
     "[A]\r\nk=" + tovik::ToSystemCodePage(Times("ñ", 120)) + "\r\n", "A", "k", "error", 100,
     Times("ñ", 99)},
    {"short buffer cuts between characters", "[A]\r\nk=" + tovik::ToSystemCodePage("añña") + "\r\n",
     "A", "k", "error", 3, "añ"},
    {"non-ASCII default cut by characters", "", "A", "k", "ñandú", 3, "ña"},
    // A UTF-16LE file with its byte-order mark reads as the system's reader reads it.
    {"UTF-16 file", Utf16("[MISC]\r\nfirstuse=yes\r\nuser=Gordón\r\n"), "MISC", "user", "error",
     100, "Gordón"},
    {"UTF-16 file: names without regard to case", Utf16("[GameDir]\nMaps = C:\\ñ\\maps \n"),
     "GAMEDIR", "maps", "error", 100, "C:\\ñ\\maps"},
    {"UTF-16 file: missing key gives default", Utf16("[MISC]\r\nuser=x\r\n"), "MISC", "tfc",
     "error", 100, "error"},
    {"UTF-16 file: cut to max - 1 characters", Utf16("[A]\r\nk=" + Times("ñ", 120) + "\r\n"), "A",
     "k", "error", 100, Times("ñ", 99)},
    {"UTF-16 file: character outside the basic plane", Utf16("[A]\r\nk=\U0001F3AE x\r\n"), "A", "k",
     "error", 100, "\U0001F3AE x"},
    {"UTF-16 file: quotes dropped", Utf16("[A]\r\nk=\"Año\"\r\n"), "A", "k", "error", 100, "Año"},
    {"UTF-16 file: odd last byte ignored", Utf16("[A]\r\nk=v\r\n") + "\x41", "A", "k", "error", 100,
     "v"},
    {"UTF-16 file: unpaired surrogate in another line",
     Utf16("[A]\r\n") + std::string("x\0=\0\x00\xD8\r\0\n\0", 10) + Utf16("k=v").substr(2), "A",
     "k", "error", 100, "v"},
    {"UTF-16 text without its byte-order mark is not read", Utf16("[A]\r\nk=v\r\n").substr(2), "A",
     "k", "error", 100, "error"},
};

// Empty fixture: each element of kReadCases becomes its own test, reached through GetParam.
class GetPPSTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GetPPSTable, ReadsAsTheProfileApiDoes) {
  const ReadCase& c = GetParam();
  TempFolder dir;
  // A row with no file reads missing.ini, which is never written. The rows that test the default
  // ("default is cut too", "trailing blanks of the default dropped", "non-ASCII default cut by
  // characters") therefore go through the missing-file path.
  const fs::path file = c.file.empty() ? dir.path() / "missing.ini" : dir.write("t.ini", c.file);
  EXPECT_EQ(GetPPS(c.cat, c.cle, c.def, c.max, file), c.expected);
}

// RowName() is passed as the name generator, so each instance gets the name it produces.
INSTANTIATE_TEST_SUITE_P(Rows, GetPPSTable, ::testing::ValuesIn(kReadCases),
                         tovik::test::RowName());

// Besides giving the default, a read of a missing file must not create that file.
TEST(GetPPS, MissingFileGivesDefault) {
  TempFolder dir;
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, dir.path() / "none.ini"), "error");
  EXPECT_FALSE(fs::exists(dir.path() / "none.ini"));
}

// A folder standing at the file's path cannot be read as a file, and the read must fall back to
// the default.
TEST(GetPPS, FolderInPlaceOfTheFileGivesDefault) {
  TempFolder dir;
  fs::create_directories(dir.path() / "tovik.ini");
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, dir.path() / "tovik.ini"), "error");
}

// GetPPS must be read-only: " x " comes back trimmed to "x", while the file keeps its blanks byte
// for byte and the default string passed in stays unchanged.
TEST(GetPPS, LeavesItsArgumentsAndTheFileAlone) {
  TempFolder dir;
  const std::string bytes = "[MISC]\r\nuser= x \r\n";
  const fs::path file = dir.write("t.ini", bytes);
  const std::string def = "error";
  EXPECT_EQ(GetPPS("MISC", "user", def, 100, file), "x");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  EXPECT_EQ(def, "error");
}

// No state is kept between calls: each read after a WritePPS sees the new value, and the last read
// reaches it with other letter case for both names.
TEST(GetPPS, SeesEveryWriteAtOnce) {
  TempFolder dir;
  const fs::path file = dir.path() / "tovik.ini";
  EXPECT_EQ(GetPPS("MISC", "tfc", "error", 100, file), "error");
  ASSERT_TRUE(WritePPS("MISC", "tfc", "true", file));
  EXPECT_EQ(GetPPS("MISC", "tfc", "error", 100, file), "true");
  ASSERT_TRUE(WritePPS("MISC", "tfc", "false", file));
  EXPECT_EQ(GetPPS("misc", "TFC", "error", 100, file), "false");
}

// Files that are not what Tovik wrote: never a crash, the first match or the default.
TEST(GetPPS, SurvivesBadFiles) {
  // Four files no writer of this format would make, each read only for the key firstuse or user.
  TempFolder dir;
  std::string garbage;
  // The factor is odd, so i * 7919 mod 256 runs through all 256 byte values in each block of 256,
  // control bytes and brackets included, in the same order on every run.
  for (int i = 0; i < 100000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  const fs::path binary = dir.write("garbage.ini", garbage);
  // For this file only the absence of an exception is checked, not the value read.
  EXPECT_NO_THROW(GetPPS("MISC", "firstuse", "error", 100, binary));

  // The length is given because the literal holds NUL bytes: 8 for the header, 9 for the NUL line,
  // 14 for the key line and 2 trailing NULs. The NUL line before the key must not stop the search.
  const std::string nuls("[MISC]\r\n\0\0junk\0\r\nfirstuse=yes\r\n\0\0", 33);
  // (Not "nul.ini": on Windows that names the NUL device.)
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, dir.write("nuls.ini", nuls)), "yes");

  // 1 << 20 is 1048576. The first read must cut that value to 99 characters, and the second must
  // still find the key behind the long line.
  const std::string longLine = "[MISC]\r\nuser=" + Repeat('a', 1 << 20) + "\r\nfirstuse=no\r\n";
  const fs::path longFile = dir.write("long.ini", longLine);
  EXPECT_EQ(GetPPS("MISC", "user", "error", 100, longFile), Repeat('a', 99));
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, longFile), "no");

  // Filler keys are added until the file passes 10 * 1024 * 1024 bytes. Each name holds the
  // current size, so no name repeats, and firstuse comes last, so the search must cross the whole
  // file.
  std::string big = "[MISC]\r\n";
  while (big.size() < 10u * 1024 * 1024)
    big += "filler_key_" + std::to_string(big.size()) + "=v\r\n";
  big += "firstuse=yes\r\n";
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, dir.write("big.ini", big)), "yes");
}

}  // namespace
