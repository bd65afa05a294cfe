// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game lives: the executable, the Half-Life map folder, whether Team Fortress
// Classic is installed and its map folder. The wizard's paths page `firstuseconfig` and the
// configuration window `config` share these boxes and their load steps; they differ in
// captions, in the pickers they open and in how they save.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/setup/find_game.h"
#include "core/setup/picker_rules.h"
#include "core/setup/wizard_settings.h"
#include "ui/controls.h"
#include "ui/dialog_form.h"
#include "ui/window_ids.h"

namespace tovik::setup {

// The executable's file-open dialog. It keeps the file name it holds from one opening to the
// next in the same window, and a cancel hands that name back.
struct ExecutableDialog {
  QString title;
  QString filter;
  std::optional<QString> fileName;  // none until it first opens
};

// Beside hl.exe the native Linux game may be installed: its launcher script hl.sh and its
// program hl_linux are listed too.
inline const QString kExecutableFilter =
    QStringLiteral("Ejecutable Half-Life (hl.exe hl.sh hl_linux)");

class PickerForm;

class PathsForm : public ui::DialogForm {
  Q_OBJECT

 public:
  QGroupBox* frmHLC;
  QLabel* Label1;
  QLineEdit* program;
  QPushButton* Command2;
  QLabel* lblMaps;
  QLineEdit* txtMaps;
  QPushButton* cmdMaps;
  ui::CheckBox* chkTFC;
  QGroupBox* frmTFC;
  QLabel* tfcCaption;
  QLineEdit* TFCmaps;
  QPushButton* cmdTFCMaps;
  ExecutableDialog commonHLEXE;

  // The box a picker fills.
  QLineEdit* box(PathsBox which) const;
  // What the boxes hold.
  PathsEntry entry() const;

 protected:
  struct Captions {
    QString frmHLC;
    QString Label1;
    QString lblMaps;
    QString chkTFC;
    QString dialogTitle;
  };
  // The boxes go at `left` (the wizard page has its picture on their left).
  PathsForm(const QString& caption, const Captions& captions, int left);

  void load() override;

  // Opens folder picker Picker for this window: it is known as the opener, and given
  // `caption` when there is one, before it shows, so that it opens beside this window and hands
  // its folder over to it.
  template <class Picker>
  void openPicker(const QString& caption = QString());

  // What GAMEDIR/program held when the window loaded.
  std::string loadedProgram_;
  // The folder of the game found for the boxes; empty when none was looked for or found.
  QString foundFolder_;

 private:
  void gameFound(const FoundGame& game, const PathsEntry& loaded);
  void chkTFC_Click();
  void Command2_Click();
};

// Wizard page 3.
class firstuseconfig : public PathsForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kFirstuseconfig;
  firstuseconfig();

  QLabel* Picture1;
  QPushButton* cmdPrev;
  QPushButton* cmdFinish;

 private:
  void cmdMaps_Click();
  void cmdTFCMaps_Click();
  void cmdPrev_Click();
  void cmdFinish_Click();
};

// The configuration window.
class config : public PathsForm {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kConfig;
  config();

  QPushButton* cmdOK;
  QPushButton* Command3;

 private:
  void cmdMaps_Click();
  void cmdTFCMaps_Click();
  void cmdOK_Click();
  void Command3_Click();
};

}  // namespace tovik::setup
