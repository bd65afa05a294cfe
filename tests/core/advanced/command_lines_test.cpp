// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/advanced/command_lines.h"
#include "tests/support/row_name.h"

namespace {

using namespace tovik::advanced;
using tovik::Message;
using Messages = std::vector<Message>;

// Every message is an error box (style 16: error icon, OK button) titled "Error!".
const Message kNoResolution{"Elige una resolución!", "Error!", 16};
// The messages, like the flag strings further down, sit above the tables that copy them, because
// namespace-scope objects in one file are initialised in the order they are written, and a table
// placed first would copy objects not yet built.
const Message kNoGameVolume{"Ajusta el volumen de los sonidos!", "Error!", 16};
const Message kNoSuitVolume{"Ajusta el volumen del traje HEV !", "Error!", 16};
const Message kNoModel{"Elige un modelo!", "Error!", 16};

// ---- Video ---------------------------------------------------------------------------------

struct VideoCase {
  // One row holds the choices made in the window, the exact line expected, and the messages, which
  // must come in this order; an empty list means the choices were complete.
  const char* name;
  VideoChoices choices;
  std::string line;
  Messages messages;
};

// Every box is ticked, with OpenGL, full screen and a resolution from the accepted list, so the
// line carries every fragment and no message; the rows below change single fields of it.
VideoChoices AllVideoOptions() {
  VideoChoices c;
  c.shadows = c.decals = c.maxBrightness = c.rSpeeds = c.reflectiveTextures = true;
  c.console = c.developer = c.noIntro = true;
  c.mode = VideoMode::OpenGL;
  c.window = WindowMode::FullScreen;
  c.resolution = "800x600";
  return c;
}

template <class Choices, class Change>
Choices With(Choices c, Change change) {
  // The choices come in by value, so the row's base is never touched; the lambda edits the copy,
  // which is returned.
  change(c);
  return c;
}

// All other choices stay at their defaults, and the default video mode writes -soft, which is why
// these rows expect it.
VideoChoices Resolution(const char* text) {
  VideoChoices c;
  c.resolution = text;
  return c;
}

// The five render flags appear in every line, each as 0 or 1, in this order: shadows, decals,
// maxBrightness, rSpeeds, reflectiveTextures.
const std::string kVideoFlagsOff =
    " +r_shadows 0 +r_decals 0 +r_fullbright 0 +r_speeds 0 +r_mirroralpha 0";
// With everything on, the order is flags, -console, mode, window, resolution, -nointro, -dev. The
// text 800x600 puts 800 after -vid_config_y and 600 after -vid_config_x.
const std::string kAllVideo =
    " +r_shadows 1 +r_decals 1 +r_fullbright 1 +r_speeds 1 +r_mirroralpha 1 -console -gl -full "
    "-vid_config_y 800 -vid_config_x 600 -nointro -dev";

// Only the six listed resolution texts add the two -vid_config fragments. An empty resolution adds
// the message instead, and any other text, even 800X600, adds neither.
const VideoCase kVideoCases[] = {
    {"fresh window", VideoChoices{}, kVideoFlagsOff + " -soft", {kNoResolution}},
    {"all options ticked", AllVideoOptions(), kAllVideo, {}},
    {"additional text between resolution and nointro",
     With(AllVideoOptions(),
          [](VideoChoices& c) {
            // Additional text goes in with one blank before it, between the resolution and
            // -nointro.
            c.additional = true;
            c.additionalText = "+sensitivity 3";
          }),
     " +r_shadows 1 +r_decals 1 +r_fullbright 1 +r_speeds 1 +r_mirroralpha 1 -console -gl -full "
     "-vid_config_y 800 -vid_config_x 600 +sensitivity 3 -nointro -dev",
     {}},
    {"additional box empty leaves a lone blank",
     With(AllVideoOptions(), [](VideoChoices& c) { c.additional = true; }),
     " +r_shadows 1 +r_decals 1 +r_fullbright 1 +r_speeds 1 +r_mirroralpha 1 -console -gl -full "
     "-vid_config_y 800 -vid_config_x 600  -nointro -dev",
     {}},
    {"additional text as typed with its blanks",
     With(VideoChoices{},
          [](VideoChoices& c) {
            // The text is kept exactly as typed, blanks and quotes included; the builder only adds
            // its own blank in front, which gives two blanks after -soft.
            c.additional = true;
            c.additionalText = " -a  \"b c\" ";
          }),
     kVideoFlagsOff + " -soft  -a  \"b c\" ",
     {kNoResolution}},
    {"additional text while Activar unticked never counts",
     With(AllVideoOptions(), [](VideoChoices& c) { c.additionalText = "+sensitivity 3"; }),
     kAllVideo,
     {}},
    {"direct3d windowed",
     With(Resolution("640x480"),
          [](VideoChoices& c) {
            // Direct3D writes -d3d and Windowed writes -win, where OpenGL and FullScreen write -gl
            // and -full.
            c.mode = VideoMode::Direct3D;
            c.window = WindowMode::Windowed;
          }),
     kVideoFlagsOff + " -d3d -win -vid_config_y 640 -vid_config_x 480",
     {}},
    {"no video mode writes none",
     With(Resolution("640x480"), [](VideoChoices& c) { c.mode = VideoMode::None; }),
     kVideoFlagsOff + " -vid_config_y 640 -vid_config_x 480",
     {}},
    {"each flag on its own: shadows",
     With(Resolution("320x200"), [](VideoChoices& c) { c.shadows = true; }),
     " +r_shadows 1 +r_decals 0 +r_fullbright 0 +r_speeds 0 +r_mirroralpha 0 -soft -vid_config_y "
     "320 -vid_config_x 200",
     {}},
    {"each flag on its own: reflective textures",
     With(Resolution("320x200"), [](VideoChoices& c) { c.reflectiveTextures = true; }),
     " +r_shadows 0 +r_decals 0 +r_fullbright 0 +r_speeds 0 +r_mirroralpha 1 -soft -vid_config_y "
     "320 -vid_config_x 200",
     {}},
    {"console before the mode, intro and dev last",
     With(VideoChoices{},
          [](VideoChoices& c) {
            // -console comes straight after the flags, ahead of the mode, and -dev stays last.
            // With no resolution the message is added, yet the rest of the line is still built.
            c.console = true;
            c.developer = true;
          }),
     kVideoFlagsOff + " -console -soft -dev",
     {kNoResolution}},
    {"320x200",
     Resolution("320x200"),
     kVideoFlagsOff + " -soft -vid_config_y 320 -vid_config_x 200",
     {}},
    {"400x300",
     Resolution("400x300"),
     kVideoFlagsOff + " -soft -vid_config_y 400 -vid_config_x 300",
     {}},
    {"512x384",
     Resolution("512x384"),
     kVideoFlagsOff + " -soft -vid_config_y 512 -vid_config_x 384",
     {}},
    {"640x480",
     Resolution("640x480"),
     kVideoFlagsOff + " -soft -vid_config_y 640 -vid_config_x 480",
     {}},
    {"800x600",
     Resolution("800x600"),
     kVideoFlagsOff + " -soft -vid_config_y 800 -vid_config_x 600",
     {}},
    {"1024x768",
     Resolution("1024x768"),
     kVideoFlagsOff + " -soft -vid_config_y 1024 -vid_config_x 768",
     {}},
    {"resolution compared letter for letter", Resolution("800X600"), kVideoFlagsOff + " -soft", {}},
};

class VideoTable : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoTable, BuildsTheLineAndItsMessages) {
  const PartialLine built = BuildVideoLine(GetParam().choices);
  EXPECT_EQ(built.text, GetParam().line);
  EXPECT_EQ(built.messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Rows, VideoTable, ::testing::ValuesIn(kVideoCases),
                         tovik::test::RowName());

// ---- Audio ---------------------------------------------------------------------------------

struct AudioCase {
  const char* name;
  AudioChoices choices;
  std::string line;
  Messages messages;
};

// The volumes are typed text: an empty box yields its message, while "0" counts as filled.
AudioChoices Volumes(const char* game, const char* suit) {
  AudioChoices c;
  c.gameVolume = game;
  c.suitVolume = suit;
  return c;
}

// Both volumes are 5, so no message appears and only the CD part of the line changes between rows.
AudioChoices Cd(CdPlay cd, const char* track) {
  AudioChoices c = Volumes("5", "5");
  c.cd = cd;
  c.track = track;
  return c;
}

// With CD audio unticked the line opens with +bgmvolume 0. Ticking it drops that fragment
// altogether rather than writing 1, as the loop and every-box rows show.
const std::string kAudioFlagsOff = " +bgmvolume 0 +hisound 0 +s_eax 0 +s_a3d 0 +nosound 0";

// The volume fragments always follow the flags, even when a box is empty, and the game volume's
// message comes before the suit volume's.
const AudioCase kAudioCases[] = {
    {"fresh window",
     AudioChoices{},
     kAudioFlagsOff + " +volume  +suitvolume ",
     {kNoGameVolume, kNoSuitVolume}},
    {"cd music loop on track 5",
     With(Cd(CdPlay::Loop, "5"),
          [](AudioChoices& c) {
            // Loop writes +cd loop and Once writes +cd play, each followed by the track as typed,
            // even if empty. NoTrack and None write no CD fragment, whatever the track holds.
            c.cdAudio = true;
            c.gameVolume = "7";
            c.suitVolume = "3";
          }),
     " +hisound 0 +s_eax 0 +s_a3d 0 +nosound 0 +volume 7 +suitvolume 3 +cd loop 5",
     {}},
    {"volumes back at zero", Volumes("0", "0"), kAudioFlagsOff + " +volume 0 +suitvolume 0", {}},
    {"only the game volume missing",
     Volumes("", "10"),
     kAudioFlagsOff + " +volume  +suitvolume 10",
     {kNoGameVolume}},
    {"only the suit volume missing",
     Volumes("10", ""),
     kAudioFlagsOff + " +volume 10 +suitvolume ",
     {kNoSuitVolume}},
    {"every sound box ticked",
     With(Volumes("1", "2"),
          [](AudioChoices& c) { c.cdAudio = c.hiQuality = c.eax = c.a3d = c.soundOff = true; }),
     " +hisound 1 +s_eax 1 +s_a3d 1 +nosound 1 +volume 1 +suitvolume 2",
     {}},
    {"eax alone",
     With(Volumes("1", "2"), [](AudioChoices& c) { c.eax = true; }),
     " +bgmvolume 0 +hisound 0 +s_eax 1 +s_a3d 0 +nosound 0 +volume 1 +suitvolume 2",
     {}},
    {"play once track 18",
     Cd(CdPlay::Once, "18"),
     kAudioFlagsOff + " +volume 5 +suitvolume 5 +cd play 18",
     {}},
    {"play once without a track",
     Cd(CdPlay::Once, ""),
     kAudioFlagsOff + " +volume 5 +suitvolume 5 +cd play ",
     {}},
    {"loop without a track",
     Cd(CdPlay::Loop, ""),
     kAudioFlagsOff + " +volume 5 +suitvolume 5 +cd loop ",
     {}},
    {"no track option ignores the track",
     Cd(CdPlay::NoTrack, "4"),
     kAudioFlagsOff + " +volume 5 +suitvolume 5",
     {}},
    {"no cd option ignores the track",
     Cd(CdPlay::None, "4"),
     kAudioFlagsOff + " +volume 5 +suitvolume 5",
     {}},
};

class AudioTable : public ::testing::TestWithParam<AudioCase> {};

TEST_P(AudioTable, BuildsTheLineAndItsMessages) {
  const PartialLine built = BuildAudioLine(GetParam().choices);
  EXPECT_EQ(built.text, GetParam().line);
  EXPECT_EQ(built.messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Rows, AudioTable, ::testing::ValuesIn(kAudioCases),
                         tovik::test::RowName());

// ---- Client --------------------------------------------------------------------------------

struct ClientCase {
  const char* name;
  ClientChoices choices;
  std::string line;
  Messages messages;
};

ClientChoices Model(const char* model) {
  ClientChoices c;
  c.model = model;
  return c;
}

// The client flags come in a fixed order. c_deltas, -noipx and -noip are inverted: each is 1
// unless deltaOff, ipx or tcpip is ticked, which turns it to 0.
const std::string kClientFlagsOff =
    " +cl_allowdownload 0 +cl_allowupload 0 +cl_himodels 0 +c_deltas 1 +spectator 0 -noipx 1 "
    "-noip 1 -precache 0";
// The three typed boxes always close the line. Each fragment is followed by its text, so empty
// boxes leave a fragment with a trailing blank.
const std::string kEmptyBoxes = " +name  +fps_modem  -connect ";

// +model and the chosen model open the line only when a model is chosen; without one the fragment
// is left out and the no-model message takes its place.
const ClientCase kClientCases[] = {
    {"fresh window", ClientChoices{}, kClientFlagsOff + kEmptyBoxes, {kNoModel}},
    {"robo with tcpip and delta off",
     With(Model("Robo"),
          [](ClientChoices& c) {
            c.tcpip = true;
            c.deltaOff = true;
          }),
     " +model Robo +cl_allowdownload 0 +cl_allowupload 0 +cl_himodels 0 +c_deltas 0 +spectator 0 "
     "-noipx 1 -noip 0 -precache 0" +
         kEmptyBoxes,
     {}},
    {"typed texts follow their fragments",
     With(Model("Gordon"),
          [](ClientChoices& c) {
            // Typed texts follow their fragment with nothing trimmed, so the blank inside the name
            // stays.
            c.name = "Gordon Freeman";
            c.maxFrameRate = "72";
            c.address = "10.0.0.5:27015";
          }),
     " +model Gordon" + kClientFlagsOff +
         " +name Gordon Freeman +fps_modem 72 -connect 10.0.0.5:27015",
     {}},
    {"typed texts go in untrimmed",
     With(Model("Gina"), [](ClientChoices& c) { c.name = " x "; }),
     " +model Gina" + kClientFlagsOff + " +name  x  +fps_modem  -connect ",
     {}},
    {"every box ticked",
     With(Model("Scientist"),
          [](ClientChoices& c) {
            c.allowDownload = c.allowUpload = c.hiModels = c.deltaOff = c.spectator = true;
            c.ipx = c.tcpip = c.preload = true;
          }),
     " +model Scientist +cl_allowdownload 1 +cl_allowupload 1 +cl_himodels 1 +c_deltas 0 "
     "+spectator 1 -noipx 0 -noip 0 -precache 1" +
         kEmptyBoxes,
     {}},
    {"activar ipx writes noipx 0",
     With(Model("Barney"), [](ClientChoices& c) { c.ipx = true; }),
     " +model Barney +cl_allowdownload 0 +cl_allowupload 0 +cl_himodels 0 +c_deltas 1 +spectator "
     "0 -noipx 0 -noip 1 -precache 0" +
         kEmptyBoxes,
     {}},
    {"no model still builds the rest",
     With(ClientChoices{},
          [](ClientChoices& c) {
            // Without a model the flags are built all the same, and the address still reaches
            // -connect.
            c.allowDownload = true;
            c.address = "1.2.3.4";
          }),
     " +cl_allowdownload 1 +cl_allowupload 0 +cl_himodels 0 +c_deltas 1 +spectator 0 -noipx 1 "
     "-noip 1 -precache 0 +name  +fps_modem  -connect 1.2.3.4",
     {kNoModel}},
};

class ClientTable : public ::testing::TestWithParam<ClientCase> {};

TEST_P(ClientTable, BuildsTheLineAndItsMessages) {
  const PartialLine built = BuildClientLine(GetParam().choices);
  EXPECT_EQ(built.text, GetParam().line);
  EXPECT_EQ(built.messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClientTable, ::testing::ValuesIn(kClientCases),
                         tovik::test::RowName());

// ---- Miscellaneous -------------------------------------------------------------------------

struct MiscCase {
  const char* name;
  MiscChoices choices;
  std::string line;
};

// The misc line carries no messages. In a fresh window -skill is followed by a lone blank, while
// lag and loss are written as 0.
const MiscCase kMiscCases[] = {
    {"fresh window", MiscChoices{},
     " -deathmatch 0 -coop 0 +violence_hblood 0 +violence_hgibs 0 +violence_ablood 0 "
     "+violence_agibs 0 -skill  +fakelag 0 +fakeloss 0"},
    {"deathmatch, blood, skill 3, lag 10, loss 2",
     With(MiscChoices{},
          [](MiscChoices& c) {
            // Ticked boxes write 1 into their own fragments; skill, lag and loss go in as typed.
            c.deathmatch = c.humanBlood = c.alienBlood = true;
            c.skill = "3";
            c.fakeLag = "10";
            c.fakeLoss = "2";
          }),
     " -deathmatch 1 -coop 0 +violence_hblood 1 +violence_hgibs 0 +violence_ablood 1 "
     "+violence_agibs 0 -skill 3 +fakelag 10 +fakeloss 2"},
    {"coop and gibs",
     With(MiscChoices{},
          [](MiscChoices& c) {
            c.coop = c.humanGibs = c.alienGibs = true;
            c.skill = "1";
          }),
     " -deathmatch 0 -coop 1 +violence_hblood 0 +violence_hgibs 1 +violence_ablood 0 "
     "+violence_agibs 1 -skill 1 +fakelag 0 +fakeloss 0"},
    {"typed skill taken as typed", With(MiscChoices{}, [](MiscChoices& c) { c.skill = "hard 2 "; }),
     " -deathmatch 0 -coop 0 +violence_hblood 0 +violence_hgibs 0 +violence_ablood 0 "
     "+violence_agibs 0 -skill hard 2  +fakelag 0 +fakeloss 0"},
};

class MiscTable : public ::testing::TestWithParam<MiscCase> {};

TEST_P(MiscTable, BuildsTheLine) {
  EXPECT_EQ(BuildMiscLine(GetParam().choices), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Rows, MiscTable, ::testing::ValuesIn(kMiscCases), tovik::test::RowName());

// ---- Full line -----------------------------------------------------------------------------

struct FullCase {
  const char* name;
  // The text already in the full-line box; the partial lines are appended to it and never replace
  // it.
  std::string current;
  PartialLines lines;
  std::string full;
};

// The result is the current text followed by each partial line in order, with nothing added
// between them, since each partial line brings its own leading blank. A second press therefore
// repeats every option.
const FullCase kFullCases[] = {
    {"nothing generated leaves the path",
     "C:\\Juegos\\Half-Life\\hl.exe",
     {},
     "C:\\Juegos\\Half-Life\\hl.exe"},
    {"video, audio, misc, client in that order",
     "hl",
     {" -v", " -a", " -m", " -c"},
     "hl -v -a -m -c"},
    {"empty partial lines add nothing",
     "C:\\Program Files\\hl.exe",
     {"", " -a", "", " -c"},
     "C:\\Program Files\\hl.exe -a -c"},
    {"second press appends again",
     "hl -v -a -m -c",
     {" -v", " -a", " -m", " -c"},
     "hl -v -a -m -c -v -a -m -c"},
    {"missing program setting", "error", {" -v", "", "", ""}, "error -v"},
};

// An empty PartialLines adds nothing, so the current text comes back unchanged.
class FullTable : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullTable, AppendsThePartialLines) {
  EXPECT_EQ(ExtendFullLine(GetParam().current, GetParam().lines), GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(Rows, FullTable, ::testing::ValuesIn(kFullCases), tovik::test::RowName());

}  // namespace
