// SPDX-License-Identifier: GPL-3.0-or-later
// The player's mouse and keyboard, for window tests.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

namespace tovik::test {

// Replaces what a box holds the way the player does: the box takes the focus, everything in it
// is selected and typed over. A character outside ASCII (ñ, é) comes as the key of a Spanish
// keyboard would: only its text matters.
void Type(QLineEdit* box, const QString& text);

// Clicks with the mouse: a push button in its middle, a check box or option button on its box
// (they answer no click beyond their caption).
void Click(QAbstractButton* button);

}  // namespace tovik::test
