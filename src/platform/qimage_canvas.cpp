#include "platform/qimage_canvas.h"

#include <algorithm>
#include <cstring>

#include "eq/line_raster.h"

namespace platform {
namespace {

QRgb ToQRgb(toolkit::Colour colour) { return qRgb(colour.r, colour.g, colour.b); }

toolkit::Rect Union(const toolkit::Rect& a, const toolkit::Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

QImageCanvas::QImageCanvas(int width, int height) { resize(width, height); }

void QImageCanvas::resize(int width, int height) {
  image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image_.fill(Qt::black);
  background_ = QImage();
  kept_.clear();
  steps_.clear();
  drawing_ = restored_ = matchesBackground_ = false;
  changed_ = {};
}

const QImage& QImageCanvas::image() const {
  // A background read before its curve is ended here, so the picture shows
  // exactly the steps drawn so far. The canvas is never a const object itself.
  if (drawing_) const_cast<QImageCanvas*>(this)->finishBackground();
  return image_;
}

void QImageCanvas::fillRect(toolkit::Rect rect, toolkit::Colour colour) {
  const bool whole = rect.x <= 0 && rect.y <= 0 && static_cast<long long>(rect.x) + rect.width >= image_.width() &&
                     static_cast<long long>(rect.y) + rect.height >= image_.height();
  finishBackground();
  if (!whole) {
    paintFill(rect, colour);
    matchesBackground_ = false;
    return;
  }
  // A new background starts.
  drawing_ = true;
  steps_.assign(1, Step{true, 0, 0, 0, 0, colour});
  restored_ = !kept_.empty() && kept_.front() == steps_.front();
  if (restored_) restoreBackground();
  else paint(steps_.front());
}

void QImageCanvas::line(int x0, int y0, int x1, int y1, toolkit::Colour colour) {
  if (!drawing_) {
    paintLine(x0, y0, x1, y1, colour);
    matchesBackground_ = false;
    return;
  }
  const Step step{false, x0, y0, x1, y1, colour};
  if (restored_) {
    // The picture already holds the kept background; a step that follows it costs nothing.
    if (steps_.size() < kept_.size() && kept_[steps_.size()] == step) {
      steps_.push_back(step);
      return;
    }
    // This background differs from the kept one: draw it from its first step.
    restored_ = false;
    for (const Step& earlier : steps_) paint(earlier);
  }
  paint(step);
  steps_.push_back(step);
}

void QImageCanvas::cardinalSpline(std::span<const toolkit::PointF> points, double tension, double penWidth,
                                  toolkit::Colour colour) {
  finishBackground();
  // Our own stroker writes the pixel rows directly: QPainter's general path
  // stroker and anti-aliased fill were most of the redraw. Integer points name
  // pixel centres, so the curve sits on the grid line of its level.
  const toolkit::Rect drawn = stroker_.strokeCardinal(
      points, tension, penWidth, colour,
      eq::PixelTarget::Xrgb32(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine()), {0.5, 0.5});
  if (matchesBackground_) changed_ = Union(changed_, drawn);
}

void QImageCanvas::finishBackground() {
  if (!drawing_) return;
  drawing_ = false;
  if (restored_) {
    restored_ = false;
    if (steps_.size() == kept_.size()) return;  // the same background: nothing more to do
    // Fewer steps than the kept background: the picture holds lines this one did not draw.
    for (const Step& step : steps_) paint(step);
  }
  background_ = image_.copy();  // a deep copy, so drawing on image_ never copies it again
  kept_ = steps_;
  matchesBackground_ = true;
  changed_ = {};
}

void QImageCanvas::restoreBackground() {
  const int w = image_.width(), h = image_.height();
  toolkit::Rect area = matchesBackground_ ? changed_ : toolkit::Rect{0, 0, w, h};
  const int left = std::clamp(area.x, 0, w), right = std::clamp(area.x + area.width, 0, w);
  const int top = std::clamp(area.y, 0, h), bottom = std::clamp(area.y + area.height, 0, h);
  for (int y = top; y < bottom; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(background_.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::memcpy(to + left, from + left, static_cast<std::size_t>(right - left) * sizeof(QRgb));
  }
  matchesBackground_ = true;
  changed_ = {};
}

void QImageCanvas::paint(const Step& step) {
  if (step.fill) paintFill({0, 0, image_.width(), image_.height()}, step.colour);
  else paintLine(step.x0, step.y0, step.x1, step.y1, step.colour);
}

void QImageCanvas::paintFill(toolkit::Rect rect, toolkit::Colour colour) {
  const int w = image_.width(), h = image_.height();
  const int left = static_cast<int>(std::clamp<long long>(rect.x, 0, w));
  const int right = static_cast<int>(std::clamp<long long>(static_cast<long long>(rect.x) + rect.width, 0, w));
  const int top = static_cast<int>(std::clamp<long long>(rect.y, 0, h));
  const int bottom = static_cast<int>(std::clamp<long long>(static_cast<long long>(rect.y) + rect.height, 0, h));
  if (left >= right) return;
  const QRgb rgb = ToQRgb(colour);
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + left, row + right, rgb);
  }
}

void QImageCanvas::paintLine(int x0, int y0, int x1, int y1, toolkit::Colour colour) {
  // Written pixel by pixel so the end point is excluded exactly as the toolkit
  // canvas does, and so the picture matches the core's software canvas.
  const QRgb rgb = ToQRgb(colour);
  const int w = image_.width();
  const int h = image_.height();
  if (y0 == y1 && (y0 < 0 || y0 >= h)) return;
  if (x0 == x1 && (x0 < 0 || x0 >= w)) return;
  // One detach per line, not one per pixel.
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  if (y0 == y1 || x0 == x1) {
    // The grid's level and frequency lines: the same pixels as the general
    // rasteriser below (the start up to the end, the end left out), clipped first.
    const bool level = y0 == y1;
    const int from = level ? x0 : y0, to = level ? x1 : y1;
    const int size = level ? w : h;
    const int first = std::max(from < to ? from : to + 1, 0);
    const int last = std::min(from < to ? to - 1 : from, size - 1);
    if (from == to || first > last) return;
    if (level) {
      auto* row = reinterpret_cast<QRgb*>(bits + y0 * stride);
      std::fill(row + first, row + last + 1, rgb);
    } else {
      for (int y = first; y <= last; ++y) reinterpret_cast<QRgb*>(bits + y * stride)[x0] = rgb;
    }
    return;
  }
  eq::ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
  });
}

}  // namespace platform
