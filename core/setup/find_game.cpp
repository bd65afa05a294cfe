// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup/find_game.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "core/common/codepage.h"
#include "core/setup/steam_files.h"

namespace tovik::setup {
namespace {

namespace fs = std::filesystem;

// At most this many prefixes of one Wine manager are looked at.
constexpr std::size_t kMaxPrefixes = 200;

// FileView over the real file system. Every query swallows errors, so a path that cannot be read
// looks absent or gives an empty listing; for identity, it comes back as given.
class SystemFiles final : public FileView {
 public:
  bool isFile(const std::string& path) const override {
    std::error_code ec;
    return fs::is_regular_file(PathFromUtf8(path), ec);
  }
  bool isFolder(const std::string& path) const override {
    std::error_code ec;
    return fs::is_directory(PathFromUtf8(path), ec);
  }
  // A file over `limit` is refused before the read, and again after it, because the file can grow
  // in between.
  std::optional<std::string> read(const std::string& path, std::size_t limit) const override {
    std::error_code ec;
    const fs::path file = PathFromUtf8(path);
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > limit) return std::nullopt;
    return bytes;
  }
  // Only subfolder names are listed, at most `limit` of them, and they are sorted afterwards. When
  // the limit is hit, which names are kept still depends on the directory's own order.
  std::vector<std::string> folders(const std::string& folder, std::size_t limit) const override {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(PathFromUtf8(folder), ec);
    for (; !ec && it != fs::directory_iterator() && names.size() < limit; it.increment(ec)) {
      std::error_code kind;
      if (it->is_directory(kind)) names.push_back(PathToUtf8(it->path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Two spellings of one folder, such as through a symbolic link or "..", give the same string, so
  // Add can drop duplicates. weakly_canonical also accepts paths that do not exist.
  std::string identity(const std::string& path) const override {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(PathFromUtf8(path), ec);
    return ec ? path : PathToUtf8(canonical);
  }
};

// Lowercases ASCII only; any other byte, including those of UTF-8 sequences, is left as it is.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The game in `folder`: its program and map folders, when the folder holds a program of the
// game and its valve folder.
std::optional<FoundGame> GameIn(const std::string& folder, GameSource source,
                                const std::string& place, const FileView& files) {
  // A folder counts only if it has a valve subfolder and one of the listed programs. The first
  // program in list order wins, so hl.exe is taken over hl.sh when both exist.
  if (!files.isFolder(JoinPath(folder, "valve"))) return std::nullopt;
  FoundGame game;
  for (const char* name : {"hl.exe", "hl.sh", "hl_linux"}) {
    const std::string program = JoinPath(folder, name);
    if (files.isFile(program)) {
      game.program = program;
      break;
    }
  }
  if (game.program.empty()) return std::nullopt;
  game.source = source;
  game.place = place;
  game.folder = folder;
  game.maps = JoinPath(JoinPath(folder, "valve"), "maps");
  const std::string tfcmaps = JoinPath(JoinPath(folder, "tfc"), "maps");
  // tfcmaps stays empty without tfc/maps, while maps is set without checking that it exists.
  if (files.isFolder(tfcmaps)) game.tfcmaps = tfcmaps;
  return game;
}

// The Half-Life folders inside a Wine prefix, in the order they are looked at.
std::vector<std::string> FoldersInPrefix(const std::string& prefix) {
  const std::string driveC = JoinPath(prefix, "drive_c");
  std::vector<std::string> folders;
  // For each Program Files name, the Valve folder comes before the Steam library folder; the
  // Sierra folder comes last.
  for (const char* programFiles : {"Program Files (x86)", "Program Files"}) {
    const std::string base = JoinPath(driveC, programFiles);
    folders.push_back(JoinPath(JoinPath(base, "Valve"), "Half-Life"));
    folders.push_back(
        JoinPath(JoinPath(JoinPath(JoinPath(base, "Steam"), "steamapps"), "common"), "Half-Life"));
  }
  folders.push_back(JoinPath(JoinPath(driveC, "Sierra"), "Half-Life"));
  return folders;
}

// The Wine prefixes, in the order they are looked at: $WINEPREFIX, ~/.wine, then those of
// winetricks, Bottles (also as a Flatpak), PlayOnLinux and Lutris.
std::vector<std::string> WinePrefixes(const FinderInput& input, const FileView& files) {
  std::vector<std::string> prefixes;
  // An unset or empty WINEPREFIX adds nothing; ~/.wine is added in every case.
  if (std::optional<std::string> chosen = EnvValue(input.environment, "WINEPREFIX");
      chosen && !chosen->empty())
    prefixes.push_back(*chosen);
  prefixes.push_back(JoinPath(input.home, ".wine"));
  const char* managers[] = {
      ".local/share/wineprefixes",
      ".local/share/bottles/bottles",
      ".var/app/com.usebottles.bottles/data/bottles/bottles",
      ".PlayOnLinux/wineprefix",
      "Games",
  };
  // Each manager folder adds its subfolders as prefixes, up to kMaxPrefixes and sorted by name; a
  // missing manager folder adds none.
  for (const char* manager : managers) {
    const std::string folder = JoinPath(input.home, manager);
    for (const std::string& name : files.folders(folder, kMaxPrefixes))
      prefixes.push_back(JoinPath(folder, name));
  }
  return prefixes;
}

std::vector<std::string> WindowsClassicFolders(const FinderInput& input) {
  std::vector<std::string> folders;
  for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
    const std::optional<std::string> base = EnvValue(input.environment, variable);
    if (!base || base->empty()) continue;
    folders.push_back(JoinPath(JoinPath(*base, "Valve"), "Half-Life"));
    folders.push_back(
        JoinPath(JoinPath(JoinPath(JoinPath(*base, "Steam"), "steamapps"), "common"), "Half-Life"));
  }
  // SystemDrive defaults to "C:". The added backslash puts the Sierra folder under the drive's
  // root.
  std::string drive = EnvValue(input.environment, "SystemDrive").value_or("C:");
  if (drive.ends_with(':')) drive += '\\';  // "C:" alone is the current folder of drive C
  folders.push_back(JoinPath(JoinPath(drive, "Sierra"), "Half-Life"));
  return folders;
}

// Adds the game of `folder` unless that folder was found already.
void Add(std::vector<FoundGame>& found, std::set<std::string>& seen, const FileView& files,
         const std::string& folder, GameSource source, const std::string& place) {
  std::optional<FoundGame> game = GameIn(folder, source, place, files);
  if (!game) return;
  // The game is checked before its identity, so a folder without a game is never marked as seen.
  // The first search that finds a folder keeps it, which makes the search order a priority order.
  if (!seen.insert(files.identity(folder)).second) return;
  found.push_back(std::move(*game));
}

void AddSteam(std::vector<FoundGame>& found, std::set<std::string>& seen, const FileView& files,
              const std::string& root, GameSource source) {
  // `place` records the Steam root, not the library the game was found in.
  if (!files.isFolder(root)) return;
  for (const std::string& library : SteamLibraries(root, files))
    if (std::optional<std::string> folder = HalfLifeInLibrary(library, files))
      Add(found, seen, files, *folder, source, root);
}

}  // namespace

const FileView& RealFiles() {
  static const SystemFiles files;
  return files;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return PathToUtf8(PathFromUtf8(folder) / PathFromUtf8(name));
}

std::optional<std::string> EnvValue(const std::vector<std::string>& environment,
                                    std::string_view name) {
  // Names match case-insensitively in ASCII, and the first matching entry wins:
  // "ProgramFiles(x86)=D:\Apps" answers EnvValue(env, "programfiles(x86)") with "D:\Apps". The
  // size check guarantees the '=' position exists.
  for (const std::string& entry : environment) {
    if (entry.size() > name.size() && entry[name.size()] == '=' &&
        Lower(entry.substr(0, name.size())) == Lower(std::string(name)))
      return entry.substr(name.size() + 1);
  }
  return std::nullopt;
}

std::vector<std::string> SteamRoots(const std::string& home) {
  return {JoinPath(home, ".local/share/Steam"), JoinPath(home, ".steam/steam"),
          JoinPath(home, ".steam/root"), JoinPath(home, kSteamFlatpakRoot),
          JoinPath(home, "snap/steam/common/.local/share/Steam")};
}

std::vector<std::string> SteamLibraries(const std::string& root, const FileView& files) {
  // The root is always the first library. Paths from libraryfolders.vdf follow in file order, each
  // taken once by exact string comparison; a missing or oversized file leaves only the root.
  std::vector<std::string> libraries{root};
  const std::optional<std::string> vdf =
      files.read(JoinPath(JoinPath(root, "steamapps"), "libraryfolders.vdf"), kMaxSteamFileSize);
  if (!vdf) return libraries;
  for (const std::string& path : SteamLibraryPaths(*vdf))
    if (std::find(libraries.begin(), libraries.end(), path) == libraries.end())
      libraries.push_back(path);
  return libraries;
}

// The game folder is steamapps/common plus the install folder named in the library's
// appmanifest_70.acf. A missing manifest, or one with no install folder, gives nothing.
std::optional<std::string> HalfLifeInLibrary(const std::string& library, const FileView& files) {
  const std::string steamapps = JoinPath(library, "steamapps");
  const std::optional<std::string> manifest =
      files.read(JoinPath(steamapps, "appmanifest_70.acf"), kMaxSteamFileSize);
  if (!manifest) return std::nullopt;
  const std::optional<std::string> dir = SteamInstallDir(*manifest);
  if (!dir) return std::nullopt;
  return JoinPath(JoinPath(steamapps, "common"), *dir);
}

std::vector<FoundGame> FindGames(const FinderInput& input) {
  // A FileView given in the input is used in place of the real file system.
  const FileView& files = input.files ? *input.files : RealFiles();
  std::vector<FoundGame> found;
  std::set<std::string> seen;
  // On Windows, only the Steam install paths and then the Program Files and Sierra folders are
  // searched; Wine prefixes are never searched.
  if (input.windows) {
    for (const std::string& root : input.steamInstallPaths)
      AddSteam(found, seen, files, root, GameSource::SteamWindows);
    for (const std::string& folder : WindowsClassicFolders(input))
      Add(found, seen, files, folder, GameSource::WindowsFolder, folder);
    return found;
  }
  // Steam roots are searched before Wine prefixes, so a folder reached both ways is reported as
  // SteamLinux.
  if (!input.home.empty())
    for (const std::string& root : SteamRoots(input.home))
      AddSteam(found, seen, files, root, GameSource::SteamLinux);
  for (const std::string& prefix : WinePrefixes(input, files))
    for (const std::string& folder : FoldersInPrefix(prefix))
      Add(found, seen, files, folder, GameSource::WinePrefix, prefix);
  return found;
}

// A program is unusable when it is empty, "error" or "error!", or does not exist. A missing
// hl.exe, compared ignoring ASCII case, still counts as usable when hl.sh or hl_linux sits beside
// it.
bool IsUnusableProgram(const std::string& program, const FileView& files) {
  if (program.empty() || program == "error" || program == "error!") return true;
  if (files.isFile(program)) return false;
  const fs::path path = PathFromUtf8(program);
  if (Lower(PathToUtf8(path.filename())) != "hl.exe") return true;
  for (const char* name : {"hl.sh", "hl_linux"})
    if (files.isFile(PathToUtf8(path.parent_path() / name))) return false;
  return true;
}

}  // namespace tovik::setup
