// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's pictures.
#pragma once

#include <QLabel>
#include <QString>

namespace tovik::setup {

// One of the wizard's pictures (":/setup/NAME.png") in a picture box named `name`, at a design
// position; a size of 0 sizes the picture box to its image.
QLabel* PlacePicture(QWidget* parent, const char* name, int x, int y, int width, int height,
                     const QString& picture);

}  // namespace tovik::setup
