// SPDX-License-Identifier: GPL-3.0-or-later
// sp: the main launcher window. Game type, the map list of the game's map folder, quick
// switches, and the launch of hl.exe.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/launcher/launch_command.h"
#include "ui/controls.h"
#include "ui/filelist.h"
#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::launcher {

class sp : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kSp;
  sp();

  // Controls, named as in the design.
  QGroupBox* frm1;
  ui::CheckBox* cheats;
  ui::CheckBox* console;
  ui::CheckBox* dev;
  ui::CheckBox* numeric;
  ui::CheckBox* chkAdd;
  QLineEdit* parameters;
  QLabel* Selmap;
  QLineEdit* txtSelMap;
  QGroupBox* frm3;
  ui::FileList* dirFichiers;
  QPushButton* confirmMap;
  QGroupBox* frm2;
  ui::OptionButton* optDM;
  ui::OptionButton* optTFC;
  ui::OptionButton* optSP;
  QComboBox* cmbDifficult;
  ui::CheckBox* chkClose;
  QGroupBox* frmCommand;
  QLineEdit* txtCommand;
  QPushButton* reset;
  QPushButton* launch;

  QMenu* mnuFichier;
  QAction* mnuConfigitmDMM;
  QAction* mnuFileitmMorvane;
  QAction* mnuFileMapcleItm;
  QAction* mnuFileitmConnect;
  QAction* mnuFichieritmQuitter;
  QMenu* mnuEdit;
  QAction* mnuEdititmConfig;
  QAction* mnuEdititmReset;
  QMenu* mnuHelp;
  QAction* mnuHelpitmAbout;

  // What the launch would take from the controls.
  LaunchChoices choices() const;

 protected:
  void load() override;

 private:
  void buildControls();
  void buildMenus();

  void optDM_Click();
  void optTFC_Click();
  void optSP_Click();
  void confirmMap_Click();
  void switch_Click();
  void chkAdd_Click();
  void launch_Click();
  void resetToDefaults();
};

}  // namespace tovik::launcher
