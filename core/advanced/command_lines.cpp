// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/advanced/command_lines.h"

#include <array>
#include <utility>

namespace tovik::advanced {
namespace {

// A missing choice: an error box titled "Error!" with an OK button.
Message MissingChoice(std::string text) {
  // vbOKOnly is 0, so vbCritical alone gives the OK button with the critical icon.
  return {std::move(text), "Error!", vbCritical};
}

struct Resolution {
  std::string_view text;      // as the resolution list shows it
  std::string_view fragment;  // the width follows -vid_config_y, the height -vid_config_x
};

// Rows are matched by exact text, so a text missing from the table, including the empty one, adds
// no fragment.
constexpr std::array<Resolution, 6> kResolutions = {{
    {"320x200", " -vid_config_y 320 -vid_config_x 200"},
    {"400x300", " -vid_config_y 400 -vid_config_x 300"},
    {"512x384", " -vid_config_y 512 -vid_config_x 384"},
    {"640x480", " -vid_config_y 640 -vid_config_x 480"},
    {"800x600", " -vid_config_y 800 -vid_config_x 600"},
    {"1024x768", " -vid_config_y 1024 -vid_config_x 768"},
}};

// " name 1" or " name 0".
void AppendFlag(std::string& line, std::string_view name, bool on) {
  // For "+r_shadows" switched on, this appends " +r_shadows 1".
  line += ' ';
  line += name;
  line += on ? " 1" : " 0";
}

// Fragments whose value is typed or read from a label: " name " and the value, even empty.
void AppendValue(std::string& line, std::string_view name, std::string_view value) {
  // With "+volume" and "7" this appends " +volume 7"; an empty value leaves " +volume " with its
  // trailing blank.
  line += ' ';
  line += name;
  line += ' ';
  line += value;
}

}  // namespace

PartialLine BuildVideoLine(const VideoChoices& choices) {
  PartialLine result;
  std::string& line = result.text;
  // The five flags are always written, on or off. A fresh window's defaults give " +r_shadows 0
  // +r_decals 0 +r_fullbright 0 +r_speeds 0 +r_mirroralpha 0 -soft" plus the resolution message.
  AppendFlag(line, "+r_shadows", choices.shadows);
  AppendFlag(line, "+r_decals", choices.decals);
  AppendFlag(line, "+r_fullbright", choices.maxBrightness);
  AppendFlag(line, "+r_speeds", choices.rSpeeds);
  AppendFlag(line, "+r_mirroralpha", choices.reflectiveTextures);
  if (choices.console) line += " -console";
  switch (choices.mode) {
    case VideoMode::Software:
      line += " -soft";
      break;
    case VideoMode::Direct3D:
      line += " -d3d";
      break;
    case VideoMode::OpenGL:
      line += " -gl";
      break;
    case VideoMode::None:
      break;
  }
  switch (choices.window) {
    case WindowMode::Windowed:
      line += " -win";
      break;
    case WindowMode::FullScreen:
      line += " -full";
      break;
    case WindowMode::None:
      break;
  }
  for (const Resolution& row : kResolutions)
    if (row.text == choices.resolution) line += row.fragment;
  // The additional text goes in unchecked after one blank; switched on with no text, it leaves a
  // lone trailing blank.
  if (choices.additional) {
    line += ' ';
    line += choices.additionalText;
  }
  if (choices.noIntro) line += " -nointro";
  if (choices.developer) line += " -dev";
  // The message is only recorded: the line above stays complete and is returned with it.
  if (choices.resolution.empty()) result.messages.push_back(MissingChoice("Elige una resolución!"));
  return result;
}

PartialLine BuildAudioLine(const AudioChoices& choices) {
  PartialLine result;
  std::string& line = result.text;
  // With CD music on the game keeps its own music volume.
  if (!choices.cdAudio) line += " +bgmvolume 0";
  AppendFlag(line, "+hisound", choices.hiQuality);
  AppendFlag(line, "+s_eax", choices.eax);
  AppendFlag(line, "+s_a3d", choices.a3d);
  AppendFlag(line, "+nosound", choices.soundOff);
  // Both checks run before the volumes are appended, so an empty volume still yields its bare
  // fragment, such as " +suitvolume ".
  if (choices.gameVolume.empty())
    result.messages.push_back(MissingChoice("Ajusta el volumen de los sonidos!"));
  if (choices.suitVolume.empty())
    result.messages.push_back(MissingChoice("Ajusta el volumen del traje HEV !"));
  AppendValue(line, "+volume", choices.gameVolume);
  AppendValue(line, "+suitvolume", choices.suitVolume);
  // NoTrack and None add no CD fragment; Once with no track chosen gives " +cd play ".
  switch (choices.cd) {
    case CdPlay::Once:
      AppendValue(line, "+cd play", choices.track);
      break;
    case CdPlay::Loop:
      AppendValue(line, "+cd loop", choices.track);
      break;
    case CdPlay::NoTrack:
    case CdPlay::None:
      break;
  }
  return result;
}

PartialLine BuildClientLine(const ClientChoices& choices) {
  PartialLine result;
  std::string& line = result.text;
  // Unlike the other texts, an empty model drops its fragment altogether instead of writing "
  // +model ".
  if (choices.model.empty())
    result.messages.push_back(MissingChoice("Elige un modelo!"));
  else
    AppendValue(line, "+model", choices.model);
  AppendFlag(line, "+cl_allowdownload", choices.allowDownload);
  AppendFlag(line, "+cl_allowupload", choices.allowUpload);
  AppendFlag(line, "+cl_himodels", choices.hiModels);
  // These three boxes are worded as the opposite of their switch.
  AppendFlag(line, "+c_deltas", !choices.deltaOff);
  AppendFlag(line, "+spectator", choices.spectator);
  AppendFlag(line, "-noipx", !choices.ipx);
  AppendFlag(line, "-noip", !choices.tcpip);
  AppendFlag(line, "-precache", choices.preload);
  // The name, frame rate and address go in as typed, even when empty, and come after every flag.
  AppendValue(line, "+name", choices.name);
  AppendValue(line, "+fps_modem", choices.maxFrameRate);
  AppendValue(line, "-connect", choices.address);
  return result;
}

// No message is returned here. With the defaults and no skill, the line ends " -skill  +fakelag 0
// +fakeloss 0", with two blanks after -skill.
std::string BuildMiscLine(const MiscChoices& choices) {
  std::string line;
  AppendFlag(line, "-deathmatch", choices.deathmatch);
  AppendFlag(line, "-coop", choices.coop);
  AppendFlag(line, "+violence_hblood", choices.humanBlood);
  AppendFlag(line, "+violence_hgibs", choices.humanGibs);
  AppendFlag(line, "+violence_ablood", choices.alienBlood);
  AppendFlag(line, "+violence_agibs", choices.alienGibs);
  AppendValue(line, "-skill", choices.skill);
  AppendValue(line, "+fakelag", choices.fakeLag);
  AppendValue(line, "+fakeloss", choices.fakeLoss);
  return line;
}

// Each partial line starts with a blank, so the first fragment is set apart from what current
// holds. Calling this again on its own result appends every fragment a second time.
std::string ExtendFullLine(std::string_view current, const PartialLines& lines) {
  std::string full(current);
  full += lines.video;
  full += lines.audio;
  full += lines.misc;
  full += lines.client;
  return full;
}

}  // namespace tovik::advanced
