// The wheel, a marker drag and Q stepping on the real Qt window, offscreen,
// against the in-process simulator on virtual time. Presses, moves and
// releases go through the window as the windowing system delivers them, so
// Qt's mouse grab applies: every move after a press reaches the pressed
// marker, wherever the pointer is. The tests check the writes the simulator
// receives.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connected_window.h"

namespace {

constexpr int Music = params::GroupMusic, Sub = params::GroupSub;

class EditGesturesTest : public test_support::ConnectedWindowTest {
 protected:
  void SetUp() override {
    ConnectedWindowTest::SetUp();
    takeWrites();
  }

  // One wheel notch over a widget: delivered to the widget under the pointer, as Qt does.
  void wheel(QWidget* w, int delta) {
    const QPoint pos = at(w, w->rect().center());
    QWidget* under = window.childAt(pos);
    ASSERT_EQ(under, w);
    QWheelEvent event(w->rect().center(), w->mapToGlobal(w->rect().center()), {}, {0, delta}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &event);
  }

  // The writes the simulator received since the last call, once the queue has
  // drained; the sender's resend of its last write is counted once.
  std::vector<std::string> takeWrites() {
    app.clock.advance(2000);
    QApplication::processEvents();
    std::vector<std::string> writes;
    for (const auto& w : app.simLines("write "))
      if (writes.empty() || writes.back() != w) writes.push_back(w);
    app.simLog.clear();
    return writes;
  }
  static std::string write(int group, int slot, int value) {
    return "write " + std::to_string(group) + ":" + std::to_string(slot) + " = " + std::to_string(value);
  }
};

TEST_F(EditGesturesTest, TheWheelStepsOnlyTheEditUnderThePointerAfterItWasClicked) {
  click(widget("MusGainEdit1"));
  click(widget("FormTabBtn6"));  // the Sub page
  takeWrites();                   // leaving the Music edit applied its text
  QWidget* subGain = widget("SubGainEdit1");
  wheel(subGain, -120);
  EXPECT_TRUE(takeWrites().empty()) << "neither Music band 1 nor the Sub band: the page switch ended wheel stepping";

  click(subGain);
  const int before = app.model.image(Sub, 20);
  wheel(subGain, -120);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{write(Sub, 20, before - 1)});
  EXPECT_EQ(qobject_cast<QLineEdit*>(subGain)->text().toStdString(), app.form.get<toolkit::Edit>("SubGainEdit1").text());
}

TEST_F(EditGesturesTest, AMarkerDragWritesTheBandOfThePageShown) {
  click(widget("FormTabBtn6"));  // the Sub page
  takeWrites();
  app.screen.controls.drawEq(app::AllBands, Music);  // a redraw of another group
  QWidget* ep1 = widget("EP1");
  press(ep1, Qt::LeftButton, {9, 9});
  for (int i = 1; i <= 6; ++i) moveTo(ep1, {9 + 8 * i, 9 + 3 * i});  // grabbed: in the marker's coordinates
  app.clock.advance(10);
  release(ep1, Qt::LeftButton, {9, 9});
  const auto writes = takeWrites();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], write(Sub, 19, app.model.image(Sub, 19)));
  EXPECT_EQ(writes[1], write(Sub, 20, app.model.image(Sub, 20)));
}

TEST_F(EditGesturesTest, QStepsOncePerThreePixelsOnceTheMouseHasLeftTheMarker) {
  app.form.get<toolkit::ComboBox>("MusModeBox1").userSelect(0);  // band 1 peaking
  app.screen.controls.ApplyValue(app.form.get<toolkit::Edit>("MusQEdit1"), app::StepNone, app::EditMode, 30);  // Q 2.20
  takeWrites();
  QWidget* ep1 = widget("EP1");
  const QPoint centre = ep1->rect().center();
  press(ep1, Qt::RightButton, centre);
  // Thirty moves of one pixel to the right: over the marker every move is a
  // step; beyond its edge one step per 3 pixels.
  int overMarker = 0;
  for (int i = 1; i <= 30; ++i) {
    moveTo(ep1, centre + QPoint(i, 0));
    if (centre.x() + i < ep1->width()) ++overMarker;
  }
  const int beyond = (centre.x() + 30 - (ep1->width() - 1)) / 3;
  release(ep1, Qt::RightButton, centre + QPoint(30, 0));
  const auto writes = takeWrites();
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back(), write(Music, 17, 30 + overMarker + beyond));
  EXPECT_EQ(app.model.image(Music, 17), 30 + overMarker + beyond);
  EXPECT_LT(overMarker + beyond, 30) << "not one step per move";
  EXPECT_TRUE(app.form.get<toolkit::Edit>("MusQEdit1").focused()) << "the release beyond the marker focuses the Q edit again";
}

}  // namespace
