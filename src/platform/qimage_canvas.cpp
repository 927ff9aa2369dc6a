#include "platform/qimage_canvas.h"

#include <QPainter>
#include <algorithm>

#include "eq/line_raster.h"

namespace platform {
namespace {

QColor ToQColor(toolkit::Colour colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

QImageCanvas::QImageCanvas(int width, int height) { resize(width, height); }

void QImageCanvas::resize(int width, int height) {
  image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image_.fill(Qt::black);
}

void QImageCanvas::fillRect(toolkit::Rect rect, toolkit::Colour colour) {
  QPainter painter(&image_);
  painter.fillRect(QRect(rect.x, rect.y, rect.width, rect.height), ToQColor(colour));
}

void QImageCanvas::line(int x0, int y0, int x1, int y1, toolkit::Colour colour) {
  // Written pixel by pixel so the end point is excluded exactly as the toolkit
  // canvas does, and so the picture matches the core's software canvas.
  const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
  const int w = image_.width();
  const int h = image_.height();
  if (y0 == y1 && (y0 < 0 || y0 >= h)) return;
  if (x0 == x1 && (x0 < 0 || x0 >= w)) return;
  // One detach per line, not one per pixel: the grid is a few hundred lines.
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  eq::ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
  });
}

void QImageCanvas::cardinalSpline(std::span<const toolkit::PointF> points, double tension, double penWidth,
                                  toolkit::Colour colour) {
  // Our own stroker writes the pixel rows directly: QPainter's general path
  // stroker and anti-aliased fill were most of the redraw. Integer points name
  // pixel centres, so the curve sits on the grid line of its level.
  stroker_.strokeCardinal(points, tension, penWidth, colour,
                          eq::PixelTarget::Xrgb32(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine()),
                          {0.5, 0.5});
}

}  // namespace platform
