// splash: the borderless start-up picture. After three seconds it opens the first-use wizard
// (when MISC/firstuse is exactly "yes") or the main window, and goes away.
#pragma once

#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace tovik::app {

class splash : public ui::Form {
  Q_OBJECT

 public:
  splash();

  QLabel* picture;
  QTimer* timer;

  // Start-up after the splash: reads MISC/firstuse and opens the next window.
  void timer_Timer();

 protected:
  void load() override;
};

}  // namespace tovik::app
