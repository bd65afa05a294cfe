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
  Probe(const QString& name, bool closeBox, int* loads, int* unloads)
      : Form(name, name), loads_(loads), unloads_(unloads) {
    setCloseBox(closeBox);
    setFixedClientSize(100, 50);
  }
  QString state;
  std::function<void(Probe*)> onLoad;

 protected:
  void load() override {
    ++*loads_;
    if (onLoad) onLoad(this);
  }
  void unloading() override { ++*unloads_; }

 private:
  int* loads_;
  int* unloads_;
};

class FormsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* name : {"one", "two"})
      forms->add(name, [this, name] { return new Probe(name, true, &loads, &unloads); });
    forms->add("boxless", [this] { return new Probe("boxless", false, &loads, &unloads); });
  }
  Probe* probe(const char* name) { return forms->find<Probe>(name); }
  int loads = 0;
  int unloads = 0;
};

TEST_F(FormsTest, ShowLoadsOnceAndKeepsState) {
  Probe* one = show<Probe>("one");
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->isVisible());
  one->state = "kept";
  EXPECT_EQ(show<Probe>("one"), one);
  EXPECT_EQ(loads, 1);
  forms->hide("one");
  EXPECT_FALSE(one->isVisible());
  EXPECT_EQ(show<Probe>("one")->state, "kept");
  EXPECT_EQ(loads, 1);
}

TEST_F(FormsTest, UnloadDiscardsStateAndRunsUnloadSteps) {
  show<Probe>("one")->state = "lost";
  show<Probe>("two");
  forms->unload("one");
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(forms->isLoaded("one"));
  settle();
  EXPECT_EQ(show<Probe>("one")->state, "");
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(programEnds, 0);
}

TEST_F(FormsTest, ProgramEndsWhenNoWindowIsLeftAfterAHandler) {
  show<Probe>("one");
  // Moving on: the successor is shown first, the current one unloaded second.
  forms->show("two");
  forms->unload("one");
  settle();
  EXPECT_EQ(programEnds, 0);
  forms->unload("two");
  EXPECT_EQ(programEnds, 0) << "the end waits for the handler to finish";
  settle();
  EXPECT_EQ(programEnds, 1);
}

TEST_F(FormsTest, UnloadingThenShowingInOneHandlerDoesNotEnd) {
  show<Probe>("one");
  forms->unload("one");
  forms->show("two");
  settle();
  EXPECT_EQ(programEnds, 0);
}

TEST_F(FormsTest, CloseBoxUnloadsAndWithoutOneNothingCloses) {
  Probe* one = show<Probe>("one");
  Probe* boxless = show<Probe>("boxless");
  EXPECT_FALSE(boxless->close());
  EXPECT_TRUE(forms->isLoaded("boxless"));
  EXPECT_TRUE(boxless->isVisible());
  one->close();
  EXPECT_FALSE(forms->isLoaded("one"));
  EXPECT_EQ(unloads, 1);
  QTest::keyClick(boxless, Qt::Key_Escape);
  EXPECT_TRUE(forms->isLoaded("boxless"));
  settle();
  EXPECT_EQ(programEnds, 0);
}

TEST_F(FormsTest, EndStopsAtOnce) {
  show<Probe>("one");
  show<Probe>("two");
  forms->end();
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(forms->loaded().isEmpty());
  settle();
  EXPECT_EQ(programEnds, 1);
}

TEST_F(FormsTest, HiddenByItsOwnLoadStaysHidden) {
  forms->add("shy", [this] {
    auto* p = new Probe("shy", true, &loads, &unloads);
    p->onLoad = [this](Probe* self) {
      forms->show("one");
      forms->hide(self);
    };
    return p;
  });
  Form* shy = forms->show("shy");
  EXPECT_TRUE(forms->isLoaded("shy"));
  EXPECT_FALSE(shy->isVisible());
  EXPECT_TRUE(probe("one")->isVisible());
  forms->show("shy");
  EXPECT_TRUE(shy->isVisible());
  EXPECT_EQ(loads, 2);
}

}  // namespace

#include "forms_test.moc"
