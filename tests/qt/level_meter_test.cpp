// The level meter widget, offscreen: what a level change repaints, and that
// the screen always shows what a full paint would.
#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/level_meter_widget.h"

namespace {

// Counts the paint events a widget gets and the pixels they cover.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      painted += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

// Level replies come 25 times a second and mostly move no pixel: those must
// cost no repaint, while a level that moves the bar still repaints it.
TEST(LevelMeterWidget, RepaintsOnlyWhenADrawnPixelChanges) {
  QWidget root;
  platform::LevelMeterWidget meter(&root);
  meter.setGeometry(10, 10, 14, 100);  // vertical, fewer pixels than levels
  // Paints happen when the window's backing store is brought up to date; a
  // sentinel beside the meter is painted in the same pass, so once its paint
  // has come, any paint the meter asked for has come too: no fixed wait.
  QWidget sentinel(&root);
  sentinel.setGeometry(40, 10, 10, 10);
  PaintCounter sentinelPaints;
  sentinel.installEventFilter(&sentinelPaints);
  const auto paintsDone = [&] {
    const int before = sentinelPaints.paints;
    sentinel.update();
    return QTest::qWaitFor([&] { return sentinelPaints.paints > before; }, 5000);
  };
  root.resize(60, 140);
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  constexpr int max = 255;
  const int length = meter.height() - 2 - platform::LevelMeterWidget::ClipMarkSize - 1;
  const auto pixel = [&](int v) { return length * v / max; };
  const int low = 60;
  int same = low;  // the highest level still on low's pixel
  while (pixel(same + 1) == pixel(low)) ++same;
  ASSERT_GT(same, low);
  meter.setLevel(low, max, low, false);
  ASSERT_TRUE(paintsDone());
  PaintCounter counter;
  meter.installEventFilter(&counter);
  for (int v = low + 1; v <= same; ++v) {
    meter.setLevel(v, max, v, false);  // level and peak move, no pixel does
    ASSERT_TRUE(paintsDone());
  }
  EXPECT_EQ(counter.paints, 0);
  meter.setLevel(same + 1, max, same + 1, false);
  ASSERT_TRUE(paintsDone());
  EXPECT_EQ(counter.paints, 1);
  meter.setLevel(same + 1, max, same + 1, true);  // the clip mark lights
  ASSERT_TRUE(paintsDone());
  EXPECT_EQ(counter.paints, 2);
  meter.removeEventFilter(&counter);
}

// A meter inside a titled group box, as the pages place them.
// The parameter: lying across (150 x 14) or standing upright (14 x 150).
class MeterInAGroup : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    group.setTitle("Volume");
    group.setGeometry(0, 0, 220, 220);
    meter.setGeometry(QRect(QPoint(20, 30), GetParam() ? QSize(150, 14) : QSize(14, 150)));
    root.resize(240, 240);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    QApplication::processEvents();
  }
  // The meter's pixels as the window's backing store holds them.
  QImage onScreen() {
    QPaintDevice* device = root.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    const QRect place(meter.mapTo(&root, QPoint(0, 0)), meter.size());
    return static_cast<QImage*>(device)->copy(place).convertToFormat(QImage::Format_RGB32);
  }
  QImage fullPaint() { return meter.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QWidget root;
  QGroupBox group{&root};
  platform::LevelMeterWidget meter{&group};
};

INSTANTIATE_TEST_SUITE_P(Shapes, MeterInAGroup, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Across" : "Upright"; });

TEST_P(MeterInAGroup, ALevelStepRepaintsTheMovedEndsNotTheMeterNorItsGroup) {
  meter.setLevel(20, 48, 20, false);
  QApplication::processEvents();
  PaintCounter meterPaints, groupPaints;
  meter.installEventFilter(&meterPaints);
  group.installEventFilter(&groupPaints);
  meter.setLevel(22, 48, 22, false);  // bar and peak mark move by 6 pixels of 141
  QApplication::processEvents();
  meter.removeEventFilter(&meterPaints);
  group.removeEventFilter(&groupPaints);
  EXPECT_EQ(meterPaints.paints, 1);
  EXPECT_EQ(groupPaints.paints, 0) << "the group's styled frame and title are not painted under a meter";
  const QRect painted = meterPaints.painted.boundingRect();
  EXPECT_LE(GetParam() ? painted.width() : painted.height(), 8) << "the old and new ends only";
}

TEST_P(MeterInAGroup, EveryChangeReachesTheScreenAsAFullPaintDrawsIt) {
  ASSERT_FALSE(onScreen().isNull()) << "the offscreen backing store paints into an image";
  // In turn, on a scale of 255 over 141 pixels (adjacent levels often share a pixel).
  struct Step {
    int value, peak;
    bool clipped, enabled, asks;  // asks: the change moves a drawn pixel
    const char* what;
  } steps[] = {
      {100, 100, false, true, true, "a level"},
      {101, 101, false, true, false, "the next level, on the same pixels"},
      {60, 101, false, true, true, "the bar falls under its held peak"},
      {60, 230, false, true, true, "a hot peak"},
      {255, 255, true, true, true, "the top, the clip mark lit"},
      {0, 255, true, true, true, "silence under the held peak and clip"},
      {0, -1, false, true, true, "everything out"},
      {180, 200, false, false, true, "greyed"},
      {180, 200, false, true, false, "usable again"},
      {3, 3, false, true, true, "one pixel"},
      {1, 1, false, true, true, "less than a pixel, the mark at the start"},
      {230, 40, false, true, true, "a peak under the bar"},
  };
  for (const Step& s : steps) {
    const int asked = meter.repaintsAsked();
    meter.setEnabled(s.enabled);
    meter.setLevel(s.value, 255, s.peak, s.clipped);
    EXPECT_EQ(meter.repaintsAsked() > asked, s.asks) << s.what;
    QApplication::processEvents();
    EXPECT_TRUE(onScreen() == fullPaint()) << s.what << ": the screen differs from a full paint";
  }
}

}  // namespace
