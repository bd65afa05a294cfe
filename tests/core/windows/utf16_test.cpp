// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion between Tovik's UTF-8 and the UTF-16 of the Windows API.
#include "core/common/utf16_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/row_name.h"

namespace {

// One row of the round-trip table; the name labels the instantiated test, and each string must
// convert into the other.
struct Utf16Case {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

// Lets gtest print a failing row by its name instead of dumping its raw strings.
void PrintTo(const Utf16Case& c, std::ostream* out) {
  *out << c.name;
}

// The NUL row passes explicit lengths because a string built from a bare literal stops at the
// first NUL; the row checks that conversion keeps what follows it.
const Utf16Case kCases[] = {
    {"empty", "", L""},
    {"ascii path", "C:\\Juegos\\Half-Life\\hl.exe", L"C:\\Juegos\\Half-Life\\hl.exe"},
    {"two-byte letters", "Gordón mañana", L"Gord\u00F3n ma\u00F1ana"},
    {"surrogate pair", "map \xF0\x9F\x8E\xAE", L"map \xD83C\xDFAE"},
    {"NUL inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
};

class Utf16Table : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Table, ConvertsBothWays) {
  EXPECT_EQ(tovik::Widen(GetParam().utf8), GetParam().utf16);
  EXPECT_EQ(tovik::Narrow(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf16Table, ::testing::ValuesIn(kCases), tovik::test::RowName());

// A byte that cannot belong to UTF-8 becomes one U+FFFD, and the characters on either side are
// kept.
TEST(Utf16, InvalidUtf8BecomesReplacementCharacter) {
  // The literal is split after \xFF because b is a hex digit: written as one literal, the escape
  // would swallow it.
  EXPECT_EQ(tovik::Widen("a\xFF"
                         "b"),
            L"a\uFFFDb");
}

// With a code page given, the test expects one byte per character in that code page: the single
// byte \xF1 and U+00F1 convert into each other. The literals are split because a following a would
// extend the hex escape.
TEST(Utf16, OtherCodePages) {
  constexpr unsigned kWestern = 1252;
  EXPECT_EQ(tovik::Widen("ma\xF1"
                         "ana",
                         kWestern),
            L"ma\u00F1ana");
  EXPECT_EQ(tovik::Narrow(L"ma\u00F1ana", kWestern),
            "ma\xF1"
            "ana");
}

}  // namespace
