// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced window's command lines: one partial line per options tab, and the full line
// that joins them behind the game executable's path. Each partial line is a run of fragments
// that each begin with one blank, so it can be appended as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/message.h"

namespace tovik::advanced {

// A partial line and the messages to show before it is shown. The messages report a missing
// choice, each in an error box titled "Error!" with an OK button; they never stop the line from
// being built.
struct PartialLine {
  std::string text;
  std::vector<Message> messages;  // in the order they are shown
};

enum class VideoMode { None, Software, Direct3D, OpenGL };
enum class WindowMode { None, Windowed, FullScreen };

// The tab "Video". The defaults are those of a freshly opened window.
struct VideoChoices {
  bool shadows = false;             // "Sombras"
  bool decals = false;              // "Activar decals"
  bool maxBrightness = false;       // "Max. brillo"
  bool rSpeeds = false;             // "Activar R_speeds"
  bool reflectiveTextures = false;  // "Texturas reflectantes"
  bool console = false;             // "Activar consola"
  bool developer = false;           // "Modo desarrollo"
  bool noIntro = false;             // "No intro"
  VideoMode mode = VideoMode::Software;
  WindowMode window = WindowMode::None;
  std::string resolution;   // the selected text of the resolution list, "" when none
  bool additional = false;  // "Activar" of the additional commands
  std::string additionalText;
};

enum class CdPlay { None, Once, Loop, NoTrack };

// The tab "Audio". The volumes are the captions of the slider value labels: "0" to "10", or
// "" while the slider has not been moved.
struct AudioChoices {
  bool cdAudio = false;      // "Música CD"
  bool hiQuality = false;    // "Sonido Hi-Q"
  bool eax = false;          // "Activar EAX"
  bool a3d = false;          // "Activar A3D"
  bool soundOff = false;     // "Desactivar sonido"
  std::string gameVolume;    // caption of the game volume label
  std::string suitVolume;    // caption of the HEV suit volume label
  CdPlay cd = CdPlay::None;  // "Una vez", "Siempre", "No " or none
  std::string track;         // the selected CD track, "" when none
};

// The tab "Cliente". The texts go in as typed.
struct ClientChoices {
  std::string model;           // the selected player model, "" when none
  bool allowDownload = false;  // "Permitir downloads"
  bool allowUpload = false;    // "Permitir uploads"
  bool hiModels = false;       // "Modelos de alta calidad"
  bool deltaOff = false;       // "Compresión delta off"
  bool spectator = false;      // "Modo espectador"
  bool ipx = false;            // "Activar IPX"
  bool tcpip = false;          // "Activar TCP/IP"
  bool preload = false;        // "Precarga de archivos"
  std::string name;
  std::string maxFrameRate;
  std::string address;
};

// The tab "Miscelánea". The fake lag and loss are the captions of their slider labels.
struct MiscChoices {
  bool deathmatch = false;  // "Modo Deathmatch"
  bool coop = false;        // "Modo en equipo"
  bool humanBlood = false;  // "Ver sangre humana"
  bool humanGibs = false;   // "Ver restos humanos"
  bool alienBlood = false;  // "Ver sangre de aliens"
  bool alienGibs = false;   // "Ver restos de aliens"
  std::string skill;        // the text of the skill box, as typed or chosen
  std::string fakeLag = "0";
  std::string fakeLoss = "0";
};

// The partial lines as they stand in their labels.
struct PartialLines {
  std::string video;
  std::string audio;
  std::string misc;
  std::string client;
};

// The video line; with no resolution chosen, the message "Elige una resolución!".
PartialLine BuildVideoLine(const VideoChoices& choices);

// The audio line; an empty game volume gives "Ajusta el volumen de los sonidos!", an empty suit
// volume "Ajusta el volumen del traje HEV !", in that order.
PartialLine BuildAudioLine(const AudioChoices& choices);

// The client line; with no model chosen, the message "Elige un modelo!".
PartialLine BuildClientLine(const ClientChoices& choices);

// The miscellaneous line; nothing in it is checked.
std::string BuildMiscLine(const MiscChoices& choices);

// The full line grows: what it holds now, then the video, audio, miscellaneous and client
// lines, joined with no separator.
std::string ExtendFullLine(std::string_view current, const PartialLines& lines);

}  // namespace tovik::advanced
