/*
 * Paints the level meter and keeps repaints to what changes. layout splits the widget into the
 * scale and the clip mark for its present size. drawnNow turns the stored value, peak and clip
 * flag into pixel positions on that scale. setLevel compares these with drawn_, the state last
 * painted, and asks repaintChange for only the rectangles that differ. paintEvent recomputes
 * drawn_ and fills only the dirty rectangle, copying the lit bar from a cached gradient pixmap
 * that a resize or an enabled change discards.
 */
#include "platform/level_meter_widget.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

namespace {

struct Colours {
  QColor back, low, middle, high, mark, hotMark, clipOff, clipOn, border;
};

const Colours& ColoursFor(bool enabled) {
  static const Colours usable{{30, 30, 30},  {40, 200, 60},   {230, 220, 40}, {230, 50, 40},  {235, 235, 235},
                              {255, 120, 80}, {70, 20, 20},   {255, 30, 30},  {90, 90, 90}};
  static const Colours disabled{{200, 200, 200}, {150, 150, 150}, {165, 165, 165}, {180, 180, 180}, {120, 120, 120},
                                {120, 120, 120}, {180, 180, 180}, {180, 180, 180}, {160, 160, 160}};
  return enabled ? usable : disabled;
}

}  // namespace

LevelMeterWidget::LevelMeterWidget(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted here: Qt then never paints the parent under a
  // repainted strip, which cost more than the meter itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect LevelMeterWidget::Layout::span(int from, int to) const {
  const int low = std::min(from, to), high = std::max(from, to);
  // Vertical scales fill from the bottom, so along-position high maps to row bottom + 1 - high: on
  // a scale from row 8 to 118, span(10, 30) covers rows 89 to 108.
  if (vertical) return {scale.left(), scale.bottom() + 1 - high, scale.width(), high - low};
  return {scale.left() + low, scale.top(), high - low, scale.height()};
}

QRect LevelMeterWidget::Layout::litPart(int lit) const { return span(0, lit); }

QRect LevelMeterWidget::Layout::peakMark(int along) const {
  // The mark sits at the bar's end, inside the scale.
  if (vertical) {
    // Clamped so the mark stays inside the scale: at along 0 it covers the last two rows, and past
    // the length it covers the first two.
    const int top = std::max(scale.top(), std::min(scale.bottom() + 1 - along, scale.bottom() + 1 - PeakMarkSize));
    return {scale.left(), top, scale.width(), PeakMarkSize};
  }
  // Horizontal marks end at pixel along and are clamped to the scale's ends in the same way.
  const int left = std::max(scale.left(), std::min(scale.left() - 1 + along, scale.right() + 1 - PeakMarkSize));
  return {left, scale.top(), PeakMarkSize, scale.height()};
}

LevelMeterWidget::Layout LevelMeterWidget::layout() const {
  Layout l;
  // A square widget counts as vertical.
  l.vertical = height() >= width();
  // The scale without the clip mark's end and the one-pixel gap before it.
  l.scale = rect().adjusted(1, 1, -1, -1);
  l.clip = l.scale;
  if (l.vertical) {
    l.clip.setBottom(l.scale.top() + ClipMarkSize - 1);
    // For a 20 by 120 widget, the inset scale is rows 1 to 118; the clip mark takes rows 1 to 6,
    // and the scale then starts at row 8, giving a length of 111.
    l.scale.setTop(l.clip.bottom() + 2);
  } else {
    l.clip.setLeft(l.scale.right() - ClipMarkSize + 1);
    l.scale.setRight(l.clip.left() - 2);
  }
  return l;
}

// setLevel keeps max_ at 1 or more, so the division is defined; values outside 0..max clamp to an
// empty or full bar.
double LevelMeterWidget::share(int v) const { return std::clamp(static_cast<double>(v) / max_, 0.0, 1.0); }

LevelMeterWidget::Drawn LevelMeterWidget::drawnNow(const Layout& layout) const {
  const int length = std::max(0, layout.length());
  Drawn d;
  // Truncates: with a 111-pixel scale and value 50 of 100, 55 pixels are lit.
  d.lit = value_ > 0 ? static_cast<int>(length * share(value_)) : 0;
  if (peak_ > 0) {
    d.peak = static_cast<int>(length * share(peak_));
    // The peak mark turns hot at 70% of max, where the gradient reaches its middle colour.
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
  const Layout l = layout();
  const Drawn now = drawnNow(l);
  if (now == drawn_) return;
  repaintChange(l, drawn_, now);
  // Replaced only after repaintChange has used the old state to find what to erase.
  drawn_ = now;
}

void LevelMeterWidget::repaintChange(const Layout& l, const Drawn& was, const Drawn& now) {
  ++repaintsAsked_;
  // Rectangles asked for in one turn of the event loop are painted together.
  if (was.lit != now.lit) update(l.span(was.lit, now.lit));
  if (was.peak != now.peak || was.peakHot != now.peakHot) {
    // A peak of -1 has no mark to erase or draw; a change in peakHot alone repaints the same mark
    // in its new colour.
    if (was.peak >= 0) update(l.peakMark(was.peak));
    if (now.peak >= 0) update(l.peakMark(now.peak));
  }
  if (was.clipped != now.clipped) update(l.clip);
}

void LevelMeterWidget::resizeEvent(QResizeEvent*) {
  // A resize repaints the whole meter.
  litScale_ = QPixmap();
  // Keeps drawn_ in step with the new layout, so the next setLevel compares against what the full
  // repaint shows.
  drawn_ = drawnNow(layout());
}

void LevelMeterWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) litScale_ = QPixmap();  // greyed colours
  QWidget::changeEvent(event);                                        // repaints the whole meter
}

const QPixmap& LevelMeterWidget::litScale(const Layout& l) {
  const bool enabled = isEnabled();
  // Rebuilt only after it has been discarded or when the enabled state differs from the one it was
  // made for.
  if (!litScale_.isNull() && litScaleEnabled_ == enabled) return litScale_;
  litScaleEnabled_ = enabled;
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels, so the copy made in paintEvent stays sharp on high-density screens.
  litScale_ = QPixmap(l.scale.size() * ratio);
  litScale_.setDevicePixelRatio(ratio);
  const Colours& c = ColoursFor(enabled);
  const QRect whole(QPoint(0, 0), l.scale.size());
  // The gradient runs from the scale's start (bottom or left) to its end.
  QLinearGradient gradient(l.vertical ? whole.bottomLeft() : whole.topLeft(),
                           l.vertical ? whole.topLeft() : whole.topRight());
  gradient.setColorAt(0.0, c.low);
  gradient.setColorAt(0.7, c.middle);
  gradient.setColorAt(1.0, c.high);
  QPainter p(&litScale_);
  p.fillRect(whole, gradient);
  return litScale_;
}

void LevelMeterWidget::paintEvent(QPaintEvent* event) {
  const Layout l = layout();
  // Recomputed here because a paint can follow a resize or an enabled change rather than setLevel.
  drawn_ = drawnNow(l);
  const Colours& c = ColoursFor(isEnabled());
  // Only the asked-for pixels: each part is drawn where it meets them.
  const QRect dirty = event->rect();
  QPainter p(this);
  p.fillRect(dirty, c.back);
  const QRect lit = l.litPart(drawn_.lit) & dirty;
  if (!lit.isEmpty() && !l.scale.isEmpty()) {
    const qreal ratio = devicePixelRatioF();
    // The source rectangle in the pixmap's coordinates, scaled below by its device pixel ratio.
    const QRect from = lit.translated(-l.scale.topLeft());
    p.drawPixmap(QRectF(lit), litScale(l),
                 QRectF(from.x() * ratio, from.y() * ratio, from.width() * ratio, from.height() * ratio));
  }
  if (drawn_.peak >= 0) {
    const QRect mark = l.peakMark(drawn_.peak) & dirty;
    if (!mark.isEmpty()) p.fillRect(mark, drawn_.peakHot ? c.hotMark : c.mark);
  }
  const QRect clip = l.clip & dirty;
  if (!clip.isEmpty()) p.fillRect(clip, drawn_.clipped ? c.clipOn : c.clipOff);
  // The one-pixel border is drawn only when the dirty area reaches the widget's edge.
  if (!rect().adjusted(1, 1, -1, -1).contains(dirty)) {
    p.setPen(c.border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace platform
