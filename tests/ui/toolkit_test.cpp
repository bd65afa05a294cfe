// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "core/settings/settings.h"
#include "tests/support/window_test.h"
#include "ui/controls.h"
#include "ui/file_names.h"
#include "ui/filelist.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace {

using namespace tovik;
using test::WindowTest;

using ToolkitTest = WindowTest;

TEST_F(ToolkitTest, MessageBoxWithoutTitleShowsTheProgramTitle) {
  // The queued answer vbCancel is returned by the first box. The second has no queued answer left
  // and gives vbOK, and only the first, with no title of its own, falls back to "Tovik".
  messages.answers = {ui::vbCancel};
  EXPECT_EQ(ui::MsgBox("¿Seguro?", ui::vbOKCancel), ui::vbCancel);
  EXPECT_EQ(ui::MsgBox("Hecho", ui::vbInformation, "Título"), ui::vbOK);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Tovik");
  EXPECT_EQ(messages.shown[0].style, ui::vbOKCancel);
  EXPECT_EQ(messages.shown[1].title, "Título");
}

// Click follows every change of state. setValue(true) from unticked, then setValue(false), then
// the mouse click make 3; the repeated setValue(true) makes none.
TEST_F(ToolkitTest, CheckBoxClickRunsForUserAndCode) {
  ui::CheckBox box("x");
  QSignalSpy clicks(&box, &ui::CheckBox::Click);
  box.setValue(true);
  box.setValue(true);  // no change, no click
  box.setValue(false);
  box.resize(100, 20);
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(clicks.count(), 3);
  EXPECT_TRUE(box.value());
}

// Selecting b from code unticks a, since both share a parent and option buttons exclude each
// other. setValue(true) also raises Click even on a, which was already selected.
TEST_F(ToolkitTest, OptionButtonClickRunsWhenCodeSelectsIt) {
  QWidget frame;
  auto* a = new ui::OptionButton("a", &frame);
  auto* b = new ui::OptionButton("b", &frame);
  a->setChecked(true);
  QSignalSpy clicksA(a, &ui::OptionButton::Click);
  QSignalSpy clicksB(b, &ui::OptionButton::Click);
  a->setValue(true);  // already selected: its click steps still run
  b->setValue(true);
  EXPECT_EQ(clicksA.count(), 1);
  EXPECT_EQ(clicksB.count(), 1);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
}

// The writes of one click go to the file together: all of them or none, one message at most.
TEST_F(ToolkitTest, SettingsWritesOfAClickAreOneWrite) {
  // A folder at the settings file's path makes writing fail. Leaving the block without commit
  // still stores the two writes together, and the failure gives a single message naming the path
  // and the folder reason.
  std::filesystem::create_directories(ini());  // the settings file cannot be written
  {
    ui::SettingsWrites writes;
    writes.write({"MISC", "user"}, QString("Gordon"));
    writes.write({"MISC", "company"}, QString("Black Mesa"));
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].style, ui::vbCritical);
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(ini().string())));
  EXPECT_TRUE(messages.shown[0].text.contains("es una carpeta, no un archivo"));

  std::filesystem::remove(ini());
  {
    ui::SettingsWrites writes;
    writes.write({"MISC", "user"}, QString("Gordon"));
    writes.write({"GAMEDIR", "tfcdir"}, std::nullopt);
    EXPECT_TRUE(writes.commit());
  }
  EXPECT_EQ(messages.shown.size(), 1u);
  // Sections and keys match without regard to case: written as MISC/user, read as misc/USER. A key
  // never written reads "error".
  EXPECT_EQ(ui::ReadSetting({"misc", "USER"}), "Gordon");
  EXPECT_EQ(ui::ReadSetting({"MISC", "company"}), "error");

  // One write that cannot be stored keeps the others out of the file too.
  {
    ui::SettingsWrites writes;
    writes.write({"MISC", "user"}, QString("Barney"));
    // A value with a line break cannot be stored, so commit returns false and the message count
    // goes to 2. user keeps "Gordon" because Barney was never written.
    writes.write({"MISC", "company"}, QString("a\nb"));
    EXPECT_FALSE(writes.commit());
  }
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(ui::ReadSetting({"MISC", "user"}), "Gordon");
  EXPECT_EQ(ui::ReadSetting({"MISC", "company"}), "error");
}

// Each reason a settings write fails is worded in Spanish in the one error message.
TEST_F(ToolkitTest, SettingsWriteFailuresAreWordedInSpanish) {
  // Each row prepares the file so that the write fails, then names the key, the value and the
  // Spanish reason the message must contain.
  const struct {
    const char* name;
    std::function<void()> setup;
    ini::Key key;
    QString value;
    const char* reason;
  } rows[] = {
      {"read-only file",
       [this] {
         std::ofstream(ini()) << "[MISC]\r\n";
         // The file exists but only its owner may read it, and nobody may write it.
         std::filesystem::permissions(ini(), std::filesystem::perms::owner_read);
       },
       ini::kUser, "Gordon", "no tienes permiso"},
      {"FIFO", [this] { ASSERT_EQ(::mkfifo(ini().c_str(), 0644), 0); }, ini::kUser, "Gordon",
       "no es un archivo normal"},
      {"file past the size read",
       [this] {
         std::ofstream(ini()) << "[MISC]\r\n";
         // 1 << 30 makes the file 1073741824 bytes long, past the size the settings code reads.
         std::filesystem::resize_file(ini(), std::uintmax_t{1} << 30);
       },
       ini::kUser, "Gordon", "el archivo es demasiado grande"},
      {"key that reads as a section", [] {}, ini::Key{ini::kMisc, "[x]y"}, "1",
       "el nombre de la sección o de la clave no es válido"},
      {"value on two lines", [] {}, ini::kUser, "a\nb", "salto de línea"},
      {"Latin-1 folder into a UTF-16 file",
       [this] { std::ofstream(ini(), std::ios::binary) << std::string("\xFF\xFE[\0\n\0", 6); },
       ini::kMaps, ui::TextFromBytes("/juegos/caf\xE9/maps"), "Unicode (UTF-16)"},
  };
  // Each row starts with no file and runs its own setup. Clearing the messages lets exactly one
  // message per row be counted.
  for (const auto& row : rows) {
    std::filesystem::remove(ini());
    row.setup();
    messages.shown.clear();
    {
      ui::SettingsWrites writes;
      writes.write(row.key, row.value);
      EXPECT_FALSE(writes.commit()) << row.name;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << row.name;
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(row.reason)))
        << row.name << ": " << messages.shown[0].text.toStdString();
  }
  std::filesystem::remove(ini());
}

TEST_F(ToolkitTest, FileListShowsMatchingNamesAndTheSelection) {
  // Matching ignores case: Bounce.BSP matches *.bsp and notes.txt does not.
  const auto maps = makeFolder("maps", {"crossfire.bsp", "Bounce.BSP", "notes.txt"});
  ui::FileList list;
  list.setPattern("*.bsp");
  list.setPath(QString::fromStdString(maps.string()));
  EXPECT_EQ(list.items(), (QStringList{"Bounce.BSP", "crossfire.bsp"}));
  EXPECT_EQ(list.fileName(), "");
  list.setCurrentIndex(1);
  EXPECT_EQ(list.fileName(), "crossfire.bsp");
  // "error", the value of a setting that was never written, empties the list and clears the
  // selection.
  list.setPath("error");
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.fileName(), "");
}

#ifndef _WIN32
// Links in a map folder are looked at on another thread: the list shows the folder's own files
// at once and the links that lead to files when the look answers; a link to nothing never
// shows, and the selection stays where it was.
TEST_F(ToolkitTest, FileListAddsLinksToFilesWhenTheyAnswer) {
  // Three links are made: one to a real file, one to nothing, and one to a folder that is named
  // like a map.
  const auto maps = makeFolder("maps", {"crossfire.bsp", "notes.txt"});
  const auto elsewhere = makeFolder("elsewhere", {"bounce.bsp"});
  std::filesystem::create_symlink(elsewhere / "bounce.bsp", maps / "bounce.bsp");
  std::filesystem::create_symlink(maps / "nowhere.bsp", maps / "dangling.bsp");
  std::filesystem::create_directory_symlink(elsewhere, maps / "folder.bsp");
  ui::FileList list;
  list.setPattern("*.bsp");
  list.setPath(QString::fromStdString(maps.string()));
  EXPECT_EQ(list.items(), QStringList{"crossfire.bsp"}) << "the links are not looked at here";
  list.setCurrentIndex(0);
  // Only the link to a file is added. The selected crossfire.bsp moves from index 0 to 1 and stays
  // selected.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 2; }));
  EXPECT_EQ(list.items(), (QStringList{"bounce.bsp", "crossfire.bsp"}));
  EXPECT_EQ(list.fileName(), "crossfire.bsp");
}
#endif

}  // namespace
