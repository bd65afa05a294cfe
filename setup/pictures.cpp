// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/pictures.h"

#include <QPixmap>

// The pictures live in a static library: register them before first use.
static void InitSetupResources() {
  Q_INIT_RESOURCE(setup);
}

namespace tovik::setup {

QLabel* PlacePicture(QWidget* parent, const char* name, int x, int y, int width, int height,
                     const QString& picture) {
  InitSetupResources();
  const QPixmap pixmap(QStringLiteral(":/setup/%1.png").arg(picture));
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1StringView(name));
  label->setPixmap(pixmap);
  if (width <= 0 || height <= 0) {
    width = pixmap.width();
    height = pixmap.height();
  }
  label->setGeometry(x, y, width, height);
  return label;
}

}  // namespace tovik::setup
