// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/commandline.h"

namespace tovik {
namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> args;
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '\\') {
        std::size_t slashes = 0;
        while (i < text.size() && text[i] == '\\') {
          ++slashes;
          ++i;
        }
        // An even count leaves i on the quote so the next pass toggles grouping; e.g. three
        // backslashes then a quote give one backslash and a literal quote, both consumed here.
        if (i < text.size() && text[i] == '"') {
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      // The blank is left unread here; the skip at the top of the outer loop consumes it.
      if (IsBlank(c) && !quoted) break;
      arg += c;
      ++i;
    }
    // Pushed even when empty, so text `""` yields one empty argument.
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace tovik
