// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/about/credits.h"
#include "tests/support/row_name.h"

namespace {

using namespace tovik::about;

// The credits split at CR LF; the text must end with one.
std::vector<std::string> Lines(std::string_view text) {
  // The text is split at each CR LF and the pair is dropped. A trailing CR LF leaves an empty view
  // that ends the loop, so "a\r\nb\r\n" gives two lines, while "a\r\n\r\n" gives "a" and an empty
  // line.
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

TEST(CreditsText, ThirtySixLinesEachEndedByCrLf) {
  const std::string_view text = kCreditsText;
  ASSERT_GE(text.size(), 2u);
  // This is checked apart from the split, which would also accept text without the final CR LF and
  // count its tail as a line.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const auto lines = Lines(text);
  EXPECT_EQ(lines.size(), 36u);
  for (const std::string& line : lines) {
    // A lone CR or LF survives a split on the pair, so both are looked for in every line.
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

TEST(CreditsText, FollowsTheBlocksOfTheCredits) {
  const auto lines = Lines(kCreditsText);
  ASSERT_EQ(lines.size(), 36u);
  // Lines are numbered from 1, like the layout. There is no bounds check, so numbers must stay
  // within 1..36.
  auto line = [&](int number) { return lines[static_cast<size_t>(number - 1)]; };
  const std::string rule36(36, '='), rule42(42, '=');

  // Title block.
  EXPECT_EQ(line(1), rule36);
  EXPECT_NE(line(2).find("Tovik"), std::string::npos);
  EXPECT_NE(line(2).find("2.0"), std::string::npos);
  EXPECT_NE(line(2).find("Créditos"), std::string::npos);
  EXPECT_EQ(line(3), rule36);
  // Closing block.
  EXPECT_EQ(line(33), rule42);
  EXPECT_NE(line(35).find('@'), std::string::npos);
  EXPECT_EQ(line(36), rule42);

  // Every empty line of the layout, and no other.
  const std::vector<int> empty = {4, 5, 7, 9, 11, 13, 15, 16, 18, 24, 26, 30, 31, 32};
  // All 36 lines are walked, so a blank line added or lost anywhere fails.
  for (int number = 1; number <= 36; ++number) {
    const bool wanted = std::find(empty.begin(), empty.end(), number) != empty.end();
    EXPECT_EQ(line(number).empty(), wanted) << "line " << number << ": " << line(number);
  }
  // Other contributions: role, " : ", name.
  for (int number = 19; number <= 23; ++number) {
    const auto colon = line(number).find(" : ");
    ASSERT_NE(colon, std::string::npos) << line(number);
    // A role must stand before the separator, and at least one character of name must come after
    // its three characters.
    EXPECT_GT(colon, 0u) << line(number);
    EXPECT_LT(colon + 3, line(number).size()) << line(number);
  }
  // Web sites and the contact: addresses that cannot belong to anybody, two marked as being
  // in another language.
  int foreign = 0;
  for (int number : {27, 28, 29, 35}) {
    EXPECT_NE(line(number).find("example.org"), std::string::npos) << line(number);
    if (line(number).find("(en ") != std::string::npos) ++foreign;
  }
  EXPECT_EQ(foreign, 2);
}

struct ScrollCase {
  const char* name;
  long long ticks;
  int height;  // of the text, in twips
  int top;     // expected, in twips
};

// With a text 1140 twips high the top reaches -1140 exactly on tick 160: the comparison is
// strict, so it moves on once more and wraps on tick 161.
const ScrollCase kScrollCases[] = {
    {"start", 0, 1140, 3180},
    {"one tick", 1, 1140, 3153},
    {"ten ticks", 10, 1140, 2910},
    {"top at the upper edge", 117, 9000, 21},
    {"above the upper edge", 118, 9000, -6},
    {"top equal to minus height stays", 160, 1140, -1140},
    {"first tick below minus height wraps", 161, 1140, 3180},
    {"rises again after the wrap", 162, 1140, 3153},
    {"second wrap", 322, 1140, 3180},
    {"one short of the wrap", 154, 1000, -978},
    {"wrap without equality", 155, 1000, 3180},
    {"tall text keeps rising", 400, 9000, 3180 - 27 * 400},
};

// Makes gtest print a row by its name in failure messages.
void PrintTo(const ScrollCase& c, std::ostream* out) {
  *out << c.name;
}

class ScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, TopAfterTicks) {
  const ScrollCase& c = GetParam();
  EXPECT_EQ(TopAfter(c.ticks, c.height), c.top);
}

TEST_P(ScrollTest, TickByTickReachesTheSameTop) {
  const ScrollCase& c = GetParam();
  // The top starts at kStageHeight and steps 27 twips a tick. With 1140 twips, tick 160 gives 3180
  // - 4320 = -1140, tick 161 wraps to 3180, and the next wrap comes 161 ticks later, on 322.
  int top = kStageHeight;
  for (long long tick = 0; tick < c.ticks; ++tick) top = NextTop(top, c.height);
  EXPECT_EQ(top, c.top);
}

INSTANTIATE_TEST_SUITE_P(Credits, ScrollTest, ::testing::ValuesIn(kScrollCases),
                         tovik::test::RowName());

TEST(Scroll, WrapsToTheGivenStageHeight) {
  // From -73 the top goes to -100, equal to minus the height, and stays there. From -74 it would
  // pass -100, so it wraps to the 500 given here, not the usual stage height.
  EXPECT_EQ(NextTop(-73, 100, 500), -100);
  EXPECT_EQ(NextTop(-74, 100, 500), 500);
}

struct PixelCase {
  const char* name;
  int twips;
  int pixels;
};

// The table includes the 27-twip scroll step and the stage's height and width.
const PixelCase kPixelCases[] = {
    {"zero", 0, 0},
    {"one pixel", 15, 1},
    {"rounds down", 22, 1},
    {"rounds up", 23, 2},
    {"one step", 27, 2},
    {"negative down", -22, -1},
    {"negative up", -23, -2},
    {"minus one step", -27, -2},
    {"stage height", 3180, 212},
    {"stage width", 5190, 346},
};

void PrintTo(const PixelCase& c, std::ostream* out) {
  *out << c.name;
}

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

// There are fifteen twips to a pixel, rounded to the nearest, with negatives mirrored: 22 gives
// 1.47 and so 1, 23 gives 1.53 and so 2, and -23 gives -2.
TEST_P(PixelTest, TwipsToNearestPixel) {
  EXPECT_EQ(TwipsToPixels(GetParam().twips), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Credits, PixelTest, ::testing::ValuesIn(kPixelCases),
                         tovik::test::RowName());

}  // namespace
