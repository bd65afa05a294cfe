// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash.h"

#include <QEvent>
#include <QPainter>
#include <QResource>

#include "core/common/memory.h"
#include "ui/forms.h"
#include "ui/settings_access.h"

// The resources live in a static library: register them before first use.
static void InitResources() {
  Q_INIT_RESOURCE(tovik);
}

namespace tovik::app {
namespace {

std::function<void()>& WorkAfterShown() {
  static std::function<void()> work;
  return work;
}

}  // namespace

splash::splash() : ui::Form(QString()) {
  // No close box (nothing closes the splash but its timer), then the splash's own flags.
  setCloseBox(false);
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  InitResources();
  picture = new Picture(client());
  picture->setObjectName(QStringLiteral("picture"));
  picture->setGeometry(0, 0, 611, 360);
  setFixedClientSize(611, 359);
  // The window goes on screen bare and its picture is shown right after it (see setVisible),
  // before anything is painted: a control shown inside a window that is not yet on screen
  // wakes the accessibility bridge, whose connection to the session bus would hold the
  // window back. While hidden, the client area keeps its room, so that the window goes on
  // screen at its full size.
  QSizePolicy keepRoom = client()->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  client()->setSizePolicy(keepRoom);
  client()->hide();
  picture->installEventFilter(this);
  timer = new QTimer(this);
  timer->setSingleShot(true);
  // The full three seconds: a coarse timer may fire up to 5% early.
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(3000);
  connect(timer, &QTimer::timeout, this, &splash::timer_Timer);
}

// The artwork is kept as raw 24-bit pixels inside the program: no image decoder, no image
// plug-in and no copy stand between start-up and the splash on screen. Once the splash is gone
// those pages of the program file are given back.
splash::Picture::Picture(QWidget* parent)
    : QWidget(parent), pixels_(QStringLiteral(":/splash.rgb")) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  constexpr int kWidth = 611;
  constexpr int kHeight = 360;
  if (pixels_.isValid() && pixels_.compressionAlgorithm() == QResource::NoCompression &&
      pixels_.size() == kWidth * kHeight * 3) {
    image_ = QImage(pixels_.data(), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888);
  }
}

splash::Picture::~Picture() {
  if (!image_.isNull())
    ReleaseResidentPages(pixels_.data(), static_cast<std::size_t>(pixels_.size()));
}

void splash::Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void splash::setWorkAfterShown(std::function<void()> work) {
  WorkAfterShown() = std::move(work);
}

void splash::setVisible(bool visible) {
  ui::Form::setVisible(visible);
  // Painting waits for the event loop, so the picture is there for the first paint.
  if (visible) client()->show();
}

bool splash::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture && event->type() == QEvent::Paint && !workAfterShownQueued_) {
    workAfterShownQueued_ = true;
    // Runs once this paint has been put on screen.
    QTimer::singleShot(0, this, &splash::runWorkAfterShown);
  }
  return ui::Form::eventFilter(watched, event);
}

void splash::runWorkAfterShown() {
  if (workAfterShownDone_) return;
  workAfterShownDone_ = true;
  if (const std::function<void()>& work = WorkAfterShown()) work();
}

void splash::load() {
  timer->start();
}

void splash::timer_Timer() {
  runWorkAfterShown();
  const QString firstUse = ui::ReadSetting(ini::kFirstuse);
  ui::Forms& forms = ui::Forms::current();
  if (firstUse == QLatin1String("yes"))
    forms.moveTo(ui::windows::kFirstuse1, this);
  else
    forms.moveTo(ui::windows::kSp, this);
}

}  // namespace tovik::app
