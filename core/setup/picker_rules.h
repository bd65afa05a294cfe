// SPDX-License-Identifier: GPL-3.0-or-later
// The three folder pickers: which box their OK fills, and the message for a drive that is not
// ready.
#pragma once

#include <string>
#include <string_view>

#include "core/common/message.h"

namespace tovik::setup {

enum class Picker { DirMaps, DirMapsTFC, configtfc };

// DirMaps fills the wizard's paths page only under this exact caption.
inline constexpr std::string_view kWizardMapsCaption =
    "Configuración inicial - Directorio de mapas";

// The windows whose map folder boxes a picker fills: the wizard's paths page or the
// configuration window, and their two boxes: the map folder or the TFC map folder.
enum class PathsWindow { Wizard, Configuration };
enum class PathsBox { Maps, TfcMaps };

// The box a picker's OK fills.
struct PickerTarget {
  PathsWindow window;
  PathsBox box;
  bool operator==(const PickerTarget&) const = default;
};

// For DirMaps the picker's own caption decides the window.
PickerTarget TargetOf(Picker picker, std::string_view caption);

// How the not-ready message names a drive: a drive letter and colon in upper case ("E:"), or,
// on systems without drive letters, the mount point ("/media/usb", "/"). `root` is the root
// the folder list would have opened ("e:\", "/media/usb/").
std::string DriveName(std::string_view root);

// An error box with OK only, system-modal.
Message NotReadyMessage(Picker picker, std::string_view root);

// For a folder of the folder list that does not answer (a link to a share that has died),
// opened or chosen with OK.
Message UnavailableFolderMessage(std::string_view folder);

}  // namespace tovik::setup
