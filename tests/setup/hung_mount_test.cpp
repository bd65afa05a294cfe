// The folder pickers on the real system while one mount hangs, as a dead network share does.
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
#include <mutex>
#include <string>
#include <thread>

#include "setup/paths_form.h"
#include "setup/pickers.h"
#include "tests/support/window_test.h"
#include "ui/drives.h"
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
  QTest::mouseClick(picker->Command2, Qt::LeftButton);
  EXPECT_FALSE(dog.stop()) << "the picker waited on the hung mount";
}

}  // namespace
