// SPDX-License-Identifier: GPL-3.0-or-later
// The folder pickers on the real system while one mount hangs, as a dead network share does.
// Whatever waits on it waits on a thread of its own, never the window's.
// The stand-in is a FUSE mount that nobody serves: every question asked of it waits forever.
// It lives in a mount namespace of the test's own, so nothing else on the machine sees it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "launcher/sp.h"
#include "setup/folderlist.h"
#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/support/window_test.h"
#include "ui/drives.h"
#include "ui/game.h"
#include "ui/services.h"

namespace {

using namespace tovik;

// A mount under /mnt whose file system never answers, until it is dropped.
class HungMount {
 public:
  HungMount() : folder_("/mnt/tovik-hung-" + std::to_string(::getpid())) {
    if (::unshare(CLONE_NEWNS) != 0) {
      reason_ = "no mount namespace of its own (needs root)";
      return;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      reason_ = "mounts cannot be made private";
      return;
    }
    fd_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
      reason_ = "no /dev/fuse";
      return;
    }
    ::mkdir("/mnt", 0755);
    if (::mkdir(folder_.c_str(), 0755) != 0) {
      reason_ = "cannot make " + folder_;
      return;
    }
    made_ = true;
    const std::string options =
        "fd=" + std::to_string(fd_) + ",rootmode=40000,user_id=0,group_id=0";
    if (::mount("tovik-hung", folder_.c_str(), "fuse.tovik-hung", MS_NOSUID | MS_NODEV,
                options.c_str()) != 0) {
      reason_ = "FUSE cannot be mounted here";
      return;
    }
    mounted_ = true;
  }

  ~HungMount() {
    release();
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (made_) ::rmdir(folder_.c_str());
  }

  // Ends the connection: whatever waits on the mount fails at once from now on.
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  bool ok() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string reason_;
  std::mutex mutex_;
  int fd_ = -1;
  bool made_ = false;
  bool mounted_ = false;
};

// Releases the mount if the test has not finished in time, so that a picker that does wait on
// it fails the test instead of hanging it.
class Watchdog {
 public:
  Watchdog(HungMount& mount, std::chrono::seconds limit)
      : thread_([this, &mount, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return stopped_; })) {
            fired_ = true;
            mount.release();
          }
        }) {}
  ~Watchdog() { stop(); }

  // True when the mount had to be released: something waited on it.
  bool stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool stopped_ = false;
  bool fired_ = false;
  std::thread thread_;
};

class HungMountTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ui::Services real;
    real.drives = &ui::SystemDrives();
    drives_ = std::make_unique<ui::ScopedServices>(real);
  }
  void TearDown() override {
    drives_.reset();
    WindowTest::TearDown();
  }

 private:
  std::unique_ptr<ui::ScopedServices> drives_;
};

TEST_F(HungMountTest, PickerListsAndBrowsesWithoutTouchingIt) {
  HungMount hung;
  if (!hung.ok()) GTEST_SKIP() << hung.reason();
  {
    // Proof that the stand-in hangs: a child process that looks at it is still waiting a
    // second later.
    const pid_t child = ::fork();
    if (child == 0) {
      struct stat info {};
      ::stat(hung.folder().c_str(), &info);
      ::_exit(0);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the stand-in answered: it does not hang";
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  const QString hungRoot = QString::fromStdString(hung.folder()) + QLatin1Char('/');

  Watchdog dog(hung, std::chrono::seconds(20));
  const QList<ui::Drive> list = ui::SystemDrives().drives();
  QStringList roots;
  for (const ui::Drive& d : list) roots << d.root;
  EXPECT_EQ(roots.value(0), "/");
  EXPECT_TRUE(roots.contains(hungRoot)) << roots.join(' ').toStdString();

  auto* window = show<setup::config>();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window->cmdMaps, Qt::LeftButton);
  auto* picker = forms->find<setup::DirMaps>();
  ASSERT_NE(picker, nullptr);
  EXPECT_GE(picker->drve->findData(hungRoot), 0) << "the drive list offers the hung mount";
  // The folder list opens /mnt: the hung mount is one of its folders, with an arrow.
  QTreeWidgetItem* mnt = picker->rep->itemOf(QStringLiteral("/mnt"));
  ASSERT_NE(mnt, nullptr) << picker->rep->root().toStdString();
  mnt->setExpanded(true);
  QTreeWidgetItem* share = picker->rep->itemOf(QString::fromStdString(hung.folder()));
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

  // Choosing the hung mount in the drive list: no answer comes, and after a moment it counts
  // as a drive that is not ready.
  const QString shown = picker->drve->drive();
  picker->drve->setCurrentIndex(picker->drve->findData(hungRoot));
  EXPECT_TRUE(picker->checkingDrive());
  ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->checkingDrive(); }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            hungRoot + " no está accesible.\r\n\r\nEl dispositivo no está listo.");
  EXPECT_EQ(picker->drve->drive(), shown) << "back to the drive the folder list shows";
  QTest::mouseClick(picker->Command2, Qt::LeftButton);
  EXPECT_FALSE(dog.stop()) << "the picker waited on the hung mount";
}

// A player's folder holds a link to the dead share (~/nas -> the share), beside a link to a
// folder that answers and one to a file. The folder is listed at once; the live link becomes
// an ordinary folder, the link to a file goes, and the link to the share shows as not
// available after a moment. Opening or choosing it says so, in Spanish, and hands nothing over.
TEST_F(HungMountTest, LinkToTheHungMountIsListedAsNotAvailable) {
  HungMount hung;
  if (!hung.ok()) GTEST_SKIP() << hung.reason();
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("tovik-hung-home-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home / "juegos");
  struct Removed {
    std::filesystem::path folder;
    ~Removed() { std::filesystem::remove_all(folder); }
  } removed{home};
  { std::ofstream(home / "notas.txt") << "x"; }
  std::filesystem::create_directory_symlink(hung.folder(), home / "nas");
  std::filesystem::create_directory_symlink(home / "juegos", home / "enlace");
  std::filesystem::create_symlink(home / "notas.txt", home / "notas");
  const QString folder = QString::fromStdString(home.string());

  Watchdog dog(hung, std::chrono::seconds(20));
  auto* window = show<setup::config>();
  ASSERT_NE(window, nullptr);
  const QString before = window->txtMaps->text();
  QTest::mouseClick(window->cmdMaps, Qt::LeftButton);
  auto* picker = forms->find<setup::DirMaps>();
  ASSERT_NE(picker, nullptr);
  picker->rep->setPath(QStringLiteral("/"));
  QTreeWidgetItem* list = picker->rep->itemOf(folder);
  ASSERT_NE(list, nullptr);
  list->setExpanded(true);
  QTreeWidgetItem* nas = picker->rep->itemOf(folder + "/nas");
  ASSERT_NE(nas, nullptr) << "the link is listed without waiting for it";
  EXPECT_FALSE(setup::FolderList::isAvailable(nas)) << "not yet known to answer";

  // The live link and the link to a file are told apart by the look on the other thread.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    QTreeWidgetItem* live = picker->rep->itemOf(folder + "/enlace");
    return live && setup::FolderList::isAvailable(live) && !picker->rep->itemOf(folder + "/notas");
  }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !nas->toolTip(0).isEmpty(); }))
      << "the link to the share shows as not available";
  EXPECT_EQ(nas->toolTip(0), "No disponible: la carpeta no responde");
  EXPECT_FALSE(setup::FolderList::isAvailable(nas));

  const QString expected = folder +
                           "/nas no está accesible.\r\n\r\nLa carpeta no responde: está "
                           "en un disco o en una carpeta de red que no contesta.";
  nas->setExpanded(true);
  EXPECT_FALSE(nas->isExpanded());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, expected);
  EXPECT_EQ(messages.shown[0].title, "Carpeta no disponible");

  picker->rep->setCurrentItem(nas);
  QTest::mouseClick(picker->Command1, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, expected);
  EXPECT_TRUE(forms->isLoaded<setup::DirMaps>()) << "the picker stays open";
  EXPECT_EQ(window->txtMaps->text(), before) << "nothing handed over";

  // The live link is chosen as any folder.
  picker->rep->setCurrentItem(picker->rep->itemOf(folder + "/enlace"));
  QTest::mouseClick(picker->Command1, Qt::LeftButton);
  EXPECT_EQ(window->txtMaps->text(), folder + "/enlace");
  EXPECT_FALSE(dog.stop()) << "the picker waited on the hung mount";
}

// The game lies on the dead share (its path set while the share still answered): a start
// returns at once and the window stays busy but usable; once the share gives up, the failure
// is shown naming the game.
TEST_F(HungMountTest, AStartOfAGameOnTheHungMountDoesNotHoldTheWindow) {
  HungMount hung;
  if (!hung.ok()) GTEST_SKIP() << hung.reason();
  ui::Services real;
  real.game = &ui::SystemGameStarter();
  const ui::ScopedServices starter(real);
  const std::string program = hung.folder() + "/hl.exe";

  Watchdog dog(hung, std::chrono::seconds(20));
  QWidget window;
  ui::StartGame(&window, program, program + " -console", WindowStyle::MaximizedFocus);
  EXPECT_TRUE(ui::IsStarting(&window));
  EXPECT_FALSE(dog.stop()) << "the start waited on the hung mount";
  EXPECT_TRUE(messages.shown.empty());

  hung.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui::IsStarting(&window); }, 20000));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Error al lanzar el juego");
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(program)))
      << messages.shown[0].text.toStdString();
}

// The dead share's mount point itself, not a link to it: opening it in a picker waits only a
// moment, then it shows as not available and says so; the main window whose maps folder lies
// on it opens with an empty list.
TEST_F(HungMountTest, TheHungMountPointItselfIsNotAvailable) {
  HungMount hung;
  if (!hung.ok()) GTEST_SKIP() << hung.reason();
  const QString share = QString::fromStdString(hung.folder());
  writeIni("[MISC]\r\nfirstuse=no\r\n[GAMEDIR]\r\nmaps=" + hung.folder() + "/valve/maps\r\n");

  Watchdog dog(hung, std::chrono::seconds(20));
  auto* main = show<launcher::sp>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->dirFichiers->count(), 0);

  auto* window = show<setup::config>();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window->cmdMaps, Qt::LeftButton);
  auto* picker = forms->find<setup::DirMaps>();
  ASSERT_NE(picker, nullptr);
  picker->rep->setPath(QStringLiteral("/"));
  QTreeWidgetItem* item = picker->rep->itemOf(share);
  ASSERT_NE(item, nullptr) << "listed from /mnt without looking into it";
  EXPECT_TRUE(setup::FolderList::isAvailable(item));
  messages.shown.clear();
  item->setExpanded(true);
  EXPECT_FALSE(item->isExpanded());
  EXPECT_FALSE(setup::FolderList::isAvailable(item));
  EXPECT_EQ(item->toolTip(0), "No disponible: la carpeta no responde");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Carpeta no disponible");
  EXPECT_EQ(messages.shown[0].text,
            share +
                " no está accesible.\r\n\r\nLa carpeta no responde: "
                "está en un disco o en una carpeta de red que no contesta.");
  EXPECT_FALSE(dog.stop()) << "a window waited on the hung mount";
}

}  // namespace
