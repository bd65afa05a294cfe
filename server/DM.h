// SPDX-License-Identifier: GPL-3.0-or-later
// DM: the listen-server configurator. Server options, the first map, and two ways to finish:
// "Salvar" writes tovik.cfg, "Salvar y lanzar" writes it and starts a deathmatch server.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/server/server_checks.h"
#include "ui/controls.h"
#include "ui/filelist.h"
#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::server {

class DM : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kDM;
  DM();

  // Controls, named as in the design.
  QGroupBox* opt;
  ui::CheckBox* sv_cheats;
  ui::CheckBox* dl;
  ui::CheckBox* mp_flashlight;
  ui::CheckBox* ul;
  ui::CheckBox* mp_autocrosshair;
  ui::CheckBox* mp_forcerespawn;
  ui::CheckBox* chase_active;
  QLabel* maxplayers;
  QLineEdit* maxplayersvalue;
  QLabel* Label1;
  QLineEdit* partyname;
  ui::CheckBox* mp_friendlyfire;
  ui::CheckBox* falldamage;
  ui::CheckBox* mp_footsteps;
  ui::CheckBox* mp_weaponstay;
  ui::CheckBox* cl_download_ingame;

  QGroupBox* Frame1;
  ui::FileList* maps;
  QLabel* Label2;
  QPushButton* cmdMapSel;
  QLineEdit* SelMap;

  QGroupBox* param;
  QLabel* sv_gravity;
  QLineEdit* sv_gravityvalue;
  QLabel* sv_maxspectators;
  QLineEdit* maxspectatorsvalue;
  QLabel* fraglimit;
  QLineEdit* fraglimitvalue;
  QLabel* timelimit;
  QLineEdit* timelimitvalue;
  QLabel* maxping;
  QLineEdit* maxpingvalue;
  ui::CheckBox* password;
  QLineEdit* passwordvalue;

  QPushButton* cmdHelp;
  QPushButton* save;
  QPushButton* Command1;

  QMenu* mnuFile;
  QAction* mnuFileitmTovik;

  // What the script would be written from.
  ServerOptions options() const;

 protected:
  void load() override;

 private:
  void buildControls();
  void buildMenus();

  void password_Click();
  void cmdMapSel_Click();
  void cmdHelp_Click();
  void save_Click();
  void Command1_Click();

  // The checks both saving buttons run, in order (core/server/server_checks.h); false after
  // showing the first refusal.
  bool validate(ServerButton button);
  // The box that holds a value of the script.
  QLineEdit* box(ServerBox which) const;
  // Writes tovik.cfg; false after showing why it could not be written.
  bool writeScript();
};

}  // namespace tovik::server
