// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and every control carries its name as its objectName, so that tools, screen
// readers' scripts and tests find them by the names they have in the code. One row per control:
// a control that is missing or misspelt fails its own row.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/windows.h"
#include "tests/support/window_test.h"

namespace {

using namespace tovik;

struct ControlRow {
  const char* window;
  const char* control;
};

// Google Test finds this overload by argument-dependent lookup and uses it whenever it prints a
// parameter, so a failing case shows as a short pair such as DM.maxplayers rather than the raw
// bytes of the struct.
void PrintTo(const ControlRow& row, std::ostream* out) {
  *out << row.window << "." << row.control;
}

// Every registered window with every named control, menu and menu item.
const ControlRow kControls[] = {
    // sp
    {"sp", "frm1"},
    {"sp", "cheats"},
    {"sp", "console"},
    {"sp", "dev"},
    {"sp", "numeric"},
    {"sp", "chkAdd"},
    {"sp", "parameters"},
    {"sp", "Selmap"},
    {"sp", "txtSelMap"},
    {"sp", "frm3"},
    {"sp", "dirFichiers"},
    {"sp", "confirmMap"},
    {"sp", "frm2"},
    {"sp", "optDM"},
    {"sp", "optTFC"},
    {"sp", "optSP"},
    {"sp", "cmbDifficult"},
    {"sp", "chkClose"},
    {"sp", "frmCommand"},
    {"sp", "txtCommand"},
    {"sp", "reset"},
    {"sp", "launch"},
    {"sp", "mnuFichier"},
    {"sp", "mnuConfigitmDMM"},
    {"sp", "mnuFileitmMorvane"},
    {"sp", "mnuFileMapcleItm"},
    {"sp", "mnuFileitmConnect"},
    {"sp", "mnuFichieritmQuitter"},
    {"sp", "mnuEdit"},
    {"sp", "mnuEdititmConfig"},
    {"sp", "mnuEdititmReset"},
    {"sp", "mnuHelp"},
    {"sp", "mnuHelpitmAbout"},
    // firstuse1
    {"firstuse1", "Picture1"},
    {"firstuse1", "Label1"},
    {"firstuse1", "Label2"},
    {"firstuse1", "cmdNext"},
    // firstuse2
    {"firstuse2", "Picture1"},
    {"firstuse2", "Label1"},
    {"firstuse2", "Label2"},
    {"firstuse2", "txtNick"},
    {"firstuse2", "Label3"},
    {"firstuse2", "txtClan"},
    {"firstuse2", "cmdPrev"},
    {"firstuse2", "cmdNext"},
    // firstuseconfig
    {"firstuseconfig", "Picture1"},
    {"firstuseconfig", "frmHLC"},
    {"firstuseconfig", "Label1"},
    {"firstuseconfig", "program"},
    {"firstuseconfig", "Command2"},
    {"firstuseconfig", "lblMaps"},
    {"firstuseconfig", "txtMaps"},
    {"firstuseconfig", "cmdMaps"},
    {"firstuseconfig", "chkTFC"},
    {"firstuseconfig", "frmTFC"},
    {"firstuseconfig", "tfcCaption"},
    {"firstuseconfig", "TFCmaps"},
    {"firstuseconfig", "cmdTFCMaps"},
    {"firstuseconfig", "cmdPrev"},
    {"firstuseconfig", "cmdFinish"},
    // firstusedone
    {"firstusedone", "Picture1"},
    {"firstusedone", "Label1"},
    {"firstusedone", "Label2"},
    {"firstusedone", "Label3"},
    {"firstusedone", "cmdFinish"},
    // config
    {"config", "frmHLC"},
    {"config", "Label1"},
    {"config", "program"},
    {"config", "Command2"},
    {"config", "lblMaps"},
    {"config", "txtMaps"},
    {"config", "cmdMaps"},
    {"config", "chkTFC"},
    {"config", "frmTFC"},
    {"config", "tfcCaption"},
    {"config", "TFCmaps"},
    {"config", "cmdTFCMaps"},
    {"config", "cmdOK"},
    {"config", "Command3"},
    // DirMaps
    {"DirMaps", "rep"},
    {"DirMaps", "drve"},
    {"DirMaps", "Command1"},
    {"DirMaps", "Command2"},
    // DirMapsTFC
    {"DirMapsTFC", "rep"},
    {"DirMapsTFC", "drve"},
    {"DirMapsTFC", "Command1"},
    {"DirMapsTFC", "Command2"},
    // configtfc
    {"configtfc", "rep"},
    {"configtfc", "drve"},
    {"configtfc", "Command1"},
    {"configtfc", "Command2"},
    // DM
    {"DM", "opt"},
    {"DM", "sv_cheats"},
    {"DM", "dl"},
    {"DM", "mp_flashlight"},
    {"DM", "ul"},
    {"DM", "mp_autocrosshair"},
    {"DM", "mp_forcerespawn"},
    {"DM", "chase_active"},
    {"DM", "maxplayers"},
    {"DM", "maxplayersvalue"},
    {"DM", "Label1"},
    {"DM", "partyname"},
    {"DM", "mp_friendlyfire"},
    {"DM", "falldamage"},
    {"DM", "mp_footsteps"},
    {"DM", "mp_weaponstay"},
    {"DM", "cl_download_ingame"},
    {"DM", "Frame1"},
    {"DM", "maps"},
    {"DM", "Label2"},
    {"DM", "cmdMapSel"},
    {"DM", "SelMap"},
    {"DM", "param"},
    {"DM", "sv_gravity"},
    {"DM", "sv_gravityvalue"},
    {"DM", "sv_maxspectators"},
    {"DM", "maxspectatorsvalue"},
    {"DM", "fraglimit"},
    {"DM", "fraglimitvalue"},
    {"DM", "timelimit"},
    {"DM", "timelimitvalue"},
    {"DM", "maxping"},
    {"DM", "maxpingvalue"},
    {"DM", "password"},
    {"DM", "passwordvalue"},
    {"DM", "cmdHelp"},
    {"DM", "save"},
    {"DM", "Command1"},
    {"DM", "mnuFile"},
    {"DM", "mnuFileitmTovik"},
    // connect
    {"connect", "Frame1"},
    {"connect", "Label1"},
    {"connect", "ipadress"},
    {"connect", "sv_port"},
    {"connect", "port"},
    {"connect", "close"},
    {"connect", "cmdLaunch"},
    {"connect", "mnuFile"},
    {"connect", "mnuFileitmTovik"},
    // frmAdvanced
    {"frmAdvanced", "SSTab1"},
    {"frmAdvanced", "lstResol"},
    {"frmAdvanced", "Label1"},
    {"frmAdvanced", "optSoftware"},
    {"frmAdvanced", "optD3D"},
    {"frmAdvanced", "optOpenGL"},
    {"frmAdvanced", "optWinMode"},
    {"frmAdvanced", "optFullScrn"},
    {"frmAdvanced", "Label2"},
    {"frmAdvanced", "chkPlShadows"},
    {"frmAdvanced", "chkDecals"},
    {"frmAdvanced", "chkMaxBrightness"},
    {"frmAdvanced", "chkRSpeeds"},
    {"frmAdvanced", "chkRefTex"},
    {"frmAdvanced", "chkConsole"},
    {"frmAdvanced", "chkDev"},
    {"frmAdvanced", "chkNoIntro"},
    {"frmAdvanced", "chkAdditional"},
    {"frmAdvanced", "txtAdditional"},
    {"frmAdvanced", "cmdGenerate"},
    {"frmAdvanced", "lblCommandLine"},
    {"frmAdvanced", "Label3"},
    {"frmAdvanced", "chkCDAudio"},
    {"frmAdvanced", "chkHiQualitySound"},
    {"frmAdvanced", "chkEAX"},
    {"frmAdvanced", "chkA3D"},
    {"frmAdvanced", "chkToggleSound"},
    {"frmAdvanced", "GameAudio"},
    {"frmAdvanced", "lblGameSound"},
    {"frmAdvanced", "HEVSuit"},
    {"frmAdvanced", "lblHEVSuit"},
    {"frmAdvanced", "optPlayOnce"},
    {"frmAdvanced", "optLoop"},
    {"frmAdvanced", "optNoTrack"},
    {"frmAdvanced", "lstCDTrack"},
    {"frmAdvanced", "cmdSndGen"},
    {"frmAdvanced", "lblSndCommandLine"},
    {"frmAdvanced", "lstModel"},
    {"frmAdvanced", "Label8"},
    {"frmAdvanced", "txtName"},
    {"frmAdvanced", "Label9"},
    {"frmAdvanced", "txtMaxFRate"},
    {"frmAdvanced", "txtIP"},
    {"frmAdvanced", "chkAllowDownload"},
    {"frmAdvanced", "chkUpload"},
    {"frmAdvanced", "chkHIMod"},
    {"frmAdvanced", "chkDelta"},
    {"frmAdvanced", "chkSpecMode"},
    {"frmAdvanced", "chkIPXOn"},
    {"frmAdvanced", "chkTCPIPOn"},
    {"frmAdvanced", "chkPreLoad"},
    {"frmAdvanced", "cmdClientGenerate"},
    {"frmAdvanced", "lblClientCommandLine"},
    {"frmAdvanced", "chkDMOn"},
    {"frmAdvanced", "chkCoop"},
    {"frmAdvanced", "chkHBlood"},
    {"frmAdvanced", "chkHGibs"},
    {"frmAdvanced", "chkABlood"},
    {"frmAdvanced", "chkAGibs"},
    {"frmAdvanced", "Label5"},
    {"frmAdvanced", "Skill"},
    {"frmAdvanced", "Label4"},
    {"frmAdvanced", "FakeLagSlider"},
    {"frmAdvanced", "lblFakeLag"},
    {"frmAdvanced", "Label6"},
    {"frmAdvanced", "FakePacketSlider"},
    {"frmAdvanced", "lblFakePacketLoss"},
    {"frmAdvanced", "cmdMiscGenerate"},
    {"frmAdvanced", "lblMiscCommandLine"},
    {"frmAdvanced", "lblFullCommandLine"},
    {"frmAdvanced", "cmdFullGen"},
    {"frmAdvanced", "Command1"},
    {"frmAdvanced", "mnuFile"},
    {"frmAdvanced", "mnuFileitmTovik"},
    // frmAbout
    {"frmAbout", "Picture1"},
    {"frmAbout", "Label1"},
    {"frmAbout", "Label2"},
    {"frmAbout", "Label4"},
    {"frmAbout", "Picture2"},
    {"frmAbout", "lblUser"},
    {"frmAbout", "lblComp"},
    {"frmAbout", "cmdOK"},
    // secret
    {"secret", "pict"},
    {"secret", "lbl"},
    {"secret", "Timer1"},
};

// Each element of kControls becomes its own test case through WithParamInterface, so one missing
// or misnamed control fails alone and does not hide the other rows.
class ControlNames : public test::WindowTest, public ::testing::WithParamInterface<ControlRow> {
 protected:
  // The base SetUp runs first, and the ini is written before any test body calls loadByName, so
  // every window's loading reads these settings.
  void SetUp() override {
    WindowTest::SetUp();
    // Configured, so that no window's load steps turn to another window.
    writeIni("[MISC]\r\nfirstuse=no\r\ntfc=true\r\n[GAMEDIR]\r\nmaps=m\r\n");
  }
};

// The test checks three things in order: the window loads by its name, the window's own objectName
// equals that name, and exactly one descendant carries the control's name.
TEST_P(ControlNames, FoundByItsNameOnce) {
  const ControlRow& row = GetParam();
  ui::Form* window = forms->loadByName(row.window);
  // ASSERT rather than EXPECT, because the lines below dereference window; on a null result the
  // test stops here instead of crashing.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->objectName(), row.window);
  // findChildren searches recursively by default, so controls nested inside frames, tabs and menus
  // are counted too. The search is over QObject rather than QWidget so that menu items, which are
  // QAction objects and not widgets, are found as well.
  const QList<QObject*> found = window->findChildren<QObject*>(row.control);
  // A count of 0 means the control is missing or misspelt, and a count of 2 or more means the name
  // is used twice in one window. The streamed text is appended to the failure message.
  EXPECT_EQ(found.size(), 1) << "controls named " << row.control;
}

// ValuesIn makes one instance per table element. The lambda names each instance window_control, so
// the row {"DM", "maxplayers"} runs as Rows/ControlNames.FoundByItsNameOnce/DM_maxplayers. Google
// Test accepts only letters, digits and underscores in these names and rejects duplicates, so each
// window and control pair may appear in the table only once.
INSTANTIATE_TEST_SUITE_P(Rows, ControlNames, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<ControlRow>& row) {
                           return std::string(row.param.window) + "_" + row.param.control;
                         });

// The table covers every registered window but the splash, which has no named control.
TEST(ControlNamesTable, CoversEveryWindow) {
  // This is a plain TEST without the fixture, so it builds its own TestForms and registers the
  // application's windows into it directly.
  test::TestForms forms;
  app::RegisterWindows(forms);
  // The splash window is seeded by hand because it has no rows in the table and so would never be
  // collected from it.
  QStringList listed{QStringLiteral("splash")};
  for (const ControlRow& row : kControls)
    if (!listed.contains(QLatin1StringView(row.window))) listed << QLatin1StringView(row.window);
  // The default sort is case-sensitive, so uppercase names come first: DM, DirMaps, DirMapsTFC,
  // then config, and so on through splash. The comparison below is by position, so registered()
  // must return its names in this same order.
  listed.sort();
  // This fails in both directions: when a registered window has no rows in the table, and when the
  // table names a window that was never registered.
  EXPECT_EQ(listed, forms.registered());
}

}  // namespace
