// SPDX-License-Identifier: GPL-3.0-or-later
// frmAdvanced: the advanced launcher. Five tabs: four build a partial command line each
// (video, audio, client, miscellaneous), the last joins them behind the game executable's path
// and starts the game with the result. Nothing typed here is kept: every opening starts again
// from the defaults set by load().
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "advanced/line_label.h"
#include "core/advanced/command_lines.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::advanced {

class frmAdvanced : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kFrmAdvanced;
  frmAdvanced();

  // Tabs, in this order.
  enum Tab { TabVideo, TabAudio, TabClient, TabMisc, TabStart };

  QTabWidget* SSTab1;

  // Tab "Video".
  QListWidget* lstResol;
  QLabel* Label1;
  ui::OptionButton* optSoftware;
  ui::OptionButton* optD3D;
  ui::OptionButton* optOpenGL;
  ui::OptionButton* optWinMode;
  ui::OptionButton* optFullScrn;
  QLabel* Label2;
  ui::CheckBox* chkPlShadows;
  ui::CheckBox* chkDecals;
  ui::CheckBox* chkMaxBrightness;
  ui::CheckBox* chkRSpeeds;
  ui::CheckBox* chkRefTex;
  ui::CheckBox* chkConsole;
  ui::CheckBox* chkDev;
  ui::CheckBox* chkNoIntro;
  ui::CheckBox* chkAdditional;
  QLineEdit* txtAdditional;
  QPushButton* cmdGenerate;
  LineLabel* lblCommandLine;

  // Tab "Audio".
  QLabel* Label3;
  ui::CheckBox* chkCDAudio;
  ui::CheckBox* chkHiQualitySound;
  ui::CheckBox* chkEAX;
  ui::CheckBox* chkA3D;
  ui::CheckBox* chkToggleSound;
  QSlider* GameAudio;
  QLabel* lblGameSound;
  QSlider* HEVSuit;
  QLabel* lblHEVSuit;
  ui::OptionButton* optPlayOnce;
  ui::OptionButton* optLoop;
  ui::OptionButton* optNoTrack;
  QListWidget* lstCDTrack;
  QPushButton* cmdSndGen;
  LineLabel* lblSndCommandLine;

  // Tab "Cliente".
  QListWidget* lstModel;
  QLabel* Label8;
  QLineEdit* txtName;
  QLabel* Label9;
  QLineEdit* txtMaxFRate;
  QLineEdit* txtIP;
  ui::CheckBox* chkAllowDownload;
  ui::CheckBox* chkUpload;
  ui::CheckBox* chkHIMod;
  ui::CheckBox* chkDelta;
  ui::CheckBox* chkSpecMode;
  ui::CheckBox* chkIPXOn;
  ui::CheckBox* chkTCPIPOn;
  ui::CheckBox* chkPreLoad;
  QPushButton* cmdClientGenerate;
  LineLabel* lblClientCommandLine;

  // Tab "Miscelánea".
  ui::CheckBox* chkDMOn;
  ui::CheckBox* chkCoop;
  ui::CheckBox* chkHBlood;
  ui::CheckBox* chkHGibs;
  ui::CheckBox* chkABlood;
  ui::CheckBox* chkAGibs;
  QLabel* Label5;
  QComboBox* Skill;
  QLabel* Label4;
  QSlider* FakeLagSlider;
  QLabel* lblFakeLag;
  QLabel* Label6;
  QSlider* FakePacketSlider;
  QLabel* lblFakePacketLoss;
  QPushButton* cmdMiscGenerate;
  LineLabel* lblMiscCommandLine;

  // Tab "Empezar ya!".
  LineLabel* lblFullCommandLine;
  QPushButton* cmdFullGen;
  QPushButton* Command1;

  QMenu* mnuFile;
  QAction* mnuFileitmTovik;

  // What each "&Generar" takes from the controls.
  VideoChoices videoChoices() const;
  AudioChoices audioChoices() const;
  ClientChoices clientChoices() const;
  MiscChoices miscChoices() const;

 protected:
  void load() override;
  // Enter anywhere in the window, except on another button, generates the video line.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildVideoTab(QWidget* page);
  void buildAudioTab(QWidget* page);
  void buildClientTab(QWidget* page);
  void buildMiscTab(QWidget* page);
  void buildStartTab(QWidget* page);
  void buildMenus();

  void chkAdditional_Click();
  void cmdGenerate_Click();
  void cmdSndGen_Click();
  void cmdClientGenerate_Click();
  void cmdMiscGenerate_Click();
  void cmdFullGen_Click();
  void Command1_Click();

  // The game's path as Load read it: the start of the full command line.
  QString program_;
};

}  // namespace tovik::advanced
