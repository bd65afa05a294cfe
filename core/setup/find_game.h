// SPDX-License-Identifier: GPL-3.0-or-later
// Finding Half-Life where players install it: Steam's libraries (the Linux client and Steam for
// Windows), Wine prefixes, and the classic Windows folders. Only these known places are looked
// at, each a fixed path or one level below a known folder; nothing is searched through. A place
// on a dead mount can keep the finder waiting, so windows run it away from their own thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::setup {

// The file-system questions the finder asks; tests answer them from small fixture trees.
class FileView {
 public:
  virtual ~FileView() = default;
  virtual bool isFile(const std::string& path) const = 0;
  virtual bool isFolder(const std::string& path) const = 0;
  // The bytes of a regular file of at most `limit` bytes; std::nullopt otherwise.
  virtual std::optional<std::string> read(const std::string& path, std::size_t limit) const = 0;
  // The names of the folders inside `folder`, at most `limit` of them, sorted.
  virtual std::vector<std::string> folders(const std::string& folder, std::size_t limit) const = 0;
  // The same folder reached by another path gives the same text (symbolic links resolved).
  virtual std::string identity(const std::string& path) const = 0;
};

// The system's file system.
const FileView& RealFiles();

// `folder` / `name` (UTF-8), with the system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

enum class GameSource {
  SteamLinux,    // a library of Steam's Linux client
  WinePrefix,    // a folder inside a Wine prefix (also Steam for Windows installed there)
  SteamWindows,  // a library of Steam on Windows
  WindowsFolder  // a classic Windows folder
};

struct FoundGame {
  GameSource source = GameSource::SteamLinux;
  std::string place;    // the Steam root, Wine prefix or folder that was looked at
  std::string folder;   // the game folder (it holds valve/)
  std::string program;  // hl.exe in it, else the native game's hl.sh, else hl_linux
  std::string maps;     // folder/valve/maps
  std::string tfcmaps;  // folder/tfc/maps when that exists, else ""
};

struct FinderInput {
  std::string home;                      // the player's home folder (UTF-8)
  std::vector<std::string> environment;  // NAME=value
  const FileView* files = nullptr;       // RealFiles() when null
  bool windows = false;                  // look at the Windows places instead of Linux and Wine
  std::vector<std::string> steamInstallPaths;  // Windows: Steam's folders from the registry
};

// The environment's value for `name`, if set.
std::optional<std::string> EnvValue(const std::vector<std::string>& environment,
                                    std::string_view name);

// The Linux Steam client's roots under `home`, in the order they are looked at: its own folder,
// the ~/.steam links, the Flatpak's and the Snap's.
std::vector<std::string> SteamRoots(const std::string& home);
inline constexpr char kSteamFlatpakRoot[] = ".var/app/com.valvesoftware.Steam/.local/share/Steam";

// The Steam libraries of a Steam root: the root itself, then those libraryfolders.vdf lists.
std::vector<std::string> SteamLibraries(const std::string& root, const FileView& files);

// The Half-Life folder in a Steam library: steamapps/common/<installdir> of
// steamapps/appmanifest_70.acf; none when the library does not hold app 70.
std::optional<std::string> HalfLifeInLibrary(const std::string& library, const FileView& files);

// Every Half-Life found, best first: Steam's native build, then the Wine prefixes ($WINEPREFIX,
// ~/.wine, those of Wine managers); on Windows, Steam's libraries then the classic folders.
// The same folder is given once.
std::vector<FoundGame> FindGames(const FinderInput& input);

// The input for this system: the home folder, the environment and (on Windows) the registry.
FinderInput SystemFinderInput();

// True when `program` names no usable game: empty, a settings "not set" value, or no file (an
// hl.exe missing beside the native game's hl.sh or hl_linux is usable: that one starts).
bool IsUnusableProgram(const std::string& program, const FileView& files);

}  // namespace tovik::setup
