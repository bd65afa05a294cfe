// SPDX-License-Identifier: GPL-3.0-or-later
// The ids of Tovik's windows. A window names another by its id, never by its class, so that a
// window folder needs no header of another; the registry (ui/forms.h) knows each id's class, and
// start-up (app/windows.cpp) registers a class for every id.
#pragma once

#include <cstring>

namespace tovik::ui {

// A window's id: its name in the registry, which is also the form's objectName.
struct WindowId {
  const char* name;

  friend bool operator==(WindowId a, WindowId b) { return std::strcmp(a.name, b.name) == 0; }
};

namespace windows {

inline constexpr WindowId kSplash{"splash"};
inline constexpr WindowId kSp{"sp"};
inline constexpr WindowId kFirstuse1{"firstuse1"};
inline constexpr WindowId kFirstuse2{"firstuse2"};
inline constexpr WindowId kFirstuseconfig{"firstuseconfig"};
inline constexpr WindowId kFirstusedone{"firstusedone"};
inline constexpr WindowId kConfig{"config"};
inline constexpr WindowId kDirMaps{"DirMaps"};
inline constexpr WindowId kDirMapsTFC{"DirMapsTFC"};
inline constexpr WindowId kConfigtfc{"configtfc"};
inline constexpr WindowId kDM{"DM"};
inline constexpr WindowId kConnect{"connect"};
inline constexpr WindowId kFrmAdvanced{"frmAdvanced"};
inline constexpr WindowId kFrmAbout{"frmAbout"};
inline constexpr WindowId kSecret{"secret"};

// Every window of Tovik.
inline constexpr WindowId kAll[] = {
    kSplash,       kSp,      kFirstuse1,   kFirstuse2,  kFirstuseconfig,
    kFirstusedone, kConfig,  kDirMaps,     kDirMapsTFC, kConfigtfc,
    kDM,           kConnect, kFrmAdvanced, kFrmAbout,   kSecret,
};

}  // namespace windows
}  // namespace tovik::ui
