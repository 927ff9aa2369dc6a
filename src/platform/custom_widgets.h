// Widgets Qt does not have in the shape the controls need (the level meter
// has its own file).
#pragma once

#include <QWidget>

namespace toolkit {
class Canvas;
}

namespace platform {

// A picture that shows a canvas.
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
