// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/failure_text.h"

#include "core/common/windows_error.h"

namespace tovik::ui {
namespace {

// The code is mapped to its portable condition first, so a code from another category whose
// default condition is generic still finds its Spanish phrase here, e.g. a file that is not there
// reads "no existe".
QString SystemReason(const std::error_code& code) {
  const std::error_condition condition = code.default_error_condition();
  if (condition.category() == std::generic_category()) {
    // Only generic conditions are switched on; any other category, and any generic value not
    // listed, breaks out to the numbered wording below.
    switch (static_cast<std::errc>(condition.value())) {
      case std::errc::no_such_file_or_directory:
        return QStringLiteral("no existe");
      case std::errc::permission_denied:
      // Several conditions share one phrase where the user can do the same about them.
      case std::errc::operation_not_permitted:
        return QStringLiteral("no tienes permiso");
      case std::errc::read_only_file_system:
        return QStringLiteral("el disco es de solo lectura");
      case std::errc::is_a_directory:
        return QStringLiteral("es una carpeta, no un archivo");
      case std::errc::not_a_directory:
        return QStringLiteral("una parte de la ruta no es una carpeta");
      case std::errc::executable_format_error:
        return QStringLiteral("no es un programa que se pueda ejecutar");
      case std::errc::argument_list_too_long:
        return QStringLiteral("la línea de órdenes es demasiado larga");
      case std::errc::no_space_on_device:
        return QStringLiteral("no queda espacio en el disco");
      case std::errc::filename_too_long:
        return QStringLiteral("la ruta es demasiado larga");
      case std::errc::too_many_symbolic_link_levels:
        return QStringLiteral("la ruta tiene demasiados enlaces");
      case std::errc::file_too_large:
        return QStringLiteral("el archivo es demasiado grande");
      case std::errc::device_or_resource_busy:
      case std::errc::text_file_busy:
        return QStringLiteral("está en uso");
      case std::errc::io_error:
        return QStringLiteral("error de lectura o escritura en el disco");
      case std::errc::interrupted:
        // The phrase speaks of the game's start whatever call was interrupted.
        return QStringLiteral("el arranque se interrumpió antes de saber si el juego arrancó");
      case std::errc::resource_unavailable_try_again:
      // A lack of processes or of memory reads the same to the user.
      case std::errc::not_enough_memory:
        return QStringLiteral("el sistema no tiene recursos libres");
      default:
        break;
    }
  }
  // A code without words of its own: the kind of code and its number, never the system's
  // English text.
  if (code.category() == WindowsCategory())
    return QStringLiteral("Windows respondió con el error %1").arg(code.value());
  // The number shown is code.value(), not the condition's, so it is the value the failing call
  // gave in its own category; a value N reads "el sistema respondió con el error N".
  return QStringLiteral("el sistema respondió con el error %1").arg(code.value());
}

}  // namespace

// Each Fault has a fixed phrase; only Fault::System looks further, at error.system.
QString FailureReason(const Error& error) {
  switch (error.fault) {
    case Fault::System:
      return SystemReason(error.system);
    case Fault::NotConfigured:
      // The phrase names the menu path and shortcut that reach the setting.
      return QStringLiteral(
          "la ruta del juego no está configurada (Editar › Configuración, Ctrl+C)");
    case Fault::NoWine:
      return QStringLiteral("es un programa de Windows y Wine no está instalado");
    case Fault::WineVariableMissing:
      return QStringLiteral(
          "es un programa de Windows y la variable WINE nombra un programa que no existe");
    case Fault::WineEnded:
      return QStringLiteral("Wine terminó sin llegar a arrancar el juego");
    case Fault::InvalidName:
      return QStringLiteral("el nombre de la sección o de la clave no es válido");
    case Fault::ControlChar:
      return QStringLiteral("el valor tiene un salto de línea o un carácter de control");
    case Fault::Semicolon:
      return QStringLiteral("el valor tiene un punto y coma");
    case Fault::TooLarge:
      return QStringLiteral("el archivo es demasiado grande");
    case Fault::NotAFile:
      // A path that exists but is a device or pipe gets its own phrase, apart from a missing file.
      return QStringLiteral("no es un archivo normal (es un dispositivo o una tubería)");
    case Fault::CodePage:
      return QStringLiteral("el valor tiene un carácter que el juego no puede leer");
    case Fault::NotUnicode:
      // The phrase gives an example of such a value so the user can find its source.
      return QStringLiteral(
          "el archivo está guardado en Unicode (UTF-16) y el valor tiene caracteres que no son "
          "Unicode (por ejemplo, un nombre de carpeta en otra codificación)");
  }
  // Reached when error.fault holds none of the cases above; the reason is then empty.
  return QString();
}

}  // namespace tovik::ui
