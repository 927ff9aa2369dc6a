#include "platform/custom_widgets.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "platform/qimage_source.h"
#include "toolkit/canvas.h"

namespace platform {

double LevelMeterWidget::share(int v) const { return std::clamp(static_cast<double>(v) / max_, 0.0, 1.0); }

LevelMeterWidget::Drawn LevelMeterWidget::drawnNow() const {
  const bool vertical = height() >= width();
  const int length = (vertical ? height() : width()) - 2 - ClipMarkSize - 1;
  Drawn d;
  d.lit = value_ > 0 ? static_cast<int>(length * share(value_)) : 0;
  if (peak_ > 0) {
    d.peak = static_cast<int>(length * share(peak_));
    d.peakHot = share(peak_) >= 0.7;
  }
  d.clipped = clipped_;
  return d;
}

void LevelMeterWidget::setLevel(int value, int max, int peak, bool clipped) {
  value_ = value;
  max_ = max > 0 ? max : 1;
  peak_ = peak;
  clipped_ = clipped;
  const Drawn now = drawnNow();
  if (now == drawn_) return;
  drawn_ = now;
  update();
}

void LevelMeterWidget::paintEvent(QPaintEvent*) {
  drawn_ = drawnNow();
  QPainter p(this);
  const bool enabled = isEnabled();
  p.fillRect(rect(), enabled ? QColor(30, 30, 30) : QColor(200, 200, 200));
  const bool vertical = height() >= width();
  // The scale without the clip mark's end.
  QRect scale = rect().adjusted(1, 1, -1, -1);
  QRect clip = scale;
  if (vertical) {
    clip.setBottom(scale.top() + ClipMarkSize - 1);
    scale.setTop(clip.bottom() + 2);
  } else {
    clip.setLeft(scale.right() - ClipMarkSize + 1);
    scale.setRight(clip.left() - 2);
  }
  QLinearGradient gradient(vertical ? scale.bottomLeft() : scale.topLeft(),
                           vertical ? scale.topLeft() : scale.topRight());
  gradient.setColorAt(0.0, enabled ? QColor(40, 200, 60) : QColor(150, 150, 150));
  gradient.setColorAt(0.7, enabled ? QColor(230, 220, 40) : QColor(165, 165, 165));
  gradient.setColorAt(1.0, enabled ? QColor(230, 50, 40) : QColor(180, 180, 180));
  QRect lit = scale;
  if (vertical) lit.setTop(scale.bottom() + 1 - static_cast<int>(scale.height() * share(value_)));
  else lit.setRight(scale.left() - 1 + static_cast<int>(scale.width() * share(value_)));
  if (value_ > 0) p.fillRect(lit, gradient);
  if (peak_ > 0) {
    // Two pixels at the held peak, in the colour the scale has there.
    const int along = static_cast<int>((vertical ? scale.height() : scale.width()) * share(peak_));
    const QColor mark = enabled ? (share(peak_) >= 0.7 ? QColor(255, 120, 80) : QColor(235, 235, 235))
                                : QColor(120, 120, 120);
    if (vertical) p.fillRect(scale.left(), std::max(scale.top(), scale.bottom() + 1 - along), scale.width(), 2, mark);
    else p.fillRect(std::min(scale.right() - 1, scale.left() - 1 + along), scale.top(), 2, scale.height(), mark);
  }
  p.fillRect(clip, clipped_ && enabled ? QColor(255, 30, 30) : enabled ? QColor(70, 20, 20) : QColor(180, 180, 180));
  p.setPen(enabled ? QColor(90, 90, 90) : QColor(160, 160, 160));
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

}  // namespace platform
