#include "app/splash.h"

#include <QPixmap>

#include "ui/forms.h"
#include "ui/settings_access.h"

// The resources live in a static library: register them before first use.
static void InitResources() { Q_INIT_RESOURCE(tovik); }

namespace tovik::app {

splash::splash() : ui::Form(QStringLiteral("splash"), QString()) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setCloseBox(false);
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  InitResources();
  picture = new QLabel(client());
  picture->setGeometry(0, 0, 611, 360);
  picture->setPixmap(QPixmap(QStringLiteral(":/splash.png")));
  setFixedClientSize(611, 359);
  timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(3000);
  connect(timer, &QTimer::timeout, this, &splash::timer_Timer);
}

void splash::load() {
  timer->start();
}

void splash::timer_Timer() {
  const QString firstUse = ui::ReadSetting(QStringLiteral("MISC"), QStringLiteral("firstuse"));
  ui::Forms::current().show(firstUse == QLatin1String("yes") ? QStringLiteral("firstuse1")
                                                             : QStringLiteral("sp"));
  ui::Forms::current().unload(this);
}

}  // namespace tovik::app
