// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/common/codepage.h"
#include "core/common/utf8.h"
#include "core/files/textfile.h"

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
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

// A file's text as the reader and the writer see it. Most files hold the system's code page;
// a file that starts with the UTF-16LE byte-order mark (Notepad's "Unicode") holds UTF-16LE,
// read and written as such, as the system's private-profile functions do. Its text is worked
// on as UTF-8; an unpaired surrogate becomes the three bytes that encode it (and turns back
// into the same unit), so that every unit of the file is kept.
enum class Encoding { CodePage, Utf16Le };

struct FileText {
  Encoding encoding = Encoding::CodePage;
  std::string text;  // code-page bytes, or UTF-8 after a UTF-16LE byte-order mark
  std::string tail;  // a last odd byte of a UTF-16LE file, kept as it was
};

void AppendUtf16(std::string& out, std::uint32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

FileText Decode(std::string bytes) {
  if (bytes.substr(0, kUtf16Bom.size()) != kUtf16Bom)
    return {Encoding::CodePage, std::move(bytes), {}};
  FileText file{Encoding::Utf16Le, {}, {}};
  const std::size_t end = bytes.size() - (bytes.size() % 2);
  file.text.reserve(end);
  auto unitAt = [&bytes](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
  };
  for (std::size_t i = kUtf16Bom.size(); i < end; i += 2) {
    const std::uint32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 2 < end) {
      const std::uint32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        tovik::AppendUtf8(file.text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    tovik::AppendUtf8(file.text, unit);
  }
  file.tail = bytes.substr(end);
  return file;
}

// The file's bytes; std::nullopt when its text holds a byte that is no UTF-8 (a caller's value
// in another encoding), which a UTF-16LE file cannot hold.
std::optional<std::string> Encode(const FileText& file) {
  if (file.encoding == Encoding::CodePage) return file.text;
  std::string out(kUtf16Bom);
  out.reserve(2 + file.text.size() * 2);
  const std::string_view text = file.text;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = tovik::Utf8PrefixLength(text.substr(i), 1);
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t c = lead;
    if (width == 1 && lead >= 0x80) return std::nullopt;
    if (width > 1) {  // an unpaired surrogate (ED A0..BF xx) decodes to its own unit
      c = lead & (0xFFu >> (width + 1));
      for (std::size_t k = 1; k < width; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
      if (c > 0x10FFFF) return std::nullopt;
    }
    if (c >= 0x10000) {
      AppendUtf16(out, 0xD800 + ((c - 0x10000) >> 10));
      AppendUtf16(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      AppendUtf16(out, c);
    }
    i += width;
  }
  return out + file.tail;
}

// Names and values as the file holds them, and back.
std::string ToFile(Encoding encoding, std::string_view utf8) {
  return encoding == Encoding::CodePage ? tovik::ToSystemCodePage(utf8) : std::string(utf8);
}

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

  // Where the next line starts; moving it forward to another line start skips the lines
  // between.
  std::size_t position() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }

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

bool IsBlankInLine(char c) {
  return IsProfileSpace(c) && c != '\r' && c != '\n';
}

// The start of the first line at or after `from` (a line start) whose first character other
// than blanks is '[': the lines before it cannot be section headers. One memchr skips them.
std::size_t NextBracketLine(std::string_view text, std::size_t from) {
  const std::size_t origin = from;
  while (from < text.size()) {
    const void* hit = std::memchr(text.data() + from, '[', text.size() - from);
    if (!hit) return text.size();
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    std::size_t begin = at;
    while (begin > origin && IsBlankInLine(text[begin - 1])) --begin;
    if (begin == origin || text[begin - 1] == '\n' || text[begin - 1] == '\r') return begin;
    from = at + 1;
  }
  return text.size();
}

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
  for (Line line{};;) {
    // Outside the section only headers matter.
    if (!inside) cursor.seek(NextBracketLine(text, cursor.position()));
    if (!cursor.next(line)) break;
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
    if (!inside || raw.empty()) continue;
    found.lastInSection = line;
    // A name starts with the line's first character: most lines are told apart by it.
    if (!cle.empty() && AsciiLower(raw.front()) != AsciiLower(cle.front())) continue;
    const std::string_view trimmed = Trim(raw);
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
std::string FromBuffer(std::string_view copied, std::int32_t max, Encoding encoding) {
  if (max <= 1) return {};
  const std::size_t room = static_cast<std::size_t>(max) - 1;
  const bool codePage = encoding == Encoding::CodePage;
  copied = copied.substr(0, codePage ? tovik::CodePagePrefixLength(copied, room)
                                     : tovik::Utf8PrefixLength(copied, room));
  while (!copied.empty() && copied.front() == ' ') copied.remove_prefix(1);
  return codePage ? tovik::FromSystemCodePage(copied) : std::string(copied);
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

// Why a section or key name could not be stored so that it reads back, if it could not.
bool IsStorableSection(std::string_view name) {
  return !name.empty() && !HasLineBreakOrNul(name) && name.find(']') == std::string_view::npos;
}

// A key line that starts with '[' may read as a section header; one with '=' in its name
// would read as a shorter key.
bool IsStorableKey(std::string_view name) {
  return !name.empty() && !HasLineBreakOrNul(name) && name.find('=') == std::string_view::npos &&
         name.front() != '[';
}

// `text` without the lines `lines` (in file order), in one pass.
std::string WithoutLines(const std::string& text, const std::vector<Line>& lines) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (const Line& line : lines) {
    out.append(text, from, line.begin - from);
    from = line.next;
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Stores `value` (std::nullopt: removes the key) in `file`'s text; false when the text stays as
// it is.
bool Store(FileText& file, std::string_view catName, std::string_view keyName,
           std::optional<std::string_view> value) {
  std::string& text = file.text;
  const std::string catBytes = ToFile(file.encoding, catName);
  const std::string keyBytes = ToFile(file.encoding, keyName);
  const Lookup found = Find(text, catBytes, keyBytes, !value.has_value());

  if (!value) {
    if (found.keys.empty()) return false;  // nothing to remove
    text = WithoutLines(text, found.keys);
    return true;
  }
  const std::string valueBytes = ToFile(file.encoding, *value);
  if (!found.keys.empty()) {
    // The whole value span, from the equals sign to the line end, takes the new value, as
    // the system's writer does; the name, its spacing and the line end stay.
    const Line& line = found.keys.front();
    const std::string_view raw = std::string_view(text).substr(line.begin, line.end - line.begin);
    const std::size_t valueBegin = raw.find('=') + 1;
    text.replace(line.begin + valueBegin, raw.size() - valueBegin, valueBytes);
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
  return true;
}

}  // namespace

std::string GetPPS(std::string_view cat, std::string_view cle, std::string_view def,
                   std::int32_t max, const std::filesystem::path& file) {
  // Trailing blanks of the default are dropped (all but a first character).
  std::string defBytes = tovik::ToSystemCodePage(def);
  while (defBytes.size() > 1 && defBytes.back() == ' ') defBytes.pop_back();
  const std::string_view defView = UpToNul(defBytes);

  auto read = tovik::ReadWholeFile(file);
  if (!read) return FromBuffer(defView, max, Encoding::CodePage);
  const FileText text = Decode(std::move(read.value()).value_or(std::string()));

  const Lookup found =
      Find(text.text, ToFile(text.encoding, cat), ToFile(text.encoding, cle), false);
  if (found.keys.empty()) return FromBuffer(StripQuotes(defView), max, Encoding::CodePage);
  const Line& line = found.keys.front();
  const auto key =
      ParseKey(Trim(std::string_view(text.text).substr(line.begin, line.end - line.begin)));
  return FromBuffer(StripQuotes(UpToNul(key->value)), max, text.encoding);
}

tovik::Result<void> WritePPS(std::string_view cat, std::string_view cle,
                             std::optional<std::string_view> value,
                             const std::filesystem::path& file) {
  return WritePPS({{cat, cle, value}}, file);
}

tovik::Result<void> WritePPS(const std::vector<PPSWrite>& writes, const std::filesystem::path& file,
                             const std::filesystem::path& startFrom) {
  // A name or value that would not read back as written is not stored, nor is anything else.
  for (const PPSWrite& w : writes) {
    if (!IsStorableSection(Trim(w.cat)) || !IsStorableKey(Trim(w.cle)))
      return tovik::Error::Of(tovik::Fault::InvalidName, tovik::PathToUtf8(file));
    if (w.value && HasLineBreakOrNul(*w.value))
      return tovik::Error::Of(tovik::Fault::ControlChar, tovik::PathToUtf8(file));
  }
  return tovik::UpdateFile(
      file,
      [&](const std::optional<std::string>& before) -> tovik::Result<std::optional<std::string>> {
        std::optional<std::string> start = before;
        if (!start && !startFrom.empty()) {
          auto shipped = tovik::ReadWholeFile(startFrom);
          if (!shipped) return shipped.error();
          start = std::move(shipped).value();
        }
        FileText text = Decode(start.value_or(std::string()));
        // A new file is written even when the writes change nothing of what it starts from.
        bool changed = !before && start.has_value();
        for (const PPSWrite& w : writes) changed |= Store(text, Trim(w.cat), Trim(w.cle), w.value);
        if (!changed) return std::optional<std::string>();
        std::optional<std::string> bytes = Encode(text);
        if (!bytes) return tovik::Error::Of(tovik::Fault::NotUnicode, tovik::PathToUtf8(file));
        return bytes;
      });
}
