// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup/picker_rules.h"

#include <cctype>

namespace tovik::setup {
namespace {

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

// DirMaps goes to the wizard only under the exact caption, else to the configuration window;
// DirMapsTFC goes to the configuration window's TFC box; configtfc, and any value outside the
// enum, falls through to the wizard's TFC box.
PickerTarget TargetOf(Picker picker, std::string_view caption) {
  switch (picker) {
    case Picker::DirMaps:
      return {caption == kWizardMapsCaption ? PathsWindow::Wizard : PathsWindow::Configuration,
              PathsBox::Maps};
    case Picker::DirMapsTFC:
      return {PathsWindow::Configuration, PathsBox::TfcMaps};
    case Picker::configtfc:
      break;
  }
  return {PathsWindow::Wizard, PathsBox::TfcMaps};
}

// "e:\" gives "E:". Without a drive letter, trailing separators are trimmed but the first
// character is always kept: "/media/usb/" gives "/media/usb", and "/" stays "/".
std::string DriveName(std::string_view root) {
  if (HasDriveLetter(root)) {
    std::string name(root.substr(0, 2));
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
  }
  while (root.size() > 1 && IsSeparator(root.back())) root.remove_suffix(1);
  return std::string(root);
}

Message NotReadyMessage(Picker picker, std::string_view root) {
  const std::string drive = DriveName(root);
  // The drive's root as the first line names it: "E:\", "/media/usb/", "/".
  std::string shown = drive;
  // "E:" gets a backslash and "/media/usb" a slash; "/" already ends in a separator and is left as
  // it is, and an empty root shows as "/".
  if (HasDriveLetter(drive))
    shown += '\\';
  else if (shown.empty() || !IsSeparator(shown.back()))
    shown += '/';
  // Only configtfc's message has the French second line and the "Lecteur" title; the first line is
  // Spanish for every picker.
  const bool french = picker == Picker::configtfc;
  Message message;
  message.text = shown + " no está accesible.\r\n\r\n" +
                 (french ? "Le périphérique n'est pas prêt." : "El dispositivo no está listo.");
  message.title = (french ? "Lecteur " : "Lectura ") + drive;
  message.style = vbCritical | vbSystemModal;
  return message;
}

Message UnavailableFolderMessage(std::string_view folder) {
  Message message;
  message.text = std::string(folder) +
                 " no está accesible.\r\n\r\nLa carpeta no responde: está en un disco o en una "
                 "carpeta de red que no contesta.";
  message.title = "Carpeta no disponible";
  message.style = vbCritical | vbSystemModal;
  return message;
}

}  // namespace tovik::setup
