// SPDX-License-Identifier: GPL-3.0-or-later
// How the arguments of a command line (one string, as Tovik's windows build it) are split
// for a program that takes them one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// Splits `text` into arguments by the Windows rules: blanks and tabs separate, double quotes
// group (and "" inside quotes is one quote), 2n backslashes before a quote give n backslashes
// and a grouping quote, 2n+1 give n backslashes and a literal quote, other backslashes are
// literal.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace tovik
