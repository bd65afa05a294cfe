// How a command line (one string, as Tovik's windows build it) becomes a program and its
// arguments.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// Splits `text` into arguments by the Windows rules: blanks and tabs separate, double quotes
// group (and "" inside quotes is one quote), 2n backslashes before a quote give n backslashes
// and a grouping quote, 2n+1 give n backslashes and a literal quote, other backslashes are
// literal.
std::vector<std::string> SplitArguments(std::string_view text);

struct ProgramAndArguments {
  std::string program;    // the program's path, without quotes
  std::string arguments;  // the rest of the line, unchanged (with its leading blank)
};

// The program of a command line is its shortest blank-delimited prefix that names an existing
// file, since a path read from the settings may contain blanks and is never quoted (this is
// how Windows resolves an unquoted path). A line starting with a quote names the program up to
// the closing quote. When no prefix names a file, the program is the first word.
ProgramAndArguments SplitProgram(std::string_view commandLine,
                                 const std::function<bool(const std::string&)>& isFile);

}  // namespace tovik
