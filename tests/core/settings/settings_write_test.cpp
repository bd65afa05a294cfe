#include <gtest/gtest.h>

#include "tests/support/row_name.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "core/settings/codepage.h"
#include "settings/settings.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

class WritePPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tovik-write-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "tovik.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
  fs::path file_;
};

struct WriteCase {
  const char* name;
  std::string before;  // "" : no file
  const char* cat;
  const char* cle;
  std::optional<std::string> value;
  std::string after;
};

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
    {"replaces in place keeping spacing and line ends", "; mine\n[MISC]\n  User = old  \nx=1\n",
     "MISC", "user", "new", "; mine\n[MISC]\n  User = new  \nx=1\n"},
    {"replaces an empty value", "[MISC]\r\ncompany=\r\ntfc=true\r\n", "MISC", "company",
     "Black Mesa", "[MISC]\r\ncompany=Black Mesa\r\ntfc=true\r\n"},
    {"writes an empty value", "[MISC]\r\ncompany=old\r\n", "MISC", "company", "",
     "[MISC]\r\ncompany=\r\n"},
    {"replaces only in the first matching section", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "3",
     "[A]\r\nk=3\r\n[a]\r\nk=2\r\n"},
    {"keeps a byte-order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2",
     "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"keeps CR line ends", "[A]\rk=1\r[B]\rj=2\r", "B", "j", "3", "[A]\rk=1\r[B]\rj=3\r"},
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
};

class WritePPSTable : public WritePPSTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WritePPSTable, ChangesOnlyWhatIsAsked) {
  const WriteCase& c = GetParam();
  if (!c.before.empty()) put(c.before);
  const auto value = c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
  ASSERT_TRUE(WritePPS(c.cat, c.cle, value, file_));
  EXPECT_EQ(bytes(), c.after);
  EXPECT_EQ(GetPPS(c.cat, c.cle, "error", 100, file_), c.value.value_or("error"));
  EXPECT_EQ(filesInFolder(), 1u) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Rows, WritePPSTable, ::testing::ValuesIn(kWriteCases),
                         tovik::test::RowName());

TEST_F(WritePPSTest, RemovingFromNoFileCreatesNothing) {
  EXPECT_TRUE(WritePPS("GAMEDIR", "tfcdir", std::nullopt, file_));
  EXPECT_FALSE(fs::exists(file_));
}

// The first use with TFC installed, from the installed file: the keys stand in this order.
TEST_F(WritePPSTest, FirstUseWritesKeysInOrder) {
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

TEST_F(WritePPSTest, RefusesWhatTheFileCannotHold) {
  const std::string before = "[MISC]\r\nuser=Gordon\r\n";
  put(before);
  struct Bad {
    const char* cat;
    const char* cle;
    std::string value;
  };
  const Bad bad[] = {
      {"MISC", "user", "two\r\nlines"},
      {"MISC", "user", "cr\ronly"},
      {"MISC", "user", "lf\nonly"},
      {"MISC", "user", std::string("nul\0byte", 8)},
      {"MISC", "a=b", "v"},
      {"MISC", "", "v"},
      {"", "user", "v"},
      {"MI]SC", "user", "v"},
  };
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_FALSE(WritePPS(b.cat, b.cle, b.value, file_, &error)) << b.cle << " " << b.value;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(bytes(), before);
}

TEST_F(WritePPSTest, FailsWithReasonAndLeavesNoTrace) {
  std::string error;
  EXPECT_FALSE(WritePPS("MISC", "user", "x", dir_ / "no-such-folder" / "tovik.ini", &error));
  EXPECT_FALSE(error.empty());

  fs::create_directories(file_);  // a folder where the file should be
  error.clear();
  EXPECT_FALSE(WritePPS("MISC", "user", "x", file_, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(filesInFolder(), 1u);
}

#ifndef _WIN32
TEST_F(WritePPSTest, KeepsPermissionsOfTheOldFile) {
  put("[A]\r\nk=1\r\n");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WritePPS("A", "k", "2", file_));
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#else
// Windows files carry marks instead of permissions: a hidden file stays hidden, and a
// read-only file is refused with a reason and left as it was.
TEST_F(WritePPSTest, KeepsTheMarksOfTheOldFile) {
  put("[A]\r\nk=1\r\n");
  ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WritePPS("A", "k", "2", file_));
  EXPECT_EQ(bytes(), "[A]\r\nk=2\r\n");
  EXPECT_TRUE(GetFileAttributesW(file_.c_str()) & FILE_ATTRIBUTE_HIDDEN);

  ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));
  std::string error;
  EXPECT_FALSE(WritePPS("A", "k", "3", file_, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(bytes(), "[A]\r\nk=2\r\n");
  EXPECT_EQ(filesInFolder(), 1u);
  SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

TEST_F(WritePPSTest, KeepsTheRestOfBadFiles) {
  std::string garbage("\0\x01[junk\xff\xfe\r\n", 10);
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131) % 256);
  garbage += "\r\n";
  put(garbage);
  ASSERT_TRUE(WritePPS("MISC", "firstuse", "no", file_));
  const std::string after = bytes();
  EXPECT_EQ(after.substr(0, garbage.size()), garbage);
  EXPECT_EQ(GetPPS("MISC", "firstuse", "error", 100, file_), "no");

  std::string big = "[MISC]\r\nuser=" + std::string(1 << 20, 'a') + "\r\n";
  while (big.size() < 10u * 1024 * 1024) big += "k" + std::to_string(big.size()) + "=v\r\n";
  put(big);
  ASSERT_TRUE(WritePPS("MISC", "user", "b", file_));
  EXPECT_EQ(GetPPS("MISC", "user", "error", 100, file_), "b");
  EXPECT_EQ(bytes().size(), big.size() - (1 << 20) + 1);
}

// Any sequence of writes and removals reads back as a plain map of the same changes.
TEST_F(WritePPSTest, ReadsBackEverySequenceOfWrites) {
  std::mt19937 random(20261213);
  const char* sections[] = {"MISC", "GAMEDIR", "Other"};
  const char* keys[] = {"user", "company", "tfc", "maps", "program"};
  const char* values[] = {"", "x", "C:\\Juegos\\Half-Life\\hl.exe", "a b  c", "true", "=", ";"};
  for (int round = 0; round < 20; ++round) {
    put(round % 2 ? "; comment\n\n[misc]\nuser = first\n\n" : "");
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> model;
    if (round % 2) model[{"MISC", "user"}] = "first";
    for (int step = 0; step < 30; ++step) {
      const std::string cat = sections[random() % 3];
      const std::string key = keys[random() % 5];
      std::optional<std::string> value;
      if (random() % 4 != 0) value = values[random() % 7];
      ASSERT_TRUE(WritePPS(cat, key, value ? std::optional<std::string_view>(*value) : std::nullopt,
                           file_));
      model[{cat, key}] = value;
      for (const auto& [where, expected] : model) {
        ASSERT_EQ(GetPPS(where.first, where.second, "error", 100, file_),
                  expected.value_or("error"))
            << where.first << "/" << where.second << " after step " << step;
      }
    }
  }
}

}  // namespace
