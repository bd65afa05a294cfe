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
      if (IsBlank(c) && !quoted) break;
      arg += c;
      ++i;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

ProgramAndArguments SplitProgram(std::string_view commandLine,
                                 const std::function<bool(const std::string&)>& isFile) {
  std::size_t start = 0;
  while (start < commandLine.size() && IsBlank(commandLine[start])) ++start;
  const std::string_view line = commandLine.substr(start);
  if (!line.empty() && line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return {std::string(line.substr(1)), {}};
    return {std::string(line.substr(1, close - 1)), std::string(line.substr(close + 1))};
  }
  for (std::size_t end = 0; end <= line.size(); ++end) {
    if (end < line.size() && !IsBlank(line[end])) continue;
    if (end == 0) continue;
    std::string candidate(line.substr(0, end));
    if (isFile(candidate)) return {std::move(candidate), std::string(line.substr(end))};
  }
  std::size_t firstBlank = 0;
  while (firstBlank < line.size() && !IsBlank(line[firstBlank])) ++firstBlank;
  return {std::string(line.substr(0, firstBlank)), std::string(line.substr(firstBlank))};
}

}  // namespace tovik
