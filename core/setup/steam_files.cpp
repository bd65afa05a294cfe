// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup/steam_files.h"

#include <cctype>

namespace tovik::setup {
namespace {

// Compares byte by byte after std::tolower, so only ASCII letters fold; different lengths never
// match.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// pos_ is the one cursor shared by next() and keys(), and count_ counts keys across the whole
// file, so kMaxSteamKeys bounds the file, not each block.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<SteamNode> parse() {
    SteamNode root;
    root.block = true;
    // The top level is read as outside a block: the text must end there, and a stray closing brace
    // fails.
    if (!keys(root, 0, false)) return std::nullopt;
    return root;
  }

 private:
  enum class Kind { End, Open, Close, Word, Condition, Bad };

  struct Token {
    Kind kind = Kind::End;
    std::string text;
  };

  void skipSpaceAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // Braces are one character each; a condition is skipped whole to the next "]" and its text
  // dropped, and one with no "]" is Bad. A bare word runs to whitespace, a brace or a quote, so it
  // always holds at least one character.
  Token next() {
    skipSpaceAndComments();
    if (pos_ >= text_.size()) return {Kind::End, {}};
    const char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      return {Kind::Open, {}};
    }
    if (c == '}') {
      ++pos_;
      return {Kind::Close, {}};
    }
    if (c == '[') {
      const std::size_t end = text_.find(']', pos_);
      if (end == std::string_view::npos) return {Kind::Bad, {}};
      pos_ = end + 1;
      return {Kind::Condition, {}};
    }
    if (c == '"') {
      ++pos_;
      std::string word;
      while (pos_ < text_.size()) {
        const char d = text_[pos_++];
        if (d == '"') return {Kind::Word, std::move(word)};
        if (d == '\\' && pos_ < text_.size()) {
          const char e = text_[pos_++];
          word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          word += d;
        }
      }
      return {Kind::Bad, {}};  // no closing quote
    }
    std::string word;
    while (pos_ < text_.size()) {
      const char d = text_[pos_];
      if (d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == '{' || d == '}' || d == '"')
        break;
      word += d;
      ++pos_;
    }
    return {Kind::Word, std::move(word)};
  }

  // Reads keys into `into` until its closing brace (`inBlock`) or the end of the text.
  bool keys(SteamNode& into, std::size_t depth, bool inBlock) {
    for (;;) {
      Token key = next();
      // End succeeds only at the top level and a closing brace only inside a block, so a block
      // left open or closed once too often fails the whole parse.
      if (key.kind == Kind::End) return !inBlock;
      if (key.kind == Kind::Close) return inBlock;
      if (key.kind != Kind::Word) return false;
      if (++count_ > kMaxSteamKeys) return false;
      SteamNode node;
      node.key = std::move(key.text);
      Token value = next();
      // A condition between a key and its value is skipped, as in "key" [$WIN32] "value".
      if (value.kind == Kind::Condition) value = next();
      if (value.kind == Kind::Open) {
        // Top-level keys are at depth 0 and a block's keys one deeper; opening a block whose keys
        // would reach depth 32 fails, so at most 31 levels of blocks nest.
        if (depth + 1 >= kMaxSteamDepth) return false;
        node.block = true;
        if (!keys(node, depth + 1, true)) return false;
      } else if (value.kind == Kind::Word) {
        node.value = std::move(value.text);
        // A condition may follow a value; it does not change what Tovik reads.
        const std::size_t before = pos_;
        skipSpaceAndComments();
        if (pos_ < text_.size() && text_[pos_] == '[') {
          if (next().kind != Kind::Condition) return false;
        } else {
          pos_ = before;
        }
      } else {
        return false;
      }
      into.children.push_back(std::move(node));
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t count_ = 0;
};

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// A repeated key gives its first occurrence.
const SteamNode* SteamNode::find(std::string_view name) const {
  for (const SteamNode& child : children)
    if (SameLetters(child.key, name)) return &child;
  return nullptr;
}

std::optional<SteamNode> ParseSteamText(std::string_view text) {
  // The limit applies to the raw text, byte order mark included.
  if (text.size() > kMaxSteamFileSize) return std::nullopt;
  // A byte order mark may open a file written on Windows.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Parser(text).parse();
}

std::vector<std::string> SteamLibraryPaths(std::string_view libraryfolders) {
  std::vector<std::string> paths;
  const std::optional<SteamNode> root = ParseSteamText(libraryfolders);
  if (!root) return paths;
  const SteamNode* top = root->find("libraryfolders");
  if (!top || !top->block) return paths;
  // Only keys of digits name libraries. "1" { "path" "/mnt/games" } gives /mnt/games, and the
  // older "1" "D:\Games" gives D:\Games; an empty path or a path that is a block is skipped, and
  // repeats are kept.
  for (const SteamNode& entry : top->children) {
    if (!AllDigits(entry.key)) continue;  // "TimeNextStatsReport", "ContentStatsID"
    if (entry.block) {
      if (const SteamNode* path = entry.find("path"); path && !path->block && !path->value.empty())
        paths.push_back(path->value);
    } else if (!entry.value.empty()) {
      paths.push_back(entry.value);
    }
  }
  return paths;
}

std::optional<std::string> SteamInstallDir(std::string_view appmanifest) {
  const std::optional<SteamNode> root = ParseSteamText(appmanifest);
  if (!root) return std::nullopt;
  const SteamNode* state = root->find("AppState");
  if (!state || !state->block) return std::nullopt;
  const SteamNode* dir = state->find("installdir");
  if (!dir || dir->block) return std::nullopt;
  // "Half-Life" passes; "..", "a/b" or "C:x" give none, as does a value holding a null byte.
  const std::string& name = dir->value;
  // A plain folder name: nothing that leads out of steamapps/common.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos)
    return std::nullopt;
  return name;
}

}  // namespace tovik::setup
