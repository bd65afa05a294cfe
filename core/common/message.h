// SPDX-License-Identifier: GPL-3.0-or-later
// A message the core words for the player, shown by the windows as a modal message box.
#pragma once

#include <string>

namespace tovik {

// Message box styles, added together: buttons, then icon, then modality.
enum MsgStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbCritical = 16,
  vbExclamation = 48,
  vbInformation = 64,
  vbSystemModal = 4096,
};

// One message box: its text, its title (an empty title shows the program's) and its style.
struct Message {
  std::string text;
  std::string title;
  int style = vbOKOnly;
  bool operator==(const Message&) const = default;
};

}  // namespace tovik
