// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"
#include "ui/file_names.h"

namespace {

using tovik::ui::BytesFromText;
using tovik::ui::TextFromBytes;

// One row: the raw bytes of a file name and the text a window shows for them, checked in both
// directions.
struct NameCase {
  std::string name;
  std::string bytes;
  QString text;  // as a window shows it
};

// Each byte that is not part of valid UTF-8 shows as U+DC00 plus the byte, so the Latin-1 byte
// 0xE9 becomes U+DCE9; overlong forms, encoded surrogates, code points past U+10FFFF and cut
// sequences are escaped byte by byte, while the valid parts of the same name stay ordinary
// characters.
const NameCase kNameCases[] = {
    {"ascii", "crossfire.bsp", QStringLiteral("crossfire.bsp")},
    {"empty", "", QString()},
    {"utf8", "caf\xC3\xA9.bsp", QStringLiteral("café.bsp")},
    {"four byte utf8", "\xF0\x9F\x8E\xAE.bsp", QStringLiteral("\U0001F3AE.bsp")},
    {"latin1 byte", "caf\xE9.bsp", QStringLiteral("caf\xDCE9.bsp")},
    {"latin1 at the end", "caf\xE9", QStringLiteral("caf\xDCE9")},
    {"lone continuation", "a\x80z", QStringLiteral("a\xDC80z")},
    {"byte ff", "\xFF", QStringLiteral("\xDCFF")},
    {"cut sequence", "\xE2\x82", QStringLiteral("\xDCE2\xDC82")},
    {"overlong slash", "\xC0\xAF", QStringLiteral("\xDCC0\xDCAF")},
    {"encoded surrogate", "\xED\xB2\x80", QStringLiteral("\xDCED\xDCB2\xDC80")},
    {"past U+10FFFF", "\xF4\x90\x80\x80", QStringLiteral("\xDCF4\xDC90\xDC80\xDC80")},
    {"windows path", "C:\\Juegos\\Half-Life\\valve\\maps",
     QStringLiteral("C:\\Juegos\\Half-Life\\valve\\maps")},
    {"mixed", "/mnt/M\xC3\xBAsica/caf\xE9/\xE2\x82\xAC", QStringLiteral("/mnt/Música/caf\xDCE9/€")},
};

class FileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNames, KeepTheirBytesBothWays) {
  const NameCase& c = GetParam();
  EXPECT_EQ(TextFromBytes(c.bytes), c.text);
  EXPECT_EQ(BytesFromText(c.text), c.bytes);
  // The round trip must give back exactly the original bytes, which lets a name with stray bytes
  // be found again on disk.
  EXPECT_EQ(BytesFromText(TextFromBytes(c.bytes)), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, FileNames, ::testing::ValuesIn(kNameCases), tovik::test::RowName());

// Each of the 256 byte values sits between two ASCII letters, so it cannot join a valid multi-byte
// sequence and must survive on its own.
TEST(FileNames, EveryByteComesBackAlone) {
  for (int b = 0; b < 256; ++b) {
    const std::string bytes = std::string("x") + static_cast<char>(b) + "y";
    EXPECT_EQ(BytesFromText(TextFromBytes(bytes)), bytes) << b;
  }
}

TEST(FileNames, OtherLoneSurrogatesBecomeTheReplacementCharacter) {
  // Not produced by TextFromBytes; such text can only come from elsewhere.
  EXPECT_EQ(BytesFromText(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")),
            "a\xEF\xBF\xBD"
            "b");
  // U+DC20 lies in the escape range, yet it still becomes the replacement character's three bytes,
  // so BytesFromText does not turn every U+DCxx character back into a byte.
  EXPECT_EQ(BytesFromText(QString(QChar(0xDC20))), "\xEF\xBF\xBD");
}

}  // namespace
