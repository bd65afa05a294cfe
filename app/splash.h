// SPDX-License-Identifier: GPL-3.0-or-later
// splash: the borderless start-up picture. After three seconds it opens the first-use wizard
// (when MISC/firstuse is exactly "yes") or the main window, and goes away.
#pragma once

#include <QImage>
#include <QResource>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::app {

class splash : public ui::Form {
  Q_OBJECT

 public:
  static constexpr ui::WindowId kId = ui::windows::kSplash;
  splash();

  // The splash artwork (611 x 360, 24-bit), painted at the window's top left corner.
  class Picture : public QWidget {
   public:
    explicit Picture(QWidget* parent);
    ~Picture() override;
    const QImage& image() const { return image_; }

   protected:
    void paintEvent(QPaintEvent* event) override;

   private:
    QResource pixels_;
    QImage image_;
  };

  Picture* picture;
  QTimer* timer;

  // Start-up after the splash: reads MISC/firstuse and opens the next window.
  void timer_Timer();

  // The start-up work that the splash itself does not need, only the windows after it (the
  // window icon): it runs once the splash has been painted on screen, and in any
  // case before the next window opens. Nothing runs when none is set.
  static void setWorkAfterShown(std::function<void()> work);

  void setVisible(bool visible) override;

 protected:
  void load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void runWorkAfterShown();

  bool workAfterShownDone_ = false;
  bool workAfterShownQueued_ = false;
};

}  // namespace tovik::app
