// SPDX-License-Identifier: GPL-3.0-or-later
// LineLabel: the bordered, read-only caption that shows a command line. Long lines wrap between
// switches (a long path wraps anywhere) and scroll; the player can select and copy the text but
// not change it. Copying and assistive tools get the line exactly as set.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace tovik::advanced {

class LineLabel : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LineLabel(QWidget* parent = nullptr);

  // The caption exactly as it was set (blanks of every kind included).
  const QString& text() const { return caption_; }
  void setText(const QString& text);

  // Places in the caption and in the box. They are the same but for a carriage return and line
  // feed pair, which the box shows as one line break.
  int toLine(int boxPlace) const;
  int toBox(int linePlace) const;

 protected:
  // Copies what the player selected, exactly as the caption holds it.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  QString caption_;
};

}  // namespace tovik::advanced
