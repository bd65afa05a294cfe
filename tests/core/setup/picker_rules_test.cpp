// SPDX-License-Identifier: GPL-3.0-or-later
// Which box a picker fills, and its message for a drive that is not ready.
#include "core/setup/picker_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/row_name.h"

namespace {

using namespace tovik::setup;

// One row of the target table: the picker, the window caption passed with it, and the window and
// box that TargetOf must choose; the name labels the row in the test output.
struct TargetCase {
  const char* name;
  Picker picker;
  std::string caption;
  PickerTarget expected;
};

// Lets GoogleTest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const TargetCase& c, std::ostream* out) {
  *out << c.name;
}

class PickerTargets : public ::testing::TestWithParam<TargetCase> {};

// Checks TargetOf against each row; the rows together show that the caption matters only for
// Picker::DirMaps.
TEST_P(PickerTargets, CaptionDecidesOnlyForDirMaps) {
  EXPECT_EQ(TargetOf(GetParam().picker, GetParam().caption), GetParam().expected);
}

// For DirMaps only the exact wizard caption, letter case included, picks the wizard; the
// configuration caption, an unrelated caption and the same wizard caption in lower case all pick
// the configuration window. DirMapsTFC always goes to the configuration window and configtfc
// always to the wizard, whatever the caption, and both fill the TFC maps box.
INSTANTIATE_TEST_SUITE_P(Rows, PickerTargets,
                         ::testing::Values(TargetCase{"DirMaps from the wizard",
                                                      Picker::DirMaps,
                                                      "Configuración inicial - Directorio de mapas",
                                                      {PathsWindow::Wizard, PathsBox::Maps}},
                                           TargetCase{"DirMaps from config",
                                                      Picker::DirMaps,
                                                      "Selecciona el directorio de mapas",
                                                      {PathsWindow::Configuration, PathsBox::Maps}},
                                           TargetCase{"DirMaps own caption",
                                                      Picker::DirMaps,
                                                      "Half-Life",
                                                      {PathsWindow::Configuration, PathsBox::Maps}},
                                           TargetCase{"DirMaps caption in another case",
                                                      Picker::DirMaps,
                                                      "configuración inicial - directorio de mapas",
                                                      {PathsWindow::Configuration, PathsBox::Maps}},
                                           TargetCase{
                                               "DirMapsTFC",
                                               Picker::DirMapsTFC,
                                               "Configuración inicial - Directorio de mapas",
                                               {PathsWindow::Configuration, PathsBox::TfcMaps}},
                                           TargetCase{"configtfc",
                                                      Picker::configtfc,
                                                      "Selecciona el directorio de mapas",
                                                      {PathsWindow::Wizard, PathsBox::TfcMaps}}),
                         tovik::test::RowName());

// One row for NotReadyMessage: the picker, the drive root handed to it, and the text and title
// expected back.
struct MessageCase {
  const char* name;
  Picker picker;
  std::string root;
  std::string text;
  std::string title;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
  *out << c.name;
}

class NotReady : public ::testing::TestWithParam<MessageCase> {};

// The text keeps the root with its trailing separator, while the title drops it; the style is the
// same for every picker and root.
TEST_P(NotReady, NamesTheDriveInTextAndTitle) {
  const tovik::Message message = NotReadyMessage(GetParam().picker, GetParam().root);
  EXPECT_EQ(message.text, GetParam().text);
  EXPECT_EQ(message.title, GetParam().title);
  EXPECT_EQ(message.style, 16 + 4096) << "error icon, OK only, system-modal";
}

// A drive letter is upper-cased ("e:\\" gives "E:\\" and the title "Lectura E:"), a mount point
// keeps its case, and the root "/" stays whole in the title. configtfc uses the French second line
// and title word, while DirMaps and DirMapsTFC use the Spanish ones.
INSTANTIATE_TEST_SUITE_P(
    Rows, NotReady,
    ::testing::Values(
        MessageCase{"DirMaps lower-case letter", Picker::DirMaps, "e:\\",
                    "E:\\ no está accesible.\r\n\r\nEl dispositivo no está listo.", "Lectura E:"},
        MessageCase{"DirMapsTFC", Picker::DirMapsTFC, "A:\\",
                    "A:\\ no está accesible.\r\n\r\nEl dispositivo no está listo.", "Lectura A:"},
        MessageCase{"configtfc in French", Picker::configtfc, "e:\\",
                    "E:\\ no está accesible.\r\n\r\nLe périphérique n'est pas prêt.", "Lecteur E:"},
        MessageCase{"mount point keeps its case", Picker::DirMaps, "/media/Usb/",
                    "/media/Usb/ no está accesible.\r\n\r\nEl dispositivo no está listo.",
                    "Lectura /media/Usb"},
        MessageCase{"file system root", Picker::configtfc, "/",
                    "/ no está accesible.\r\n\r\nLe périphérique n'est pas prêt.", "Lecteur /"}),
    tovik::test::RowName());

}  // namespace
