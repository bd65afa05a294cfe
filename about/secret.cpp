// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/secret.h"

#include <QIcon>
#include <QPixmap>

#include "about/resources.h"
#include "core/about/credits.h"
#include "ui/controls.h"

namespace tovik::about {

using ui::Place;

secret::secret() : ui::Form(QStringLiteral("Los feos que hicieron este programa")) {
  InitResources();
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon(QStringLiteral(":/about/credits-icon.png")));

  // The picture is a little larger than the client area, which it covers entirely.
  pict = Place<QLabel>(client(), "pict", 0, 0, TwipsToPixels(kStageWidth),
                       TwipsToPixels(kStageHeight));
  pict->setPixmap(QPixmap(QStringLiteral(":/about/credits.png")));
  pict->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lbl = new QLabel(pict);
  lbl->setObjectName(QStringLiteral("lbl"));
  lbl->setAutoFillBackground(false);
  QPalette palette = lbl->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
  lbl->setPalette(palette);
  QFont font = lbl->font();
  font.setFamilies(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
  font.setPointSizeF(11.25);
  font.setBold(true);
  lbl->setFont(font);
  lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbl->setTextFormat(Qt::PlainText);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTickMilliseconds);
  connect(Timer1, &QTimer::timeout, this, &secret::Timer1_Timer);

  setFixedClientSize(336, 184);
}

void secret::load() {
  top_ = kStageHeight;
  // The lines are separated by CR LF; the label breaks lines at LF alone.
  QString text =
      QString::fromUtf8(kCreditsText.data(), static_cast<qsizetype>(kCreditsText.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lbl->setText(text);
  lbl->adjustSize();
  placeText();
  Timer1->start();
}

int secret::lblHeight() const {
  return PixelsToTwips(lbl->height());
}

void secret::Timer1_Timer() {
  top_ = NextTop(top_, lblHeight());
  placeText();
}

void secret::placeText() {
  // Lines centred on each other, the block centred on the visible part of the picture.
  lbl->move((client()->width() - lbl->width()) / 2, TwipsToPixels(top_));
}

}  // namespace tovik::about
