#include "platform/custom_widgets.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/qimage_source.h"
#include "toolkit/canvas.h"

namespace zq {

void LevelMeterWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(30, 30, 30));
  const bool vertical = height() >= width();
  QLinearGradient gradient(vertical ? rect().bottomLeft() : rect().topLeft(),
                           vertical ? rect().topLeft() : rect().topRight());
  gradient.setColorAt(0.0, QColor(40, 200, 60));
  gradient.setColorAt(0.7, QColor(230, 220, 40));
  gradient.setColorAt(1.0, QColor(230, 50, 40));
  const double share = std::clamp(static_cast<double>(value_) / max_, 0.0, 1.0);
  QRect lit = rect().adjusted(1, 1, -1, -1);
  if (vertical) lit.setTop(lit.bottom() - static_cast<int>(lit.height() * share));
  else lit.setRight(lit.left() + static_cast<int>(lit.width() * share));
  if (share > 0) p.fillRect(lit, gradient);
  p.setPen(QColor(90, 90, 90));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (auto* source = dynamic_cast<QImageSource*>(canvas_)) {
    p.drawImage(0, 0, source->image());
  } else {
    p.fillRect(rect(), QColor(21, 21, 21));
  }
}

}  // namespace zq
