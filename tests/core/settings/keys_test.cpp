// SPDX-License-Identifier: GPL-3.0-or-later
// Each key of the table against the settings file as the players' files hold it: the section
// and key names, the default and the cut that its readers see.
#include "core/settings/keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/support/row_name.h"

namespace {

namespace fs = std::filesystem;
using tovik::ini::Key;

// One row per key. name only labels the test, cle is the key's name inside its section, def is
// what a read returns when the file is missing, and kept is how many characters of a 250-digit
// value a read gives back.
struct KeyCase {
  const char* name;
  Key key;
  const char* section;  // as the file holds it
  const char* cle;
  const char* def;
  std::size_t kept;  // characters of a long value that come back
};

// GoogleTest calls this to print a parameter in test output, so a row shows as its name instead of
// its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

// The last three rows reuse the section and key names of program and valve but differ in default
// and cut: "server program" defaults to "error!" and keeps 199 of the 250 digits, where "program"
// keeps 99.
const KeyCase kKeys[] = {
    {"program", tovik::ini::kProgram, "GAMEDIR", "program", "error", 99},
    {"maps", tovik::ini::kMaps, "GAMEDIR", "maps", "error", 99},
    {"tfcmaps", tovik::ini::kTfcmaps, "GAMEDIR", "tfcmaps", "error", 99},
    {"valve", tovik::ini::kValve, "GAMEDIR", "valve", "error", 99},
    {"tfcdir", tovik::ini::kTfcdir, "GAMEDIR", "tfcdir", "error", 99},
    {"dds", tovik::ini::kDds, "GAMEDIR", "dds", "error", 99},
    {"tfc", tovik::ini::kTfc, "MISC", "tfc", "error", 99},
    {"firstuse", tovik::ini::kFirstuse, "MISC", "firstuse", "error", 99},
    {"user", tovik::ini::kUser, "MISC", "user", "error", 99},
    {"company", tovik::ini::kCompany, "MISC", "company", "error", 99},
    {"server program", tovik::ini::kServerProgram, "GAMEDIR", "program", "error!", 199},
    {"server script folder", tovik::ini::kServerValve, "GAMEDIR", "valve", "error!", 199},
    {"saved message folder", tovik::ini::kSavedValve, "GAMEDIR", "valve", "error!", 99},
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {
 protected:
  KeyTable() {
    // The fixture's address goes into the folder name, so fixtures alive at the same time get
    // separate folders; remove_all first clears a folder of that name left from an earlier run.
    folder_ = fs::temp_directory_path() /
              ("tovik-keys-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~KeyTable() override { fs::remove_all(folder_); }
  fs::path file(const std::string& bytes) const {
    const fs::path path = folder_ / "tovik.ini";
    // Binary mode writes the bytes as given, so the \r\n line ends reach the file unchanged; each
    // call replaces the same tovik.ini.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  fs::path folder_;
};

// Repeats 0 to 9, so Digits(12) is "012345678901" and every cut length gives a different prefix.
std::string Digits(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

TEST_P(KeyTable, ReadsItsKeyWithItsDefaultAndCut) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(tovik::ini::Read(c.key, folder_ / "missing.ini"), c.def);

  const std::string value = Digits(250);
  // The key is also placed under [OTHER] with the value "elsewhere", so a reader that ignored the
  // section would return the wrong value.
  const fs::path ini = file(std::string("[OTHER]\r\n") + c.cle + "=elsewhere\r\n[" + c.section +
                            "]\r\n" + c.cle + "=" + value + "\r\n");
  // For the program row this expects the first 99 of the 250 digits.
  EXPECT_EQ(tovik::ini::Read(c.key, ini), value.substr(0, c.kept));
}

TEST_P(KeyTable, WritesWhereItsReadersLook) {
  const KeyCase& c = GetParam();
  const fs::path ini = folder_ / "tovik.ini";
  ASSERT_TRUE(tovik::ini::Write(c.key, "C:\\Juegos\\Half-Life\\", ini));
  // Read back by the row's own section and key name, so Write must store under the same names that
  // readers ask for.
  EXPECT_EQ(GetPPS(c.section, c.cle, "none", 100, ini), "C:\\Juegos\\Half-Life\\");
  // Writing no value removes the key, so the read falls back to "none".
  ASSERT_TRUE(tovik::ini::Write(c.key, std::nullopt, ini));
  EXPECT_EQ(GetPPS(c.section, c.cle, "none", 100, ini), "none");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::ValuesIn(kKeys), tovik::test::RowName());

}  // namespace
