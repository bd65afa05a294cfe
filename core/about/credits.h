// SPDX-License-Identifier: GPL-3.0-or-later
// The credits of Tovik and how they scroll, in twips (1/1440 inch, 15 twips per pixel at
// 96 dpi). Plain standard C++: the credits window only turns these values into pixels.
#pragma once

#include <string_view>

namespace tovik::about {

// The credits text in UTF-8: 36 lines, each ended by CR LF.
extern const std::string_view kCreditsText;

inline constexpr int kTwipsPerPixel = 15;

// The stage the text moves on (the background picture), in twips.
inline constexpr int kStageWidth = 5190;
inline constexpr int kStageHeight = 3180;

// The text rises this many twips on every tick of a timer running every kTickMilliseconds.
inline constexpr int kScrollStep = 27;
inline constexpr int kTickMilliseconds = 10;

// The text's top after one more tick: it rises by kScrollStep and, once it has left the stage
// at the top (its top strictly above -textHeight), starts again at the stage's lower edge.
int NextTop(int top, int textHeight, int stageHeight = kStageHeight);

// The text's top after `ticks` ticks from the start, where it stands at the stage's lower edge.
int TopAfter(long long ticks, int textHeight, int stageHeight = kStageHeight);

// Twips to the nearest pixel (halves cannot occur: 15 is odd) and back.
int TwipsToPixels(int twips);
constexpr int PixelsToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace tovik::about
