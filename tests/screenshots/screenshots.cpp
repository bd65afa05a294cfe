// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every registered window in its initial state, plus a few further states, to PNG
// files in the folder given as the first argument. Runs on the offscreen platform against a
// configured tovik.ini of its own; message boxes are answered without being shown.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "about/secret.h"
#include "advanced/frmAdvanced.h"
#include "app/windows.h"
#include "core/common/program_folder.h"
#include "core/settings/settings.h"
#include "launcher/sp.h"
#include "server/DM.h"
#include "server/connect.h"
#include "setup/firstuse.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/support/fakes.h"
#include "tests/support/test_forms.h"
#include "ui/forms.h"
#include "ui/look.h"

namespace {

using tovik::ui::Form;
using Forms = tovik::test::TestForms;

// Further states worth a picture: file name, window, and what to do to it before the shot.
struct Shot {
  // Base name of the PNG written to the output folder.
  const char* file;
  // Registered form name passed to showByName.
  const char* window;
  // Run on the shown window before the picture is taken.
  std::function<void(Form*)> prepare;
};

// Each shot is rendered in a fresh set of forms by render, so no state carries over from the plain
// pictures or from another shot.
const Shot kExtraShots[] = {
    {"sp-single-player", "sp",
     [](Form* form) {
       auto* window = qobject_cast<tovik::launcher::sp*>(form);
       window->optSP->setValue(true);
       window->cmbDifficult->setCurrentIndex(1);
       window->dirFichiers->setCurrentIndex(2);
       window->confirmMap->click();
       window->console->setValue(true);
       window->chkAdd->setValue(true);
       window->parameters->setText(" +maxplayers 8");
     }},
    {"secret-title", "secret",
     [](Form* form) {
       // Stop the timer with the title block in view.
       auto* window = qobject_cast<tovik::about::secret*>(form);
       // With the timer stopped, the ticks are run directly, so the frame depends only on the tick
       // count and not on elapsed time.
       window->Timer1->stop();
       for (int tick = 0; tick < 100; ++tick) window->Timer1_Timer();
     }},
    {"secret-closing-block", "secret",
     [](Form* form) {
       auto* window = qobject_cast<tovik::about::secret*>(form);
       window->Timer1->stop();
       // 360 ticks instead of 100 moves the animation on to the closing block.
       for (int tick = 0; tick < 360; ++tick) window->Timer1_Timer();
     }},
    {"frmAdvanced-video", "frmAdvanced",
     [](Form* form) {
       auto* w = qobject_cast<tovik::advanced::frmAdvanced*>(form);
       // The tab is chosen first, so the picture shows the section whose fields are then filled
       // and generated.
       w->SSTab1->setCurrentIndex(tovik::advanced::frmAdvanced::TabVideo);
       w->chkPlShadows->setValue(true);
       w->chkDecals->setValue(true);
       w->chkConsole->setValue(true);
       w->optOpenGL->setValue(true);
       w->optFullScrn->setValue(true);
       w->lstResol->setCurrentRow(4);
       w->chkAdditional->setValue(true);
       w->txtAdditional->setText("+sensitivity 3");
       w->cmdGenerate->click();
     }},
    {"frmAdvanced-audio", "frmAdvanced",
     [](Form* form) {
       auto* w = qobject_cast<tovik::advanced::frmAdvanced*>(form);
       w->SSTab1->setCurrentIndex(tovik::advanced::frmAdvanced::TabAudio);
       w->chkCDAudio->setValue(true);
       w->chkHiQualitySound->setValue(true);
       w->GameAudio->setValue(7);
       w->HEVSuit->setValue(3);
       w->optLoop->setValue(true);
       w->lstCDTrack->setCurrentRow(4);
       w->cmdSndGen->click();
     }},
    {"frmAdvanced-cliente", "frmAdvanced",
     [](Form* form) {
       auto* w = qobject_cast<tovik::advanced::frmAdvanced*>(form);
       w->SSTab1->setCurrentIndex(tovik::advanced::frmAdvanced::TabClient);
       w->lstModel->setCurrentRow(7);
       w->txtName->setText("Gordon Freeman");
       w->txtMaxFRate->setText("72");
       w->txtIP->setText("10.0.0.5:27015");
       w->chkTCPIPOn->setValue(true);
       w->chkDelta->setValue(true);
       w->cmdClientGenerate->click();
     }},
    {"frmAdvanced-miscelanea", "frmAdvanced",
     [](Form* form) {
       auto* w = qobject_cast<tovik::advanced::frmAdvanced*>(form);
       w->SSTab1->setCurrentIndex(tovik::advanced::frmAdvanced::TabMisc);
       w->chkDMOn->setValue(true);
       w->chkHBlood->setValue(true);
       w->chkABlood->setValue(true);
       w->Skill->setCurrentIndex(2);
       w->FakeLagSlider->setValue(10);
       w->FakePacketSlider->setValue(2);
       w->cmdMiscGenerate->click();
     }},
    {"frmAdvanced-empezar", "frmAdvanced",
     [](Form* form) {
       // No tab is chosen here. Every section's generate button runs before cmdFullGen.
       auto* w = qobject_cast<tovik::advanced::frmAdvanced*>(form);
       w->lstResol->setCurrentRow(3);
       w->GameAudio->setValue(8);
       w->HEVSuit->setValue(5);
       w->lstModel->setCurrentRow(4);
       w->txtName->setText("Gordon");
       w->cmdGenerate->click();
       w->cmdSndGen->click();
       w->cmdClientGenerate->click();
       w->cmdMiscGenerate->click();
       w->cmdFullGen->click();
     }},
    {"DM-filled", "DM",
     [](Form* form) {
       auto* w = qobject_cast<tovik::server::DM*>(form);
       // Ticks six of the server options so the picture shows them checked alongside the filled
       // text fields.
       for (tovik::ui::CheckBox* box : {w->sv_cheats, w->mp_flashlight, w->mp_forcerespawn,
                                        w->mp_friendlyfire, w->falldamage, w->password})
         box->setValue(true);
       w->partyname->setText("Black Mesa Deathmatch");
       w->passwordvalue->setText("gordon");
       w->maps->setCurrentIndex(2);
       w->cmdMapSel->click();
     }},
    {"connect-filled", "connect",
     [](Form* form) {
       auto* w = qobject_cast<tovik::server::connect*>(form);
       w->ipadress->setText("192.168.1.20");
       w->close->setValue(true);
     }},
    {"firstuse2-filled", "firstuse2",
     [](Form* form) {
       auto* w = qobject_cast<tovik::setup::firstuse2*>(form);
       w->txtNick->setText("Gordon");
       w->txtClan->setText("Black Mesa");
     }},
    {"firstuseconfig-no-tfc", "firstuseconfig",
     [](Form* form) { qobject_cast<tovik::setup::PathsForm*>(form)->chkTFC->setValue(false); }},
    {"config-no-tfc", "config",
     [](Form* form) { qobject_cast<tovik::setup::PathsForm*>(form)->chkTFC->setValue(false); }},
    {"DirMaps-maps-folder", "DirMaps",
     [](Form* form) {
       // If the tree holds no item for the path, nothing is selected and the picture shows the
       // picker as it opened.
       auto* w = qobject_cast<tovik::setup::PickerForm*>(form);
       // The same Half-Life/valve/maps folder that WriteSettings creates beside the settings file.
       const auto maps = tovik::SettingsPath().parent_path() / "Half-Life" / "valve" / "maps";
       if (QTreeWidgetItem* item = w->rep->itemOf(QString::fromStdString(maps.string()))) {
         w->rep->setCurrentItem(item);
         w->rep->scrollToItem(item);
       }
     }},
};

// Builds a small game tree under the given folder: valve and tfc maps folders holding one-byte
// placeholder .bsp files. It then writes tovik.ini pointing at them, with firstuse=no. On failure
// it exits with status 1, before any window opens.
void WriteSettings(const QDir& folder) {
  QDir(folder).mkpath("Half-Life/valve/maps");
  QDir(folder).mkpath("Half-Life/tfc/maps");
  for (const char* map : {"crossfire.bsp", "bounce.bsp", "datacore.bsp", "stalkyard.bsp",
                          "snark_pit.bsp", "boot_camp.bsp", "lambda_bunker.bsp", "gasworks.bsp"})
    std::ofstream(folder.filePath(QString("Half-Life/valve/maps/") + map).toStdString()) << "x";
  for (const char* map : {"2fort.bsp", "well.bsp", "rock2.bsp"})
    std::ofstream(folder.filePath(QString("Half-Life/tfc/maps/") + map).toStdString()) << "x";
  const std::filesystem::path ini = folder.filePath("tovik.ini").toStdString();
  // An absolute root with forward slashes, to which each game path is appended.
  const std::string root = folder.absolutePath().toStdString() + "/Half-Life/";
  const std::string tfcmaps = root + "tfc/maps", program = root + "hl.exe",
                    maps = root + "valve/maps", valve = root + "valve/";
  const tovik::Result<void> written = WritePPS({{"MISC", "firstuse", "no"},
                                                {"MISC", "user", "Gordon"},
                                                {"MISC", "company", "Black Mesa"},
                                                {"MISC", "tfc", "true"},
                                                {"GAMEDIR", "tfcmaps", tfcmaps},
                                                {"GAMEDIR", "program", program},
                                                {"GAMEDIR", "maps", maps},
                                                {"GAMEDIR", "valve", valve}},
                                               ini);
  if (!written) {
    std::fprintf(stderr, "cannot write %s\n", ini.string().c_str());
    std::exit(1);
  }
}

// adjustSize runs before grab so the picture has the window's size hint. Each written path is
// printed to stdout, and a failed save is reported on stderr and returns false.
bool Save(Form* form, const QDir& out, const QString& file) {
  form->adjustSize();
  const QPixmap picture = form->grab();
  const QString path = out.filePath(file + ".png");
  if (!picture.save(path)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The platform must be chosen before QApplication is constructed; one already set in the
  // environment is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  // The argument check comes after QApplication, which removes the Qt options it recognises from
  // argc and argv.
  if (argc < 2) {
    std::fprintf(stderr, "usage: tovik_screenshots OUTPUT-FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  tovik::ui::ApplyLook();
  QDir().mkpath(out.absolutePath());

  // The temporary folder, with the settings and map tree in it, is removed when main returns.
  QTemporaryDir programFolder;
  WriteSettings(QDir(programFolder.path()));
  // Makes the windows find the tovik.ini just written instead of one beside the program.
  tovik::OverrideProgramFolder(programFolder.path().toStdString());
  tovik::test::FakeMessages messages;
  tovik::test::FakeFileDialog files;
  tovik::test::FakeGame game;
  // The fakes stand in for message boxes, file dialogs and the game for as long as services lives.
  tovik::ui::ScopedServices services({&messages, &files, &game});

  bool ok = true;
  // Renders one picture from a new set of forms, so each picture starts from freshly created
  // windows. A window that fails to open marks the run failed and is skipped.
  auto render = [&](const QString& window, const QString& file,
                    const std::function<void(Form*)>& prepare) {
    Forms forms;
    // An end handler that does nothing is installed before any window is shown.
    forms.setOnEnd([] {});
    tovik::app::RegisterWindows(forms);
    Form* form = forms.showByName(window);
    if (!form) {
      std::fprintf(stderr, "window %s did not open\n", qPrintable(window));
      ok = false;
      return;
    }
    if (prepare) prepare(form);
    QApplication::processEvents();
    // Save is on the left of &&, so it still runs after an earlier failure.
    ok = Save(form, out, file) && ok;
  };

  // A throwaway set of forms, in its own scope, only lists the registered names; it is gone before
  // rendering starts.
  QStringList windows;
  {
    Forms all;
    tovik::app::RegisterWindows(all);
    windows = all.registered();
  }
  for (const QString& window : windows) render(window, window, {});
  for (const Shot& shot : kExtraShots) render(shot.window, shot.file, shot.prepare);
  // Exit status 1 if any window failed to open or any picture failed to save.
  return ok ? 0 : 1;
}
