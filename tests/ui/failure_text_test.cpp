// SPDX-License-Identifier: GPL-3.0-or-later
// The Spanish reasons that message boxes give for the core's failures.
#include "ui/failure_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <system_error>

#include "core/common/windows_error.h"
#include "tests/support/row_name.h"

namespace {

using tovik::Error;
using tovik::Fault;

// One row: a test name, an Error built with the core's constructors, and the exact Spanish reason
// FailureReason must return for it.
struct ReasonCase {
  const char* name;
  Error error;
  const char* reason;
};

// Lets gtest print a failing row by its name instead of dumping the bytes of the struct.
void PrintTo(const ReasonCase& c, std::ostream* out) {
  *out << c.name;
}

// Every errno row uses the same path, so the rows differ only in their code.
Error Errno(int code) {
  return Error::FromErrno(code, "/juegos/hl.exe");
}

// Codes that share a reason, such as EACCES and EPERM, EBUSY and ETXTBSY, or EAGAIN and ENOMEM,
// each get their own row so every mapping is checked separately; the later rows cover failures
// named by a Fault instead of a system code, with or without a path.
const ReasonCase kReasons[] = {
    {"ENOENT", Errno(ENOENT), "no existe"},
    {"EACCES", Errno(EACCES), "no tienes permiso"},
    {"EPERM", Errno(EPERM), "no tienes permiso"},
    {"ENOEXEC", Errno(ENOEXEC), "no es un programa que se pueda ejecutar"},
    {"E2BIG", Errno(E2BIG), "la línea de órdenes es demasiado larga"},
    {"EROFS", Errno(EROFS), "el disco es de solo lectura"},
    {"EISDIR", Errno(EISDIR), "es una carpeta, no un archivo"},
    {"ENOTDIR", Errno(ENOTDIR), "una parte de la ruta no es una carpeta"},
    {"ENOSPC", Errno(ENOSPC), "no queda espacio en el disco"},
    {"ENAMETOOLONG", Errno(ENAMETOOLONG), "la ruta es demasiado larga"},
    {"ELOOP", Errno(ELOOP), "la ruta tiene demasiados enlaces"},
    {"EFBIG", Errno(EFBIG), "el archivo es demasiado grande"},
    {"EBUSY", Errno(EBUSY), "está en uso"},
    {"ETXTBSY", Errno(ETXTBSY), "está en uso"},
    {"EIO", Errno(EIO), "error de lectura o escritura en el disco"},
    {"EAGAIN", Errno(EAGAIN), "el sistema no tiene recursos libres"},
    {"ENOMEM", Errno(ENOMEM), "el sistema no tiene recursos libres"},
    // std::filesystem reports through the system category: the same words.
    {"system category ENOENT", Error::FromSystem(std::error_code(ENOENT, std::system_category())),
     "no existe"},
    {"system category EACCES", Error::FromSystem(std::error_code(EACCES, std::system_category())),
     "no tienes permiso"},
    {"not configured", Error::Of(Fault::NotConfigured),
     "la ruta del juego no está configurada (Editar › Configuración, Ctrl+C)"},
    {"no Wine", Error::Of(Fault::NoWine, "/juegos/hl.exe"),
     "es un programa de Windows y Wine no está instalado"},
    {"invalid name", Error::Of(Fault::InvalidName),
     "el nombre de la sección o de la clave no es válido"},
    {"control character", Error::Of(Fault::ControlChar),
     "el valor tiene un salto de línea o un carácter de control"},
    {"semicolon", Error::Of(Fault::Semicolon), "el valor tiene un punto y coma"},
    {"too large", Error::Of(Fault::TooLarge), "el archivo es demasiado grande"},
    {"not a file", Error::Of(Fault::NotAFile),
     "no es un archivo normal (es un dispositivo o una tubería)"},
    {"WINE names a missing program", Error::Of(Fault::WineVariableMissing),
     "es un programa de Windows y la variable WINE nombra un programa que no existe"},
    {"Wine ended without the starter's word", Error::Of(Fault::WineEnded),
     "Wine terminó sin llegar a arrancar el juego"},
    {"not Unicode", Error::Of(Fault::NotUnicode),
     "el archivo está guardado en Unicode (UTF-16) y el valor tiene caracteres que no son "
     "Unicode (por ejemplo, un nombre de carpeta en otra codificación)"},
};

class FailureReasonTable : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FailureReasonTable, WordsTheFailureInSpanish) {
  // Compared through toStdString so that a mismatch prints as readable text on both sides.
  EXPECT_EQ(tovik::ui::FailureReason(GetParam().error).toStdString(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Rows, FailureReasonTable, ::testing::ValuesIn(kReasons),
                         tovik::test::RowName());

// A code without words of its own is named by its number, in Spanish, never by the system's
// English text.
TEST(FailureReason, NamesACodeWithoutWordsByItsNumberInSpanish) {
  // ECONNREFUSED has no row in the table; built in the generic category, it must read as the
  // system answering with that number, whatever number the platform gives it.
  const std::error_code refused(ECONNREFUSED, std::generic_category());
  EXPECT_EQ(tovik::ui::FailureReason(Error::FromSystem(refused)).toStdString(),
            "el sistema respondió con el error " + std::to_string(ECONNREFUSED));
  // 1450 has no words of its own either, so the Spanish text carries the number and says it came
  // from Windows.
  EXPECT_EQ(tovik::ui::FailureReason(Error::FromSystem(tovik::WindowsError(1450))).toStdString(),
            "Windows respondió con el error 1450");
  // The Windows category's own message must not contain the English phrase "Windows error".
  EXPECT_EQ(tovik::WindowsError(1450).message().find("Windows error"), std::string::npos);
}

}  // namespace
