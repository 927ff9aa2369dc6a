// The history's keys and gestures on the real Qt window, offscreen, against
// the in-process simulator: Ctrl+Z pressed inside the edit that was just typed
// into undoes the parameter (not the edit's own text), Ctrl+Y and
// Ctrl+Shift+Z redo it, and a slider dragged with the mouse from press to
// release is one step. The simulator receives the old values.
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/document_keys.h"
#include "connected_window.h"

namespace {

// Group number for reading the simulator's parameters; the tests use slot 16 for MusGainEdit1 and
// slot 10 for MusHPFreBar.
constexpr int Music = params::GroupMusic;

class DocumentKeysTest : public test_support::ConnectedWindowTest {
 protected:
  void SetUp() override {
    // The base SetUp must run first, because it connects and shows the window the keys are
    // installed on.
    ConnectedWindowTest::SetUp();
    platform::InstallDocumentKeys(window, app.form);
    settle();
  }
  // Advances the virtual clock 2000 ms and then processes Qt events, so queued writes reach the
  // simulator before anything is read back.
  void settle() {
    app.clock.advance(2000);
    QApplication::processEvents();
  }
  // Reads what the simulator holds rather than the form, so each check proves the processor
  // received the value.
  int processorHas(int group, int slot) const { return app.processor.param(group, slot); }
};

TEST_F(DocumentKeysTest, CtrlZInTheEditUndoesTheTypedValueAndCtrlYRedoesIt) {
  const int before = processorHas(Music, 16);
  auto* edit = qobject_cast<QLineEdit*>(widget("MusGainEdit1"));
  ASSERT_TRUE(edit);
  QTest::mouseClick(handle(), Qt::LeftButton, {}, at(edit, edit->rect().center()));
  // Selecting all makes the typed "-5" replace the edit's text instead of being appended to it.
  edit->selectAll();
  QTest::keyClicks(edit, "-5");
  QTest::keyClick(edit, Qt::Key_Return);
  settle();
  const int typed = processorHas(Music, 16);
  ASSERT_NE(typed, before);
  const std::string typedText = edit->text().toStdString();

  // Focus in the edit is the point of the test: Ctrl+Z here must undo the parameter, not the line
  // edit's own typing.
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(processorHas(Music, 16), before) << "the processor received the old value";
  EXPECT_EQ(edit->text().toStdString(), app.form.get<toolkit::Edit>("MusGainEdit1").text());
  EXPECT_NE(edit->text().toStdString(), typedText);

  QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
  settle();
  EXPECT_EQ(processorHas(Music, 16), typed);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  // Undo then redo with no settle between, so the processor should end on the typed value.
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  settle();
  EXPECT_EQ(processorHas(Music, 16), typed) << "Ctrl+Shift+Z redoes too";
}

TEST_F(DocumentKeysTest, ASliderDraggedWithTheMouseIsOneStep) {
  const int before = processorHas(Music, 10);  // MusHPFreBar
  auto* slider = qobject_cast<QSlider*>(widget("MusHPFreBar"));
  ASSERT_TRUE(slider);
  // The style option mirrors the slider's state so the style reports where the handle is drawn;
  // pressing there starts a drag.
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  const QRect grip = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
  QTest::mousePress(handle(), Qt::LeftButton, {}, at(slider, grip.center()));
  // Eight 6-pixel moves, 30 ms apart on the virtual clock, end 48 pixels right; the whole drag
  // must still count as one undo step.
  for (int dx = 6; dx <= 48; dx += 6) {
    QTest::mouseMove(handle(), at(slider, grip.center() + QPoint(dx, 0)));
    app.clock.advance(30);
  }
  QTest::mouseRelease(handle(), Qt::LeftButton, {}, at(slider, grip.center() + QPoint(48, 0)));
  settle();
  ASSERT_NE(processorHas(Music, 10), before);
  EXPECT_EQ(app.controller.document.history().undoSteps(), 1u);

  QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(processorHas(Music, 10), before);
  EXPECT_EQ(slider->value(), before);
}

TEST_F(DocumentKeysTest, CtrlOAsksForAFileInTheWindowsLanguage) {
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  ASSERT_FALSE(app.dialogs.shown.empty());
  EXPECT_EQ(app.dialogs.shown.back().caption, "打开预设文件");
  EXPECT_EQ(app.dialogs.shown.back().text, "open file");
}

}  // namespace
