// SPDX-License-Identifier: GPL-3.0-or-later
// Generated tovik.ini files, the system's private-profile read done the way Tovik's read does
// it, and the shapes of file where the system's reader and Tovik's knowingly part ways.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::test {

// Settings files as players and editors leave them: sections and keys in mixed case, blanks
// and tabs around names and values, quoted values, ';' lines, lines without '=', duplicate
// sections and keys, empty values, LF, CR LF and CR line ends, values around the 99- and
// 199-character limits, non-ASCII text in the system's code page, a UTF-8 byte-order mark, and
// now and then a stray control character (a NUL among them).
class IniGenerator {
 public:
  explicit IniGenerator(std::uint32_t seed) : random_(seed) {}

  // A whole file, as bytes.
  std::string file();

  // A section or key name of the kind Tovik and players use, in a random letter case;
  // sometimes with blanks around it, as a caller might pass it.
  std::string sectionName(bool blanksAround = false);
  std::string keyName(bool blanksAround = false);

  // A value that a writer may store (single line): short, quoted, long or non-ASCII (UTF-8).
  std::string value();

  // A buffer length: mostly Tovik's 100 and 200, sometimes a small one or one next to them.
  std::int32_t max();

  // A number in [0, n).
  std::size_t below(std::size_t n) { return random_() % n; }
  bool oneIn(std::size_t n) { return below(n) == 0; }

 private:
  std::string blanks();
  std::string mixedCase(std::string_view name);
  std::string longText(std::size_t length);
  std::string lineEnd(int mode);
  std::string keyLine();
  std::string sectionHeader();

  std::mt19937 random_;
};

// The read through GetPrivateProfileStringA as Tovik's read makes it: a buffer of `max`
// blanks, default "error", blanks (character 32) trimmed off both ends of the whole buffer,
// then the last character (the NUL) dropped. Returned as UTF-8, as GetPPS returns it.
std::string ApiRead(std::string_view cat, std::string_view cle, std::int32_t max,
                    const std::filesystem::path& file);

// Where the system's profile reader (as Wine implements it) and Tovik's part ways. A stored
// file cannot rely on any of these shapes: they are corners of the profile format (a stray
// line, a value that fills the buffer exactly, UTF-8 text) where its readers do not agree.
enum class Quirk {
  None,
  // A line without '=' holding just the key's name, in the key's section before the first
  // line that gives the key a value: the system's reader takes it for the key with no value
  // and returns the default; Tovik skips it as no key line and reads the value further down.
  // (With no such value further down both return the default: no quirk.)
  BareLineShadowsKey,
  // A value in matching quotes whose inner text is exactly max - 1 characters long (max 2 or
  // more): the system's reader drops the closing quote and then one character too many, so
  // the value comes back a character short; Tovik returns it whole.
  QuotedValueOneShort,
  // A file that starts with a UTF-8 byte-order mark and holds any byte above 127: the system's
  // reader decodes the whole file as UTF-8, Tovik skips the mark and reads the rest in the ANSI
  // code page like any other file (the profile functions are documented for ANSI and UTF-16
  // files only).
  ByteOrderMarkWithNonAscii,
};
inline constexpr int kQuirkCount = 4;

const char* QuirkName(Quirk quirk);

// The quirk, if any, that a read of `cat`/`cle` with buffer length `max` from a file holding
// `bytes` runs into. A UTF-16LE file (byte-order mark FF FE) is looked at as its text.
Quirk FindQuirk(std::string_view bytes, std::string_view cat, std::string_view cle,
                std::int32_t max);

// Counts compared reads, mismatches and reads set aside as quirks, and keeps the first few
// mismatches to show.
class Tally {
 public:
  // Records one comparison; returns whether it counts as a mismatch.
  bool add(Quirk quirk, bool same, const std::string& description);
  std::size_t compared() const { return compared_; }
  std::size_t mismatches() const { return mismatches_; }
  std::size_t excluded(Quirk quirk) const { return excluded_[static_cast<int>(quirk)]; }
  std::string summary(std::string_view what) const;
  std::string firstMismatches() const;

 private:
  std::size_t compared_ = 0;
  std::size_t mismatches_ = 0;
  std::size_t excluded_[kQuirkCount] = {};
  std::size_t differing_[kQuirkCount] = {};
  std::vector<std::string> shown_;
};

// Bytes made readable: printable ASCII as is, everything else as \xNN.
std::string Escape(std::string_view bytes);

// A folder of its own under the temporary folder, removed at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The next of 64 file names, in turn. The system's reader keeps the last few files it read
  // in memory and would not notice a file rewritten within the same clock tick; by the time a
  // name comes round again it has long left that memory. (Removing each file instead would
  // be slow under Wine.)
  std::filesystem::path nextFile();

 private:
  std::filesystem::path path_;
  std::size_t next_ = 0;
};

// A generated file (code-page bytes) as Notepad's "Unicode" save writes it: UTF-16LE after the
// byte-order mark FF FE. A UTF-8 byte-order mark at its start is dropped first.
std::string ToUtf16File(std::string_view codePage);

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace tovik::test
