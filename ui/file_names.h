// SPDX-License-Identifier: GPL-3.0-or-later
// File names and paths between the core's bytes and the text of the windows, without loss.
//
// On POSIX systems a file name is any run of bytes; most are UTF-8, but an old archive can hold
// "caf\xE9.bsp" in Latin-1. Decoding such a name the usual way turns the stray byte into U+FFFD
// and the game is then asked for a file that does not exist. Here every byte that is not part
// of valid UTF-8 becomes a lone low surrogate U+DC80..U+DCFF (the byte plus 0xDC00), which
// survives text boxes and list models unchanged and turns back into the same byte.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tovik::ui {

// `bytes` as text: valid UTF-8 decoded, every other byte kept as U+DC00 plus the byte.
QString TextFromBytes(std::string_view bytes);

// The bytes of `text`: UTF-8, with U+DC80..U+DCFF turned back into the byte they stand for. Any
// other lone surrogate becomes U+FFFD.
std::string BytesFromText(const QString& text);

}  // namespace tovik::ui
