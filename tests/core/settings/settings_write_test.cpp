// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/core/settings/utf16_text.h"
#include "tests/support/row_name.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/common/codepage.h"
#include "core/settings/settings.h"
#include "tests/core/support/files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// Fixture giving each test a new scratch folder and a path for tovik.ini inside it; TearDown
// deletes the folder with all it holds. filesInFolder lets a test check that a write left nothing
// beside tovik.ini.
class WritePPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tovik::test::ScratchFolder("tovik-write-");
    // Only a path: no file exists until put or a WritePPS call creates one, which the rows with no
    // starting file rely on.
    file_ = dir_ / "tovik.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& bytes) { tovik::test::WriteBytes(file_, bytes); }
  std::string bytes() const { return tovik::test::ReadBytes(file_); }
  // Counts every entry of the folder, files and folders alike. The tests expect 1 after any write,
  // meaning tovik.ini alone, so no temporary file may remain.
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
  fs::path file_;
};

// One row of the write table: the file before, one write, and the exact bytes after it.
struct WriteCase {
  const char* name;
  std::string before;  // "" : no file
  const char* cat;
  const char* cle;
  // std::nullopt asks WritePPS to remove the key; any string, the empty one included, is stored as
  // the value.
  std::optional<std::string> value;
  // Compared byte for byte, so line ends, blanks, letter case and the order of lines all count.
  std::string after;
};

// `head` followed by `count` copies of `line`.
std::string Copies(const std::string& head, const std::string& line, int count) {
  // Copies("[A]\r\n", "k=1\r\n", 2) gives "[A]\r\nk=1\r\nk=1\r\n".
  std::string text = head;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

using tovik::test::Utf16;

// In "replaces the whole value span keeping the name and line ends", the line "  User = old  \n"
// keeps its indent, the key's own spelling and the blank before '='. Everything after '=' up to
// the line end, blanks included, becomes "new", giving "  User =new\n". Lines the writer adds end
// in "\r\n" even in a file of LF lines. A last line with no line end first gets "\r\n", while a
// last line ending in a lone CR counts as ended.
const WriteCase kWriteCases[] = {
    {"creates file section and key", "", "MISC", "firstuse", "yes", "[MISC]\r\nfirstuse=yes\r\n"},
    {"new key at the end of its section", "[MISC]\r\nfirstuse=yes\r\n", "MISC", "user", "Gordon",
     "[MISC]\r\nfirstuse=yes\r\nuser=Gordon\r\n"},
    {"new key before the blank lines that end its section",
     "[MISC]\r\nfirstuse=yes\r\n\r\n[GAMEDIR]\r\nmaps=x\r\n", "misc", "user", "G",
     "[MISC]\r\nfirstuse=yes\r\nuser=G\r\n\r\n[GAMEDIR]\r\nmaps=x\r\n"},
    {"new key in a section with no keys", "[MISC]\r\n\r\n[B]\r\n", "MISC", "k", "v",
     "[MISC]\r\nk=v\r\n\r\n[B]\r\n"},
    {"new section at the end of the file", "[MISC]\r\nfirstuse=yes\r\n", "GAMEDIR", "maps",
     "C:\\hl\\valve\\maps", "[MISC]\r\nfirstuse=yes\r\n[GAMEDIR]\r\nmaps=C:\\hl\\valve\\maps\r\n"},
    {"new section after a last line without line end", "[MISC]\r\nfirstuse=yes", "GAMEDIR", "k",
     "v", "[MISC]\r\nfirstuse=yes\r\n[GAMEDIR]\r\nk=v\r\n"},
    {"new key after a last line without line end", "[MISC]\nfirstuse=yes", "MISC", "k", "v",
     "[MISC]\nfirstuse=yes\r\nk=v\r\n"},
    {"replaces the whole value span keeping the name and line ends",
     "; mine\n[MISC]\n  User = old  \nx=1\n", "MISC", "user", "new",
     "; mine\n[MISC]\n  User =new\nx=1\n"},
    {"replaces a value of blanks whole", "[MISC]\r\ncompany=  \r\n", "MISC", "company",
     "Black Mesa", "[MISC]\r\ncompany=Black Mesa\r\n"},
    {"replaces the blanks and tabs before a value", "[MISC]\r\ncompany=\t  Aperture\t\r\n", "MISC",
     "company", "Black Mesa", "[MISC]\r\ncompany=Black Mesa\r\n"},
    {"replaces a non-ASCII value whole",
     "[MISC]\r\nuser= " + tovik::ToSystemCodePage("Peña") + "\r\n", "MISC", "user", "Gordón",
     "[MISC]\r\nuser=" + tovik::ToSystemCodePage("Gordón") + "\r\n"},
    {"replaces an empty value", "[MISC]\r\ncompany=\r\ntfc=true\r\n", "MISC", "company",
     "Black Mesa", "[MISC]\r\ncompany=Black Mesa\r\ntfc=true\r\n"},
    {"writes an empty value", "[MISC]\r\ncompany=old\r\n", "MISC", "company", "",
     "[MISC]\r\ncompany=\r\n"},
    {"replaces only in the first matching section", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "3",
     "[A]\r\nk=3\r\n[a]\r\nk=2\r\n"},
    {"keeps a byte-order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2",
     "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"keeps CR line ends", "[A]\rk=1\r[B]\rj=2\r", "B", "j", "3", "[A]\rk=1\r[B]\rj=3\r"},
    {"new section after a last line ending in a lone CR", "[A]\r\nk=1\r", "B", "j", "2",
     "[A]\r\nk=1\r[B]\r\nj=2\r\n"},
    {"finds section and key by every letter A to Z in the other case",
     "[ZYXWVUTSRQPONMLKJIHGFEDCBA]\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ=1\r\n",
     "zyxwvutsrqponmlkjihgfedcba", "abcdefghijklmnopqrstuvwxyz", "2",
     "[ZYXWVUTSRQPONMLKJIHGFEDCBA]\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ=2\r\n"},
    {"removes a key", "[GAMEDIR]\r\ntfcmaps=x\r\ntfcdir=y\r\ndds=z\r\n", "GAMEDIR", "tfcdir",
     std::nullopt, "[GAMEDIR]\r\ntfcmaps=x\r\ndds=z\r\n"},
    {"removes every copy of the key in its section", "[A]\r\nk=1\r\nj=0\r\nK=2\r\n[B]\r\nk=3\r\n",
     "A", "k", std::nullopt, "[A]\r\nj=0\r\n[B]\r\nk=3\r\n"},
    {"removing a missing key changes nothing", "[A]\n j = 1 \n", "A", "k", std::nullopt,
     "[A]\n j = 1 \n"},
    {"removing from a missing section changes nothing", "[A]\r\nk=1\r\n", "B", "k", std::nullopt,
     "[A]\r\nk=1\r\n"},
    {"non-ASCII value in the system code page", "[MISC]\r\n", "MISC", "user", "Gordón",
     "[MISC]\r\nuser=" + tovik::ToSystemCodePage("Gordón") + "\r\n"},
    {"section with blanks inside its brackets", "[ MISC ]\r\nuser=a\r\n", "misc", "user", "b",
     "[ MISC ]\r\nuser=b\r\n"},
    {"key name holding '[' after its first letter", "[A]\r\n", "A", "a[b]", "v",
     "[A]\r\na[b]=v\r\n"},
    {"removes thousands of copies of a key in one pass", Copies("[A]\r\n", "k=1\r\nj=2\r\n", 20000),
     "A", "k", std::nullopt, Copies("[A]\r\n", "j=2\r\n", 20000)},
    // UTF-16LE files with their byte-order mark (Notepad's "Unicode") stay UTF-16LE.
    {"UTF-16 file: replaces a value", Utf16("[MISC]\r\nuser=Peña\r\n"), "MISC", "user", "Gordón",
     Utf16("[MISC]\r\nuser=Gordón\r\n")},
    {"UTF-16 file: new key", Utf16("[MISC]\r\nuser=a\r\n"), "misc", "company", "Año €",
     Utf16("[MISC]\r\nuser=a\r\ncompany=Año €\r\n")},
    {"UTF-16 file: new section", Utf16("[MISC]\nuser=a"), "GAMEDIR", "maps", "C:\\ñ\\maps",
     Utf16("[MISC]\nuser=a\r\n[GAMEDIR]\r\nmaps=C:\\ñ\\maps\r\n")},
    {"UTF-16 file: removes a key", Utf16("[A]\r\nk=1\r\nj=2\r\n"), "A", "k", std::nullopt,
     Utf16("[A]\r\nj=2\r\n")},
    {"UTF-16 file: keeps characters outside the basic plane",
     Utf16("[A]\r\nx=\U0001F600\r\nk=1\r\n"), "A", "k", "\U0001F3AE",
     Utf16("[A]\r\nx=\U0001F600\r\nk=\U0001F3AE\r\n")},
    {"UTF-16 file: keeps an unpaired surrogate and an odd last byte",
     Utf16("[A]\r\nk=1\r\n") + std::string("\x00\xD8\r\x00\n\x00\x7F", 7), "A", "k", "2",
     Utf16("[A]\r\nk=2\r\n") + std::string("\x00\xD8\r\x00\n\x00\x7F", 7)},
};

// Adds a kWriteCases row to the scratch-folder fixture.
class WritePPSTable : public WritePPSTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WritePPSTable, ChangesOnlyWhatIsAsked) {
  const WriteCase& c = GetParam();
  // An empty before leaves no file, so those rows test creating the file.
  if (!c.before.empty()) put(c.before);
  // The string_view points into the row, which lives as long as the table, so it stays valid for
  // the call.
  const auto value = c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
  ASSERT_TRUE(WritePPS(c.cat, c.cle, value, file_));
  EXPECT_EQ(bytes(), c.after);
  // Every row is also read back with max 100: a removed key must give the default "error" and a
  // stored value must give itself, which every value in the table is short enough to do.
  EXPECT_EQ(GetPPS(c.cat, c.cle, "error", 100, file_), c.value.value_or("error"));
  EXPECT_EQ(filesInFolder(), 1u) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Rows, WritePPSTable, ::testing::ValuesIn(kWriteCases),
                         tovik::test::RowName());

// Removing with no file succeeds and must not leave an empty file behind.
TEST_F(WritePPSTest, RemovingFromNoFileCreatesNothing) {
  EXPECT_TRUE(WritePPS("GAMEDIR", "tfcdir", std::nullopt, file_));
  EXPECT_FALSE(fs::exists(file_));
}

// The first use with TFC installed, from the installed file: the keys stand in this order.
TEST_F(WritePPSTest, FirstUseWritesKeysInOrder) {
  // The expected bytes show three things. New keys go behind the last key of their section.
  // GAMEDIR, absent at first, goes to the end of the file. The last write changes firstuse in
  // place, so it keeps the first line of MISC.
  put("[MISC]\r\nfirstuse=yes\r\n");
  ASSERT_TRUE(WritePPS("MISC", "user", "Gordon", file_));
  ASSERT_TRUE(WritePPS("MISC", "company", "Black Mesa", file_));
  ASSERT_TRUE(WritePPS("MISC", "tfc", "true", file_));
  ASSERT_TRUE(WritePPS("GAMEDIR", "tfcmaps", "C:\\hl\\tfc\\maps", file_));
  ASSERT_TRUE(WritePPS("GAMEDIR", "program", "C:\\hl\\hl.exe", file_));
  ASSERT_TRUE(WritePPS("GAMEDIR", "maps", "C:\\hl\\valve\\maps", file_));
  ASSERT_TRUE(WritePPS("GAMEDIR", "valve", "C:\\hl\\valve\\", file_));
  ASSERT_TRUE(WritePPS("GAMEDIR", "tfcdir", "C:\\hl\\tfc\\", file_));
  ASSERT_TRUE(WritePPS("GAMEDIR", "dds", "C:\\hl\\", file_));
  ASSERT_TRUE(WritePPS("MISC", "firstuse", "no", file_));
  EXPECT_EQ(bytes(),
            "[MISC]\r\nfirstuse=no\r\nuser=Gordon\r\ncompany=Black Mesa\r\ntfc=true\r\n"
            "[GAMEDIR]\r\ntfcmaps=C:\\hl\\tfc\\maps\r\nprogram=C:\\hl\\hl.exe\r\n"
            "maps=C:\\hl\\valve\\maps\r\nvalve=C:\\hl\\valve\\\r\ntfcdir=C:\\hl\\tfc\\\r\n"
            "dds=C:\\hl\\\r\n");
}

// The writes of a click in one replacement leave the file byte for byte as the same writes one
// by one do: new keys behind the last of their section, new sections at the end.
TEST_F(WritePPSTest, SeveralKeysInOneWriteLeaveTheFileAsSingleWritesDo) {
  // Starts: no file, the file as installed, a hand-edited file with LF lines, a comment, a
  // lowercase section and no final line end, and a UTF-16 file.
  const std::vector<std::pair<const char*, std::string>> starts = {
      {"no file", ""},
      {"installed", "[MISC]\r\nfirstuse=yes\r\n"},
      {"edited by hand", "; mine\n[gamedir]\nmaps = C:\\old\n\n[Other]\nx=1"},
      {"UTF-16", Utf16("[MISC]\r\nfirstuse=yes\r\ntfcdir=x\r\n")},
  };
  // A mix of new keys, a non-ASCII value, a removal and a second write of MISC user. MISC tfcdir
  // exists only in the UTF-16 start. The batch must apply the writes in order, so "Freeman" wins,
  // as it does when they are made one by one.
  const std::vector<PPSWrite> writes = {
      {"MISC", "user", "Gordon"},
      {"MISC", "company", "Black Mesa"},
      {"MISC", "tfc", "true"},
      {"GAMEDIR", "tfcmaps", "C:\\hl\\tfc\\maps"},
      {"GAMEDIR", "program", "C:\\Juegos\\Peña\\hl.exe"},
      {"GAMEDIR", "maps", "C:\\hl\\valve\\maps"},
      {"MISC", "tfcdir", std::nullopt},
      {"MISC", "user", "Freeman"},
  };
  // Each start is built twice, by one call per write and by one call with the whole list. Both
  // must give the same bytes and leave only tovik.ini in the folder.
  for (const auto& [name, start] : starts) {
    put(start);
    // Removing the file gives the "no file" start no file at all, whatever put left.
    if (start.empty()) fs::remove(file_);
    for (const PPSWrite& w : writes) ASSERT_TRUE(WritePPS(w.cat, w.cle, w.value, file_)) << name;
    const std::string oneByOne = bytes();
    put(start);
    if (start.empty()) fs::remove(file_);
    ASSERT_TRUE(WritePPS(writes, file_)) << name;
    EXPECT_EQ(bytes(), oneByOne) << name;
    EXPECT_EQ(filesInFolder(), 1u) << name;
  }
}

// One write of several that cannot be stored keeps all of them out, with its reason: a bad
// name or value, or bytes that are no UTF-8 for a file kept in UTF-16 (a Latin-1 folder).
TEST_F(WritePPSTest, SeveralKeysAreAllWrittenOrNone) {
  using tovik::Fault;
  // Each row puts one write that must be refused between two that would succeed alone, and names
  // the fault WritePPS must report for it.
  const struct {
    const char* name;
    std::string before;
    PPSWrite bad;
    Fault fault;
  } rows[] = {
      {"key with =", "[MISC]\r\nuser=a\r\n", {"MISC", "a=b", "1"}, Fault::InvalidName},
      {"value on two lines", "[MISC]\r\nuser=a\r\n", {"MISC", "x", "1\n2"}, Fault::ControlChar},
      {"Latin-1 into UTF-16",
       Utf16("[MISC]\r\nuser=a\r\n"),
       {"GAMEDIR", "maps", "/juegos/caf\xE9/maps"},
       Fault::NotUnicode},
      {"cut UTF-8 into UTF-16",
       Utf16("[MISC]\r\nuser=a\r\n"),
       {"MISC", "x", "Pe\xC3"},
       Fault::NotUnicode},
  };
  for (const auto& row : rows) {
    put(row.before);
    // The good writes around the bad one must not go in either: the whole call is refused, the
    // file keeps its bytes and no extra file remains.
    const tovik::Result<void> written =
        WritePPS({{"MISC", "user", "Gordon"}, row.bad, {"MISC", "company", "Black Mesa"}}, file_);
    ASSERT_FALSE(written) << row.name;
    EXPECT_EQ(written.error().fault, row.fault) << row.name;
    EXPECT_EQ(bytes(), row.before) << row.name;
    EXPECT_EQ(filesInFolder(), 1u) << row.name;
  }
#ifndef _WIN32
  // The same Latin-1 folder goes as its bytes into a file of the system's code page.
  put("[MISC]\r\nuser=a\r\n");
  // Off Windows, the same byte \xE9 goes into a code-page file without complaint and reads back as
  // the same bytes; only the UTF-16 file refuses it.
  ASSERT_TRUE(WritePPS("GAMEDIR", "maps", "/juegos/caf\xE9/maps", file_));
  EXPECT_EQ(GetPPS("GAMEDIR", "maps", "error", 100, file_), "/juegos/caf\xE9/maps");
#endif
}

// Names and values that would not read back as written are refused, and the file stays.
TEST_F(WritePPSTest, RefusesWhatTheFileCannotHold) {
  // The file is set once. Every refusal below must leave it as it is, which is checked after the
  // loop.
  const std::string before = "[MISC]\r\nuser=Gordon\r\n";
  put(before);
  struct Bad {
    const char* cat;
    const char* cle;
    std::string value;
    tovik::Fault fault;
  };
  using tovik::Fault;
  // Values holding CR, LF or NUL give ControlChar. InvalidName comes from names that are empty or
  // blank or hold '=' or a line break, from a section holding ']', and from a key whose first
  // non-blank character is '['. The write table shows that "a[b]" is accepted, since '[' is not
  // its first character.
  const Bad bad[] = {
      {"MISC", "user", "two\r\nlines", Fault::ControlChar},
      {"MISC", "user", "cr\ronly", Fault::ControlChar},
      {"MISC", "user", "lf\nonly", Fault::ControlChar},
      {"MISC", "user", std::string("nul\0byte", 8), Fault::ControlChar},
      {"MISC", "a=b", "v", Fault::InvalidName},
      {"MISC", "", "v", Fault::InvalidName},
      {"MISC", " \t ", "v", Fault::InvalidName},
      {"", "user", "v", Fault::InvalidName},
      {"MI]SC", "user", "v", Fault::InvalidName},
      {"MI\nSC", "user", "v", Fault::InvalidName},
      {"MISC", "[x]y", "1", Fault::InvalidName},  // would read as the header of section x
      {"MISC", "[x", "1", Fault::InvalidName},
      {"MISC", "  [x]", "1", Fault::InvalidName},
      {"MISC", "[", "1", Fault::InvalidName},
  };
  // ASSERT stops at the first accepted write, since that write may already have changed the file.
  for (const Bad& b : bad) {
    const tovik::Result<void> written = WritePPS(b.cat, b.cle, b.value, file_);
    ASSERT_FALSE(written) << b.cle << " " << b.value;
    EXPECT_EQ(written.error().fault, b.fault) << b.cat << " " << b.cle;
  }
  EXPECT_EQ(bytes(), before);
  // No section x may exist after the refused "[x]y" key, so x/y reads as the default.
  EXPECT_EQ(GetPPS("x", "y", "error", 100, file_), "error");
}

// A missing parent folder gives Fault::System with no_such_file_or_directory. A folder standing
// where the file should be gives is_a_directory and is left in place.
TEST_F(WritePPSTest, FailsWithReasonAndLeavesNoTrace) {
  const tovik::Result<void> noFolder =
      WritePPS("MISC", "user", "x", dir_ / "no-such-folder" / "tovik.ini");
  ASSERT_FALSE(noFolder);
  EXPECT_EQ(noFolder.error().fault, tovik::Fault::System);
  EXPECT_EQ(noFolder.error().system, std::errc::no_such_file_or_directory);

  fs::create_directories(file_);  // a folder where the file should be
  const tovik::Result<void> folder = WritePPS("MISC", "user", "x", file_);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().system, std::errc::is_a_directory);
  EXPECT_TRUE(fs::is_directory(file_));
  // The one entry is the folder at file_: no folder was made for the first path and no temporary
  // file was left.
  EXPECT_EQ(filesInFolder(), 1u);
}

#ifndef _WIN32
TEST_F(WritePPSTest, KeepsPermissionsOfTheOldFile) {
  put("[A]\r\nk=1\r\n");
  // Owner read and write plus group read; the rewritten file must carry exactly these bits.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WritePPS("A", "k", "2", file_));
  // Masking with perms::all compares only the nine read, write and execute bits.
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#else
// Windows files carry marks instead of permissions: a hidden file stays hidden, and a
// read-only file is refused with a reason and left as it was.
TEST_F(WritePPSTest, KeepsTheMarksOfTheOldFile) {
  put("[A]\r\nk=1\r\n");
  // Sets HIDDEN alone. The write must succeed, change the value and leave the file hidden.
  ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WritePPS("A", "k", "2", file_));
  EXPECT_EQ(bytes(), "[A]\r\nk=2\r\n");
  EXPECT_TRUE(GetFileAttributesW(file_.c_str()) & FILE_ATTRIBUTE_HIDDEN);

  // READONLY replaces HIDDEN. Now the write must fail with permission_denied, keep the "k=2"
  // content and leave no temporary file.
  ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));
  const tovik::Result<void> written = WritePPS("A", "k", "3", file_);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().system, std::errc::permission_denied);
  EXPECT_EQ(bytes(), "[A]\r\nk=2\r\n");
  EXPECT_EQ(filesInFolder(), 1u);
  // Sets the attributes back to normal before TearDown removes the folder.
  SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

// A file of binary garbage and a file of over 10 MiB: writes must keep every byte they are not
// asked to change.
TEST_F(WritePPSTest, KeepsTheRestOfBadFiles) {
  std::string garbage("\0\x01[junk\xff\xfe\r\n", 10);
  // 131 is odd, so the bytes run through every value in each block of 256.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131) % 256);
  garbage += "\r\n";
  put(garbage);
  ASSERT_TRUE(WritePPS("MISC", "firstuse", "no", file_));
  const std::string after = bytes();
  // The new section and key may only follow the garbage: its bytes must stand unchanged at the
  // start, and the key must read back.
  EXPECT_EQ(after.substr(0, garbage.size()), garbage);
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, file_), "no");

  // One value of 1 << 20 = 1048576 'a's, then keys until the file passes 10 MiB.
  std::string big = "[MISC]\r\nuser=" + std::string(1 << 20, 'a') + "\r\n";
  while (big.size() < 10u * 1024 * 1024) big += "k" + std::to_string(big.size()) + "=v\r\n";
  put(big);
  ASSERT_TRUE(WritePPS("MISC", "user", "b", file_));
  EXPECT_EQ(GetPPS("MISC", "user", "error", 100, file_), "b");
  // Replacing the 1048576 'a's by "b" shrinks the file by exactly 1048575 bytes, so nothing else
  // may change its length.
  EXPECT_EQ(bytes().size(), big.size() - (1 << 20) + 1);
}

// Any sequence of writes and removals reads back as a plain map of the same changes, in a
// code-page file and in a UTF-16 one.
TEST_F(WritePPSTest, ReadsBackEverySequenceOfWrites) {
  // A fixed seed gives the same 21 rounds of 30 writes on every run, so a failure repeats.
  std::mt19937 random(20261213);
  const char* sections[] = {"MISC", "GAMEDIR", "Other"};
  const char* keys[] = {"user", "company", "tfc", "maps", "program"};
  // The last value is 97 characters long and 98 bytes: it reads back whole with max 100.
  const std::string values[] = {
      "",     "x",    "C:\\Juegos\\Half-Life\\hl.exe",     "a b  c", "true", "=", ";",
      "Peña", "añña", "C:\\Señal\\" + std::string(88, 'n')};
  constexpr std::size_t kValues = std::size(values);
  const std::string start = "; comment\n\n[misc]\nuser = first\n\n";
  for (int round = 0; round < 21; ++round) {
    const int kind = round % 3;  // no file, a code-page file, a UTF-16 file
    put(kind == 0 ? "" : kind == 1 ? start : Utf16(start));
    // Holds the last value written for each section and key pair, with std::nullopt for a removed
    // one; a pair never touched is not in it.
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> model;
    // The start file holds "[misc]" with "user = first". Reads ignore case and trim blanks, so the
    // pair reads as MISC/user = "first".
    if (kind != 0) model[{"MISC", "user"}] = "first";
    for (int step = 0; step < 30; ++step) {
      const std::string cat = sections[random() % 3];
      const std::string key = keys[random() % 5];
      std::optional<std::string> value;
      // random() % 4 is 0 for about one output in four, so roughly a quarter of the steps remove a
      // key.
      if (random() % 4 != 0) value = values[random() % kValues];
      ASSERT_TRUE(WritePPS(cat, key, value ? std::optional<std::string_view>(*value) : std::nullopt,
                           file_));
      model[{cat, key}] = value;
      // Every pair touched so far is read back after each step, not just the one written, so a
      // write that disturbs another key or section is caught at that step.
      for (const auto& [where, expected] : model) {
        ASSERT_EQ(GetPPS(where.first, where.second, "error", 100, file_),
                  expected.value_or("error"))
            << where.first << "/" << where.second << " after step " << step;
      }
    }
    // After all 30 writes, a UTF-16 file must still start with FF FE and hold an even number of
    // bytes.
    if (kind == 2) {
      const std::string after = bytes();
      EXPECT_EQ(after.substr(0, 2), "\xFF\xFE");
      EXPECT_EQ(after.size() % 2, 0u) << "nothing 8-bit appended to a UTF-16 file";
    }
  }
}

}  // namespace
