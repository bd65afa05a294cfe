// SPDX-License-Identifier: GPL-3.0-or-later
// Tovik's settings read against the system's: thousands of generated tovik.ini files (some of
// them UTF-16LE), each read through GetPPS and through GetPrivateProfileStringA the way
// Tovik's read calls it.
#include <gtest/gtest.h>

#include <iostream>

#include "core/settings/settings.h"
#include "tests/core/windows/ini_generator.h"

namespace {

using namespace tovik::test;

constexpr std::uint32_t kSeed = 20240611;
constexpr int kFiles = 3000;
constexpr int kReadsPerFile = 6;

TEST(ProfileApi, GetPPSReadsWhatTheSystemReads) {
  IniGenerator generate(kSeed);
  ScratchFolder folder("profile-read");
  Tally tally;
  std::size_t utf16Values = 0;  // reads of a UTF-16 file that found a value
  for (int i = 0; i < kFiles; ++i) {
    // Now and then no file at all: every read gives the default.
    const bool missing = generate.oneIn(40);
    // Now and then a UTF-16LE file, as Notepad's "Unicode" save leaves it.
    const bool utf16 = generate.oneIn(5);
    const std::string bytes = missing ? std::string()
                              : utf16 ? ToUtf16File(generate.file())
                                      : generate.file();
    const std::filesystem::path file = missing ? folder.path() / "missing.ini" : folder.nextFile();
    if (!missing) WriteBytes(file, bytes);
    for (int r = 0; r < kReadsPerFile; ++r) {
      const std::string cat = generate.sectionName(generate.oneIn(12));
      const std::string cle = generate.keyName(generate.oneIn(12));
      const std::int32_t max = generate.max();
      const std::string ours = GetPPS(cat, cle, "error", max, file);
      const std::string api = ApiRead(cat, cle, max, file);
      if (utf16 && !missing && api != "error") ++utf16Values;
      tally.add(FindQuirk(bytes, cat, cle, max), ours == api,
                "file \"" + Escape(bytes) + "\"\n  [" + Escape(cat) + "] " + Escape(cle) + " max " +
                    std::to_string(max) + ": GetPPS \"" + Escape(ours) + "\", system \"" +
                    Escape(api) + "\"");
    }
  }
  std::cout << kFiles << " generated files; " << tally.summary("profile reads") << "\n  "
            << utf16Values << " of the reads found a value in a UTF-16 file" << std::endl;
  EXPECT_GT(utf16Values, 100u) << "UTF-16 files are compared by what they hold";
  EXPECT_EQ(tally.mismatches(), 0u) << tally.firstMismatches();
  // The generated files keep covering each quirk, so that the exclusions stay exact.
  for (const Quirk quirk :
       {Quirk::BareLineShadowsKey, Quirk::QuotedValueOneShort, Quirk::ByteOrderMarkWithNonAscii})
    EXPECT_GT(tally.excluded(quirk), 0u) << QuirkName(quirk);
}

}  // namespace
