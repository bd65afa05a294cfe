// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace. Calling it also keeps the linker from
// dropping the pictures out of the static library.
static void InitAboutResources() {
  Q_INIT_RESOURCE(about);
}

namespace tovik::about {

void InitResources() {
  static const bool done = [] {
    InitAboutResources();
    return true;
  }();
  (void)done;
}

}  // namespace tovik::about
