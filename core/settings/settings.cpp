#include "settings/settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/settings/codepage.h"
#include "core/settings/textfile.h"

namespace {

// The private-profile reader treats these as white space around names and values.
bool IsProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsProfileSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsProfileSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Names are C strings to the profile API: a NUL byte ends them.
std::string_view UpToNul(std::string_view s) {
  const auto nul = s.find('\0');
  return nul == std::string_view::npos ? s : s.substr(0, nul);
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";

// One line of the file: its text [begin, end) and where the next line starts (after the
// line end, which is LF, CR LF or CR).
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

// Walks the lines of a text one at a time, without copying. Line ends are found with memchr:
// the next LF is remembered, and a CR before it ends the line on its own unless the LF follows.
class LineCursor {
 public:
  LineCursor(std::string_view text, std::size_t offset) : text_(text), pos_(offset) {}

  bool next(Line& line) {
    const std::size_t n = text_.size();
    if (pos_ >= n) return false;
    const char* data = text_.data();
    if (nextLf_ < pos_ || nextLf_ == kUnknown) {
      const void* lf = std::memchr(data + pos_, '\n', n - pos_);
      nextLf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : n;
    }
    std::size_t stop = nextLf_;
    if (const void* cr = std::memchr(data + pos_, '\r', stop - pos_))
      stop = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    std::size_t after = stop;
    if (after < n) {
      ++after;
      if (data[stop] == '\r' && after < n && data[after] == '\n') ++after;
    }
    line = {pos_, stop, after};
    pos_ = after;
    return true;
  }

 private:
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::string_view text_;
  std::size_t pos_;
  std::size_t nextLf_ = kUnknown;
};

// A section header: '[' first, the name runs to the last ']' of the line; blanks just inside
// the brackets are not part of it ("[ MISC ]" is the section MISC).
std::optional<std::string_view> SectionName(std::string_view trimmedLine) {
  if (trimmedLine.empty() || trimmedLine.front() != '[') return std::nullopt;
  const std::size_t close = trimmedLine.rfind(']');
  if (close == std::string_view::npos || close == 0) return std::nullopt;
  return Trim(UpToNul(trimmedLine.substr(1, close - 1)));
}

struct KeyLine {
  std::string_view name;
  std::string_view value;
};

// A key line holds '='; the name is what stands before it, the value what stands after.
std::optional<KeyLine> ParseKey(std::string_view trimmedLine) {
  const std::size_t eq = trimmedLine.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{UpToNul(Trim(trimmedLine.substr(0, eq))), Trim(trimmedLine.substr(eq + 1))};
}

// Where a key stands in the file, as far as the reader and the writer need to know.
struct Lookup {
  std::optional<Line> section;        // the first matching section's header
  std::vector<Line> keys;             // matching key lines inside that section
  std::optional<Line> lastInSection;  // last non-blank line of that section
};

// Finds section `cat` and key `cle` as the private-profile API does: the first section with
// that name is the only one searched. With `allKeys` false the search stops at the first key.
Lookup Find(std::string_view text, std::string_view cat, std::string_view cle, bool allKeys) {
  Lookup found;
  const std::size_t start = text.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
  cat = UpToNul(Trim(cat));
  cle = UpToNul(Trim(cle));
  // Lines before the first header belong to a section without a name.
  bool inside = cat.empty();
  LineCursor cursor(text, start);
  for (Line line{}; cursor.next(line);) {
    std::string_view raw = text.substr(line.begin, line.end - line.begin);
    while (!raw.empty() && IsProfileSpace(raw.front())) raw.remove_prefix(1);
    if (!raw.empty() && raw.front() == '[') {
      if (const auto name = SectionName(Trim(raw))) {
        if (inside) break;
        if (EqualNoCase(*name, cat)) {
          found.section = line;
          found.lastInSection = line;
          inside = true;
        }
        continue;
      }
    }
    if (!inside) continue;
    const std::string_view trimmed = Trim(raw);
    if (trimmed.empty()) continue;
    found.lastInSection = line;
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) continue;
    std::size_t nameEnd = eq;
    while (nameEnd > 0 && IsProfileSpace(trimmed[nameEnd - 1])) --nameEnd;
    // A NUL can only shorten the name: one shorter than the key asked for is not it.
    if (nameEnd < cle.size()) continue;
    if (EqualNoCase(UpToNul(trimmed.substr(0, nameEnd)), cle)) {
      found.keys.push_back(line);
      if (!allKeys) break;
    }
  }
  return found;
}

// The read copies at most max - 1 characters of the value into a buffer of `max` blanks,
// ends it with a NUL, trims blanks off both ends of the whole buffer and drops the NUL:
// leading blanks go, blanks before the NUL stay.
std::string FromBuffer(std::string_view copied, std::int32_t max) {
  if (max <= 1) return {};
  const std::size_t room = static_cast<std::size_t>(max) - 1;
  copied = copied.substr(0, tovik::CodePagePrefixLength(copied, room));
  while (!copied.empty() && copied.front() == ' ') copied.remove_prefix(1);
  return tovik::FromSystemCodePage(copied);
}

// One pair of matching outer quotes is dropped from what the read returns.
std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::string GetPPS(std::string_view cat, std::string_view cle, std::string_view def,
                   std::int32_t max, const std::filesystem::path& file) {
  // Trailing blanks of the default are dropped (all but a first character).
  std::string defBytes = tovik::ToSystemCodePage(def);
  while (defBytes.size() > 1 && defBytes.back() == ' ') defBytes.pop_back();
  const std::string_view defView = UpToNul(defBytes);

  std::string text;
  const tovik::ReadStatus status = tovik::ReadWholeFile(file, text);
  if (status == tovik::ReadStatus::Failed) return FromBuffer(defView, max);

  const std::string catBytes = tovik::ToSystemCodePage(cat);
  const std::string cleBytes = tovik::ToSystemCodePage(cle);
  const Lookup found = Find(text, catBytes, cleBytes, false);
  if (found.keys.empty()) return FromBuffer(StripQuotes(defView), max);
  const Line& line = found.keys.front();
  const auto key = ParseKey(Trim(std::string_view(text).substr(line.begin, line.end - line.begin)));
  return FromBuffer(StripQuotes(UpToNul(key->value)), max);
}

bool WritePPS(std::string_view cat, std::string_view cle, std::optional<std::string_view> value,
              const std::filesystem::path& file, std::string* error) {
  auto fail = [error](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  const std::string_view catName = Trim(cat);
  const std::string_view keyName = Trim(cle);
  // A name or value that would break the line structure cannot be stored as asked.
  if (catName.empty() || HasLineBreakOrNul(catName) || catName.find(']') != std::string_view::npos)
    return fail("nombre de sección no válido");
  if (keyName.empty() || HasLineBreakOrNul(keyName) || keyName.find('=') != std::string_view::npos)
    return fail("nombre de clave no válido");
  if (value && HasLineBreakOrNul(*value)) return fail("el valor contiene un salto de línea");

  std::string text;
  std::string readError;
  if (tovik::ReadWholeFile(file, text, &readError) == tovik::ReadStatus::Failed)
    return fail(readError);

  const std::string catBytes = tovik::ToSystemCodePage(catName);
  const std::string keyBytes = tovik::ToSystemCodePage(keyName);
  const Lookup found = Find(text, catBytes, keyBytes, !value.has_value());

  if (!value) {
    if (found.keys.empty()) return true;  // nothing to remove; the file stays as it is
    for (auto it = found.keys.rbegin(); it != found.keys.rend(); ++it) {
      const Line& line = *it;
      text.erase(line.begin, line.next - line.begin);
    }
  } else {
    const std::string valueBytes = tovik::ToSystemCodePage(*value);
    if (!found.keys.empty()) {
      // Replace the value in place, keeping the name, its spacing and the line end.
      const Line& line = found.keys.front();
      const std::string_view raw = std::string_view(text).substr(line.begin, line.end - line.begin);
      const std::size_t eq = raw.find('=');
      std::size_t valueBegin = eq + 1;
      while (valueBegin < raw.size() && IsProfileSpace(raw[valueBegin])) ++valueBegin;
      std::size_t valueEnd = raw.size();
      while (valueEnd > valueBegin && IsProfileSpace(raw[valueEnd - 1])) --valueEnd;
      text.replace(line.begin + valueBegin, valueEnd - valueBegin, valueBytes);
    } else if (found.section) {
      // A new key goes behind the last non-blank line of its section.
      const Line& last = *found.lastInSection;
      std::string insert = keyBytes + "=" + valueBytes + std::string(kCrLf);
      if (last.next == last.end) insert.insert(0, kCrLf);  // that line had no line end
      text.insert(last.next, insert);
    } else {
      if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += kCrLf;
      text += "[" + catBytes + "]" + std::string(kCrLf) + keyBytes + "=" + valueBytes +
              std::string(kCrLf);
    }
  }

  std::string writeError;
  if (!tovik::ReplaceFileContents(file, text, &writeError)) return fail(writeError);
  return true;
}
