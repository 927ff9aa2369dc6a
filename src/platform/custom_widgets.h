// Widgets Qt does not have in the shape the controls need: a level meter and
// a picture that shows a canvas.
#pragma once

#include <QWidget>

namespace zt {
class Canvas;
}

namespace zq {

class LevelMeterWidget : public QWidget {
 public:
  explicit LevelMeterWidget(QWidget* parent) : QWidget(parent) {}
  void setLevel(int value, int max) {
    value_ = value;
    max_ = max > 0 ? max : 1;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int value_ = 0, max_ = 100;
};

class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(QWidget* parent) : QWidget(parent) {}
  void setCanvas(zt::Canvas* canvas) {
    canvas_ = canvas;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  zt::Canvas* canvas_ = nullptr;
};

}  // namespace zq
