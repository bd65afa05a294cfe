// SPDX-License-Identifier: GPL-3.0-or-later
// Tovik's settings writes against the system's read: after any sequence of WritePPS calls
// (set, replace, remove) on a generated file (some of them UTF-16LE), every key reads the same
// through GetPPS and through GetPrivateProfileStringA.
#include <gtest/gtest.h>

#include <iostream>

#include "core/settings/settings.h"
#include "tests/core/windows/ini_generator.h"

namespace {

using namespace tovik::test;

// A seed of its own, apart from the read test's.
constexpr std::uint32_t kSeed = 20240612;
constexpr int kSequences = 300;
// The names the generator draws from; each of these pairs is read back after the writes.
constexpr std::string_view kSections[] = {"MISC", "GAMEDIR", "Other", "my sect"};
constexpr std::string_view kKeys[] = {"firstuse", "user",    "company", "tfc",   "program",
                                      "maps",     "tfcmaps", "valve",   "my key"};

TEST(ProfileApi, WritePPSLeavesWhatTheSystemReadsTheSame) {
  IniGenerator generate(kSeed);
  ScratchFolder folder("profile-write");
  Tally tally;
  std::size_t writes = 0;
  std::size_t utf16Values = 0;  // reads of a UTF-16 file that found a value
  for (int i = 0; i < kSequences; ++i) {
    const std::filesystem::path file = folder.nextFile();
    // One sequence in eight starts with no file, so WritePPS must create it.
    const bool fromNothing = generate.oneIn(8);
    // Only an existing starting file can be UTF-16, and only then is the file checked to stay
    // UTF-16.
    const bool utf16 = !fromNothing && generate.oneIn(5);
    const std::string before = fromNothing ? std::string()
                               : utf16     ? ToUtf16File(generate.file())
                                           : generate.file();
    // nextFile reuses names after 64 sequences and 300 are run, so a file from an earlier sequence
    // may still lie there.
    if (fromNothing)
      std::filesystem::remove(file);
    else
      WriteBytes(file, before);
    std::string steps;
    // One to eight writes per sequence, each to a random section and key, padded with blanks one
    // time in ten.
    for (std::size_t step = 1 + generate.below(8); step > 0; --step) {
      const std::string cat = generate.sectionName(generate.oneIn(10));
      const std::string cle = generate.keyName(generate.oneIn(10));
      std::optional<std::string> value;
      // Three writes in four set a value. The rest pass an empty optional, logged as "remove".
      if (!generate.oneIn(4)) value = generate.value();
      steps += "\n  WritePPS([" + Escape(cat) + "] " + Escape(cle) + ", " +
               (value ? "\"" + Escape(*value) + "\"" : std::string("remove")) + ")";
      const tovik::Result<void> written = WritePPS(cat, cle, value, file);
      // A failed write ends the test, showing the system message and the steps so far.
      ASSERT_TRUE(written) << written.error().system.message() << steps;
      ++writes;
    }
    const std::string after = ReadBytes(file);
    if (utf16) {
      // The FF FE mark must still lead the file, and its size must stay even.
      ASSERT_EQ(after.substr(0, 2), "\xFF\xFE") << steps;
      ASSERT_EQ(after.size() % 2, 0u) << "a UTF-16 file stays UTF-16" << steps;
    }
    // 4 sections × 9 keys make 36 reads per sequence. Each read has its own buffer length, and
    // FindQuirk judges it on the bytes after writing.
    for (const std::string_view cat : kSections) {
      for (const std::string_view cle : kKeys) {
        {
          const std::int32_t max = generate.max();
          const std::string ours = GetPPS(cat, cle, "error", max, file);
          const std::string api = ApiRead(cat, cle, max, file);
          if (utf16 && api != "error") ++utf16Values;
          tally.add(FindQuirk(after, cat, cle, max), ours == api,
                    "before \"" + Escape(before) + "\"" + steps + "\n  after \"" + Escape(after) +
                        "\"\n  [" + std::string(cat) + "] " + std::string(cle) + " max " +
                        std::to_string(max) + ": GetPPS \"" + Escape(ours) + "\", system \"" +
                        Escape(api) + "\"");
        }
      }
    }
  }
  std::cout << kSequences << " generated sequences of " << writes << " writes; "
            << tally.summary("reads after writing") << "\n  " << utf16Values
            << " of the reads found a value in a UTF-16 file" << std::endl;
  EXPECT_GT(utf16Values, 100u) << "UTF-16 files are compared by what they hold";
  EXPECT_EQ(tally.mismatches(), 0u) << tally.firstMismatches();
}

}  // namespace
