// Widgets Qt does not have in the shape the controls need: a level meter and
// a picture that shows a canvas.
#pragma once

#include <QWidget>

namespace toolkit {
class Canvas;
}

namespace platform {

// A level bar with a peak mark and, at the top of the scale, a clip mark.
class LevelMeterWidget : public QWidget {
 public:
  static constexpr int ClipMarkSize = 6;  // pixels at the top (or right) end

  explicit LevelMeterWidget(QWidget* parent) : QWidget(parent) {}
  // Repaints only when a drawn pixel changes: most level replies move no pixel.
  void setLevel(int value, int max, int peak, bool clipped);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { drawn_ = {}; }

 private:
  // What the paint puts on the screen, in pixels.
  struct Drawn {
    int lit = -1, peak = -1;
    bool peakHot = false, clipped = false;
    bool operator==(const Drawn&) const = default;
  };
  Drawn drawnNow() const;
  double share(int v) const;

  Drawn drawn_;
  int value_ = 0, max_ = 100, peak_ = -1;
  bool clipped_ = false;
};

class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(QWidget* parent) : QWidget(parent) {}
  void setCanvas(toolkit::Canvas* canvas) {
    canvas_ = canvas;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  toolkit::Canvas* canvas_ = nullptr;
};

}  // namespace platform
