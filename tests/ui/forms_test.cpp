// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/window_test.h"
#include "ui/forms.h"

namespace {

using tovik::test::WindowTest;
using tovik::ui::Form;

// A window that counts its load and unload steps and has one piece of state.
class Probe : public Form {
  Q_OBJECT

 public:
  // The counters live in the fixture and are reached through pointers, so the counts survive each
  // probe being deleted on unload and add up across fresh instances.
  Probe(const QString& name, bool closeBox, int* loads, int* unloads)
      : Form(name), loads_(loads), unloads_(unloads) {
    setCloseBox(closeBox);
    setFixedClientSize(100, 50);
  }
  // Set by a test to tell a kept instance from a freshly loaded one.
  QString state;
  std::function<void(Probe*)> onLoad;
  std::function<void()> onUnload;

 protected:
  // Runs when the registry loads the window; onLoad lets a test act from inside the load step.
  void load() override {
    ++*loads_;
    if (onLoad) onLoad(this);
  }
  // Runs as the window is unloaded; onUnload lets a test look at the registry at that moment.
  void unloading() override {
    ++*unloads_;
    if (onUnload) onUnload();
  }

 private:
  int* loads_;
  int* unloads_;
};

class FormsTest : public WindowTest {
 protected:
  // Registers one and two with a close box and boxless without one; the registry calls these
  // factories each time it loads the window.
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* name : {"one", "two"})
      forms->add(name, [this, name] { return new Probe(name, true, &loads, &unloads); });
    forms->add("boxless", [this] { return new Probe("boxless", false, &loads, &unloads); });
  }
  // findByName stops the program for a name that is not registered, so this helper is called only
  // with registered names.
  Probe* probe(const char* name) { return qobject_cast<Probe*>(forms->findByName(name)); }
  int loads = 0;
  int unloads = 0;
};

// Showing a loaded window again returns the same instance without loading it again, and hiding
// keeps it loaded, so its state survives.
TEST_F(FormsTest, ShowLoadsOnceAndKeepsState) {
  Probe* one = showByName<Probe>("one");
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->isVisible());
  one->state = "kept";
  EXPECT_EQ(showByName<Probe>("one"), one);
  EXPECT_EQ(loads, 1);
  forms->hideByName("one");
  EXPECT_FALSE(one->isVisible());
  EXPECT_EQ(showByName<Probe>("one")->state, "kept");
  EXPECT_EQ(loads, 1);
}

TEST_F(FormsTest, UnloadDiscardsStateAndRunsUnloadSteps) {
  showByName<Probe>("one")->state = "lost";
  showByName<Probe>("two");
  forms->unloadByName("one");
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(forms->isLoadedByName("one"));
  settle();
  EXPECT_EQ(showByName<Probe>("one")->state, "");
  // Three loads: one, two, then one again as a fresh instance, which shows that unloading
  // discarded its state.
  EXPECT_EQ(loads, 3);
  // two is still loaded, so nothing ends.
  EXPECT_EQ(programEnds, 0);
}

// Moving from one to two never leaves the registry empty; only unloading two does, and the end is
// counted only once settle() runs the queued check.
TEST_F(FormsTest, ProgramEndsWhenNoWindowIsLeftAfterAHandler) {
  showByName<Probe>("one");
  // Moving on: the successor is shown first, the current one unloaded second.
  forms->showByName("two");
  forms->unloadByName("one");
  settle();
  EXPECT_EQ(programEnds, 0);
  forms->unloadByName("two");
  EXPECT_EQ(programEnds, 0) << "the end waits for the handler to finish";
  settle();
  EXPECT_EQ(programEnds, 1);
}

// The end check is queued, so by the time it runs, the show made in the same handler after the
// unload has left a window loaded.
TEST_F(FormsTest, UnloadingThenShowingInOneHandlerDoesNotEnd) {
  showByName<Probe>("one");
  forms->unloadByName("one");
  forms->showByName("two");
  settle();
  EXPECT_EQ(programEnds, 0);
}

// close() on a window without a close box returns false and leaves it loaded and visible, and
// Escape does not unload it either, while closing one unloads it.
TEST_F(FormsTest, CloseBoxUnloadsAndWithoutOneNothingCloses) {
  Probe* one = showByName<Probe>("one");
  Probe* boxless = showByName<Probe>("boxless");
  EXPECT_FALSE(boxless->close());
  EXPECT_TRUE(forms->isLoadedByName("boxless"));
  EXPECT_TRUE(boxless->isVisible());
  one->close();
  EXPECT_FALSE(forms->isLoadedByName("one"));
  EXPECT_EQ(unloads, 1);
  QTest::keyClick(boxless, Qt::Key_Escape);
  EXPECT_TRUE(forms->isLoadedByName("boxless"));
  settle();
  EXPECT_EQ(programEnds, 0);
}

// end() counts the end at once and unloads every window; the later settle() must not count a
// second end.
TEST_F(FormsTest, EndStopsAtOnce) {
  showByName<Probe>("one");
  showByName<Probe>("two");
  forms->end();
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(forms->loaded().isEmpty());
  settle();
  EXPECT_EQ(programEnds, 1);
}

// shy's own load shows one and then hides shy, and the registry must not show shy afterwards; a
// second showByName shows it without reloading, so the two loads are shy and one.
TEST_F(FormsTest, HiddenByItsOwnLoadStaysHidden) {
  forms->add("shy", [this] {
    auto* p = new Probe("shy", true, &loads, &unloads);
    p->onLoad = [this](Probe* self) {
      forms->showByName("one");
      forms->hide(self);
    };
    return p;
  });
  Form* shy = forms->showByName("shy");
  EXPECT_TRUE(forms->isLoadedByName("shy"));
  EXPECT_FALSE(shy->isVisible());
  EXPECT_TRUE(probe("one")->isVisible());
  forms->showByName("shy");
  EXPECT_TRUE(shy->isVisible());
  EXPECT_EQ(loads, 2);
}

// A class that claims the name of a window registered without a class of its own.
class Impostor : public Form {
  Q_OBJECT

 public:
  // kId gives the name the class is registered under; here it claims "one", which the fixture
  // registered with a Probe factory.
  static constexpr tovik::ui::WindowId kId{"one"};
  Impostor() : Form(QString()) {}
};

// A window name that is not registered, or not registered for the class asking, is a mistake in
// the program: it stops at once, in release builds too, instead of handing back nothing.
TEST_F(FormsTest, NamesThatDoNotMatchTheRegistryStopTheProgram) {
  // The threadsafe style runs each death check in a freshly started copy of the test program
  // instead of a fork of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(forms->showByName("DirMap"), "no window is registered as \"DirMap\"");
  EXPECT_DEATH(forms->findByName("On"), "no window is registered as \"On\"");
  // An empty name is not registered either.
  EXPECT_DEATH(forms->unloadByName(""), "no window is registered");
  // Offering a factory under "two", a name already in use, must stop the program.
  EXPECT_DEATH(forms->add("two", [] { return new Impostor; }),
               "\"two\" is empty or registered twice");
  // find<Impostor>() looks up "one", which the registry holds as a Probe, so the class check
  // fails.
  EXPECT_DEATH(forms->find<Impostor>(), "\"one\" is of another class");
}

// A window with a class of its own.
class Three : public Form {
  Q_OBJECT

 public:
  static constexpr tovik::ui::WindowId kId{"three"};
  Three() : Form(QStringLiteral("Caption")) {}
};

TEST_F(FormsTest, TheRegistryGivesTheFormItsNameAndMovingOnShowsFirst) {
  forms->add<Three>();
  EXPECT_TRUE(forms->isRegistered("three"));
  Probe* one = showByName<Probe>("one");
  int shownWhileOneLoaded = 0;
  // Records 1 if three is already loaded when one unloads and -1 if not; 0 would mean the unload
  // step never ran.
  one->onUnload = [&] { shownWhileOneLoaded = forms->isLoaded<Three>() ? 1 : -1; };
  Three* three = forms->moveTo<Three>(one);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(forms->find<Three>(), three);
  EXPECT_EQ(three->formName(), "three");
  // The registry sets the object name from kId, while the caption given to Form stays the window
  // title.
  EXPECT_EQ(three->objectName(), "three");
  EXPECT_EQ(three->windowTitle(), "Caption") << "the caption is not the name";
  EXPECT_TRUE(three->isVisible());
  EXPECT_EQ(shownWhileOneLoaded, 1) << "the successor is shown before the window left goes";
  EXPECT_FALSE(forms->isLoadedByName("one"));
  settle();
  EXPECT_EQ(programEnds, 0);
}

}  // namespace

#include "forms_test.moc"
