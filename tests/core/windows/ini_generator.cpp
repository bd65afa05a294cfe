// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/windows/ini_generator.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/common/codepage.h"

namespace tovik::test {
namespace {

// Section names for headers and reads alike. They come from one short list, so a read's section is
// often present in the file. The name with an inner blank checks that only end blanks are trimmed.
constexpr std::string_view kSections[] = {"MISC", "GAMEDIR", "Other", "my sect"};
// Key names shared by key lines, bare lines and reads. "tfc" and "tfcmaps" share a start, so a
// match must cover the whole name, and EqualNoCase compares lengths first.
constexpr std::string_view kKeys[] = {"firstuse", "user",    "company", "tfc",   "program",
                                      "maps",     "tfcmaps", "valve",   "my key"};
// Words for values and bare lines. Several hold the format's own marks ('=', ';', '[', quotes), so
// these marks turn up inside values, after headers and as lone lines.
constexpr std::string_view kWords[] = {"yes",
                                       "no",
                                       "true",
                                       "false",
                                       "Yes",
                                       "error",
                                       "0",
                                       "C:\\Juegos\\Half-Life\\hl.exe",
                                       "C:\\Program Files\\Valve\\valve\\maps",
                                       "C:\\Juegos\\Half-Life\\valve\\",
                                       "Gordon  Freeman",
                                       "a=b",
                                       "x ; y",
                                       "[MISC]",
                                       ";",
                                       "=",
                                       "\"",
                                       "'"};
// Non-ASCII values given as UTF-8 text. keyLine passes each value through ToSystemCodePage before
// it goes into a file.
constexpr std::string_view kNonAscii[] = {"Gordón", "Año nuevo", "Peña",
                                          "C:\\Juegos\\Señal\\hl.exe", "ÁÉÍÓÚ üñ ¿¡"};
// Lengths next to the limits of the 100- and 200-character buffers, and beyond them.
constexpr std::size_t kLongLengths[] = {97, 98, 99, 100, 101, 197, 198, 199, 200, 201, 300};

// Blanks as FindQuirk trims them. Besides the usual whitespace this takes 0x1A, the end-of-file
// mark that file() may insert as a stray character. NUL is not among them.
bool IsProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

// Shrinks the view from both ends without copying; an all-blank input comes back empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsProfileSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsProfileSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Case folding for ASCII only: bytes outside A to Z, including those above 127, must match
// exactly. Different lengths never match.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Adding 32 maps 'A' (65) to 'a' (97).
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The UTF-8 byte-order mark that file() puts before one file in eight.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Characters of code-page text, as the system counts them once it has read the file.
std::size_t CodePageLength(std::string_view bytes) {
  // Empty text counts as 0 without a call. Otherwise the sizing call (null output) gives the
  // number of UTF-16 units the bytes convert to, so a double-byte character counts once.
  if (bytes.empty()) return 0;
  return static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0));
}

// Wide text in the code page.
std::string Narrow(const std::wstring& wide) {
  // The first call, with no output buffer, returns the byte count needed. The second fills a
  // string of exactly that size, and because lengths are passed explicitly no terminator is added.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                      nullptr, nullptr);
  return text;
}

// A path in the code page, as GetPrivateProfileStringA takes a narrow file name.
std::string AnsiPath(const std::filesystem::path& file) {
  return Narrow(file.wstring());
}

}  // namespace

// --- IniGenerator ------------------------------------------------------------------------------

std::string IniGenerator::blanks() {
  // Three of the eight runs are empty, so 3 times in 8 no blank is added.
  static constexpr std::string_view kRuns[] = {"", "", "", " ", "\t", "  ", " \t ", "\t\t"};
  return std::string(kRuns[below(std::size(kRuns))]);
}

// Style 0 leaves the name as written, 1 makes every ASCII letter upper case, and 2 and 3 pick
// upper or lower for each letter by a coin toss.
std::string IniGenerator::mixedCase(std::string_view name) {
  std::string result(name);
  const std::size_t style = below(4);
  for (char& c : result) {
    // Only ASCII letters change; digits, blanks and other bytes are left alone.
    if (c < 'A' || (c > 'Z' && c < 'a') || c > 'z') continue;
    const bool upper = style == 1 || (style >= 2 && oneIn(2));
    // Clearing bit 0x20 turns 'm' (0x6D) into 'M' (0x4D); setting it does the reverse.
    c = upper ? static_cast<char>(c & ~0x20) : static_cast<char>(c | 0x20);
  }
  // For style 0 the loop has lowered every letter, so the untouched name is returned instead.
  if (style == 0) return std::string(name);  // as Tovik writes it
  return result;
}

// Without blanksAround this is the name as headers hold it. With it, a name padded on either side,
// as a caller may pass it, which both readers must trim.
std::string IniGenerator::sectionName(bool blanksAround) {
  const std::string name = mixedCase(kSections[below(std::size(kSections))]);
  return blanksAround ? blanks() + name + blanks() : name;
}

std::string IniGenerator::keyName(bool blanksAround) {
  const std::string name = mixedCase(kKeys[below(std::size(kKeys))]);
  return blanksAround ? blanks() + name + blanks() : name;
}

std::string IniGenerator::longText(std::size_t length) {
  static constexpr std::string_view kChars =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\\:._-=;'\"[] ";
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    // No blank at either end, so the length is what the readers see.
    const std::size_t choices = (i == 0 || i + 1 == length) ? kChars.size() - 1 : kChars.size();
    // The character left out at the ends is the space that closes kChars. Inner positions may
    // still hold blanks and runs of them.
    text += kChars[below(choices)];
  }
  return text;
}

// Twelve equal shares: empty (case 0), a plain word (3 in 12), a quoted value, long text at set
// lengths (2 in 12) or from 90 to 209 characters, non-ASCII text (2 in 12), two words with blanks
// between, or quoted text next to the limits.
std::string IniGenerator::value() {
  const auto word = [this] { return std::string(kWords[below(std::size(kWords))]); };
  const auto quote = [this] { return oneIn(2) ? '"' : '\''; };
  switch (below(12)) {
    case 0:
      return "";
    case 1:
    case 2:
    case 3:
      return word();
    case 4: {  // in quotes, sometimes not matching
      const char q = quote();
      std::string inner;
      switch (below(4)) {
        case 0:
          inner = word();
          break;
        case 1:
          inner = blanks() + word() + blanks();
          break;
        case 2:
          inner = "";
          break;
        default:
          inner = longText(1 + below(10));
      }
      // Draw 0 leaves the closing quote off, draw 1 closes with the other quote kind, and 2 to 4
      // close with a matching quote. Only a matching pair counts as quoted in FindQuirk.
      switch (below(5)) {
        case 0:
          return q + inner;
        case 1:
          return q + inner + (q == '"' ? '\'' : '"');
        default:
          return q + inner + q;
      }
    }
    case 5:
    case 6:
      // These lengths straddle max - 1 for 100 and 200. For example, 99 characters plus the NUL
      // fill a 100-character buffer exactly.
      return longText(kLongLengths[below(std::size(kLongLengths))]);
    case 7:
      // 90 + below(120) gives 90 to 209, crossing both limits at random.
      return longText(90 + below(120));
    case 8:
    case 9:
      return std::string(kNonAscii[below(std::size(kNonAscii))]);
    case 10:
      // The explicit " " ensures at least one blank between the two words.
      return word() + blanks() + " " + word();
    default: {  // quoted, with an inner length next to the limits
      const char q = quote();
      static constexpr std::size_t kInner[] = {98, 99, 100, 198, 199, 200};
      // With max 100 an inner length of 99, or with max 200 one of 199, is exactly the
      // QuotedValueOneShort shape.
      return q + longText(kInner[below(std::size(kInner))]) + q;
    }
  }
}

// pick 0 to 54 gives 100 and 55 to 81 gives 200. 82 to 89 gives one of 99, 101, 199 or 201, at 2%
// each. 90 to 99 gives a small buffer from 1 to 12.
std::int32_t IniGenerator::max() {
  const std::size_t pick = below(100);
  if (pick < 55) return 100;
  if (pick < 82) return 200;
  if (pick < 90) {
    static constexpr std::int32_t kNear[] = {99, 101, 199, 201};
    return kNear[below(4)];
  }
  return static_cast<std::int32_t>(1 + below(12));
}

// Modes 0 to 2 give one fixed ending for the whole file. Mode 3 draws afresh on each call, so a
// file mixes LF, CR LF and CR.
std::string IniGenerator::lineEnd(int mode) {
  static constexpr std::string_view kEnds[] = {"\n", "\r\n", "\r"};
  if (mode < 3) return std::string(kEnds[mode]);
  return std::string(kEnds[below(3)]);
}

std::string IniGenerator::keyLine() {
  // Blanks may sit around the name, the '=' and the value. The value goes through ToSystemCodePage
  // before entering the file.
  return blanks() + keyName() + blanks() + "=" + blanks() + ToSystemCodePage(value()) + blanks();
}

std::string IniGenerator::sectionHeader() {
  const std::string name = sectionName();
  // Draws 0 to 5 each give one unusual header: blanks outside or inside the brackets, a comment,
  // or text after ']'. Draws 6 to 9, four in ten, give a plain one.
  switch (below(10)) {
    case 0:
      return "  [" + name + "]  ";
    case 1:
      return "\t[" + name + "]";
    case 2:
      return "[ " + name + " ]";
    case 3:
      return "[\t" + name + "]";
    case 4:
      // kWords holds "[MISC]", so this can give "[Other] ; [MISC]". FindQuirk takes the name up to
      // the last ']', here the comment's.
      return "[" + name + "] ; " + std::string(kWords[below(std::size(kWords))]);
    case 5:
      return "[" + name + "]junk";
    default:
      return "[" + name + "]";
  }
}

// Up to two lines come before any header, then one to five sections of up to eight lines each.
// With four section names, sections of the same name repeat often.
std::string IniGenerator::file() {
  std::vector<std::string> lines;
  const auto bodyLine = [this]() -> std::string {
    const std::size_t kind = below(20);
    if (kind < 9) return keyLine();
    // Half the comments are key lines behind ';'.
    if (kind < 11) return oneIn(2) ? "; " + longText(below(20)) : ";" + keyLine();
    // A bare key name in a section makes the BareLineShadowsKey shape when a key line of that name
    // follows it.
    if (kind < 13) return blanks() + keyName() + blanks();  // a line without '='
    if (kind < 14) return blanks() + std::string(kWords[below(std::size(kWords))]);
    if (kind < 17) return blanks();  // blank line
    if (kind < 18) return blanks() + "=" + blanks() + ToSystemCodePage(value());
    // With no ']' this is no header to FindQuirk; it is scanned as a line without '='.
    if (kind < 19) return "[" + sectionName();  // a header without its bracket
    return keyLine();
  };
  for (std::size_t i = below(3); i > 0; --i) lines.push_back(bodyLine());
  for (std::size_t section = 1 + below(5); section > 0; --section) {
    lines.push_back(sectionHeader());
    for (std::size_t i = below(9); i > 0; --i) lines.push_back(bodyLine());
  }
  // One of four line-end modes for the whole file, as lineEnd reads them.
  const int mode = static_cast<int>(below(4));
  // With any non-ASCII byte in the file, this mark makes every read of it
  // ByteOrderMarkWithNonAscii.
  std::string bytes = oneIn(8) ? std::string(kBom) : std::string();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Now and then a stray control character: a NUL, an end-of-file mark, a form feed.
    if (oneIn(25)) {
      static constexpr char kStray[] = {'\0', '\x1a', '\f', '\v', '\x01'};
      // The position runs from 0 to the line's size, so the character may land at either end, even
      // in an empty line.
      lines[i].insert(below(lines[i].size() + 1), 1, kStray[below(std::size(kStray))]);
    }
    bytes += lines[i];
    // Every line but the last gets an ending; the last goes without one in 1 file of 6.
    if (i + 1 < lines.size() || !oneIn(6)) bytes += lineEnd(mode);
  }
  return bytes;
}

// --- The system's read -------------------------------------------------------------------------

std::string ApiRead(std::string_view cat, std::string_view cle, std::int32_t max,
                    const std::filesystem::path& file) {
  // The system writes the value and its NUL over the start and leaves the rest as blanks.
  std::string buffer(static_cast<std::size_t>(max), ' ');
  // Section and key go to the code page for the A function; "error" is what comes back when the
  // key or file is not found.
  GetPrivateProfileStringA(ToSystemCodePage(cat).c_str(), ToSystemCodePage(cle).c_str(), "error",
                           buffer.data(), static_cast<DWORD>(max), AnsiPath(file).c_str());
  const std::size_t first = buffer.find_first_not_of(' ');
  const std::size_t last = buffer.find_last_not_of(' ');
  // With max 100 and value "yes", the buffer is "yes", NUL and 96 blanks; trimming leaves "yes"
  // plus the NUL, and an all-blank buffer leaves "".
  std::string trimmed = first == std::string::npos ? "" : buffer.substr(first, last - first + 1);
  // Dropping that NUL gives "yes".
  if (!trimmed.empty()) trimmed.pop_back();
  // Back to UTF-8, so the result compares directly with GetPPS's.
  return FromSystemCodePage(trimmed);
}

// --- Quirks ------------------------------------------------------------------------------------

const char* QuirkName(Quirk quirk) {
  switch (quirk) {
    case Quirk::None:
      return "none";
    case Quirk::BareLineShadowsKey:
      return "line without '=' before the key";
    case Quirk::QuotedValueOneShort:
      return "quoted value of max - 1 characters";
    case Quirk::ByteOrderMarkWithNonAscii:
      return "UTF-8 byte-order mark with non-ASCII bytes";
  }
  return "?";
}

Quirk FindQuirk(std::string_view bytes, std::string_view cat, std::string_view cle,
                std::int32_t max) {
  std::string codePage;
  // A UTF-16LE file is narrowed to the code page so the same line scan applies.
  const bool utf16 = bytes.substr(0, 2) == "\xFF\xFE";
  if (utf16) {
    // Both readers read a UTF-16 file as its characters: the same quirks as the same text in
    // the code page (the generated text holds only characters of the code page).
    const std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data() + 2),
                            (bytes.size() - 2) / 2);
    // codePage is declared outside the if because bytes, and text after it, view its storage to
    // the end of the function.
    codePage = Narrow(wide);
    bytes = codePage;
  }
  std::string_view text = bytes;
  // After a UTF-8 mark, any byte above 127 makes the whole file a quirk, whatever section or key
  // is asked for. With only ASCII after the mark, the scan goes on past it.
  if (!utf16 && text.substr(0, kBom.size()) == kBom) {
    text.remove_prefix(kBom.size());
    for (const char c : text)
      if (static_cast<unsigned char>(c) > 127) return Quirk::ByteOrderMarkWithNonAscii;
  }
  // Names compare trimmed, as padded names from sectionName(true) reach the readers.
  cat = Trim(cat);
  cle = Trim(cle);
  bool inside = false;
  bool bareLine = false;
  std::size_t pos = 0;
  // CR and LF both end a line, so "a\r\nb" gives "a", an empty line and "b". An empty line never
  // changes the result.
  while (pos < text.size()) {
    std::size_t stop = text.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view line = Trim(text.substr(pos, stop - pos));
    pos = stop + 1;
    // The last ']' closes the name: "[MISC]junk" gives close 5 and the name "MISC".
    const std::size_t close = line.rfind(']');
    if (!line.empty() && line.front() == '[' && close != std::string_view::npos && close > 0) {
      // Any header after the matching section ends the scan, even one of the same name, so a key
      // found only in a later duplicate section gives None.
      if (inside) break;  // only the first section of that name is read
      // Each header decides whether the lines below it belong to the section asked for.
      inside = EqualNoCase(Trim(line.substr(1, close - 1)), cat);
      continue;
    }
    if (!inside) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      // Only lines inside the section reach here. Once a bare line equal to the key is seen, the
      // flag stays set.
      bareLine = bareLine || EqualNoCase(line, cle);
      continue;
    }
    // The key is the text before the first '=', so "a=b=c" has key "a" and value "b=c".
    if (!EqualNoCase(Trim(line.substr(0, eq)), cle)) continue;
    // The first matching key line decides the result, and later duplicates of the key are never
    // looked at.
    if (bareLine) return Quirk::BareLineShadowsKey;
    const std::string_view value = Trim(line.substr(eq + 1));
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    // With max 100 and value '"' + 99 characters + '"', the inner length is 99 = max - 1, so this
    // is the quirk. Length is counted in characters through CodePageLength, not in bytes.
    if (quoted && max >= 2 &&
        CodePageLength(value.substr(1, value.size() - 2)) == static_cast<std::size_t>(max - 1))
      return Quirk::QuotedValueOneShort;
    return Quirk::None;
  }
  // Key not found in the section, or section absent: None.
  return Quirk::None;
}

// --- Tally -------------------------------------------------------------------------------------

bool Tally::add(Quirk quirk, bool same, const std::string& description) {
  // A read with a quirk never counts as a mismatch. differing_ still records whether the two reads
  // differed, for the summary.
  if (quirk != Quirk::None) {
    ++excluded_[static_cast<int>(quirk)];
    if (!same) ++differing_[static_cast<int>(quirk)];
    return false;
  }
  ++compared_;
  if (same) return false;
  ++mismatches_;
  // Only the first 10 mismatch descriptions are kept.
  if (shown_.size() < 10) shown_.push_back(description);
  return true;
}

std::string Tally::summary(std::string_view what) const {
  std::ostringstream out;
  out << what << ": " << compared_ << " reads compared, " << mismatches_ << " mismatches";
  // Starts at 1 to skip Quirk::None, giving one line for each quirk below kQuirkCount.
  for (int q = 1; q < kQuirkCount; ++q) {
    out << "\n  set aside, " << QuirkName(static_cast<Quirk>(q)) << ": " << excluded_[q]
        << " reads (" << differing_[q] << " of them differ)";
  }
  return out.str();
}

std::string Tally::firstMismatches() const {
  std::string text;
  for (const std::string& shown : shown_) text += shown + "\n";
  return text;
}

// --- Files -------------------------------------------------------------------------------------

std::string Escape(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    // A backslash is doubled, so a "\x" in the output always starts an escape.
    if (u >= 32 && u < 127 && c != '\\') {
      text += c;
    } else if (c == '\\') {
      text += "\\\\";
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      // High nibble first, then the low one: byte 0x1A gives "\x1A".
      text += kHex[u >> 4];
      text += kHex[u & 15];
    }
  }
  return text;
}

ScratchFolder::ScratchFolder(std::string_view name) {
  path_ = std::filesystem::temp_directory_path() /
          ("tovik-" + std::string(name) + "-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::nextFile() {
  // Cycles through case0.ini to case63.ini; the 65th call returns case0.ini again.
  return path_ / ("case" + std::to_string(next_++ % 64) + ".ini");
}

std::string ToUtf16File(std::string_view codePage) {
  // The mark is dropped so the conversion sees only text.
  if (codePage.substr(0, kBom.size()) == kBom) codePage.remove_prefix(kBom.size());
  std::wstring wide;
  if (!codePage.empty()) {
    const int n = MultiByteToWideChar(CP_ACP, 0, codePage.data(), static_cast<int>(codePage.size()),
                                      nullptr, 0);
    wide.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, codePage.data(), static_cast<int>(codePage.size()), wide.data(),
                        n);
  }
  // FF FE, then each UTF-16 unit low byte first: 'A' (0x0041) becomes 41 00. Empty input gives the
  // mark alone.
  std::string bytes = "\xFF\xFE";
  for (const wchar_t c : wide) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // Binary mode keeps line ends, NULs and other stray bytes exactly as given.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The whole file, byte for byte.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tovik::test
