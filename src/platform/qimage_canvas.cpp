#include "platform/qimage_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "eq/cardinal_spline.h"
#include "eq/line_raster.h"

namespace zq {
namespace {

QColor ToQColor(zt::Colour colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

QImageCanvas::QImageCanvas(int width, int height) { resize(width, height); }

void QImageCanvas::resize(int width, int height) {
  image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image_.fill(Qt::black);
}

void QImageCanvas::fillRect(zt::Rect rect, zt::Colour colour) {
  QPainter painter(&image_);
  painter.fillRect(QRect(rect.x, rect.y, rect.width, rect.height), ToQColor(colour));
}

void QImageCanvas::line(int x0, int y0, int x1, int y1, zt::Colour colour) {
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
  ze::ForEachLinePixel(x0, y0, x1, y1, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
  });
}

void QImageCanvas::cardinalSpline(std::span<const zt::PointF> points, double tension, double penWidth,
                                  zt::Colour colour) {
  if (points.size() < 2) return;
  QPainterPath path(QPointF(points.front().x, points.front().y));
  QPointF from(points.front().x, points.front().y);
  for (const auto& s : ze::CardinalToBezier(points, tension)) {
    const QPointF to(s.end.x, s.end.y);
    // A segment shorter than two pixels is drawn straight: its curve would
    // differ from the chord by far less than a pixel, and the stroker's work on
    // hundreds of tiny curves dominated the redraw.
    const QPointF d = to - from;
    if (d.x() * d.x() + d.y() * d.y() < 4.0) path.lineTo(to);
    else path.cubicTo(QPointF(s.control1.x, s.control1.y), QPointF(s.control2.x, s.control2.y), to);
    from = to;
  }
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(ToQColor(colour));
  pen.setWidthF(penWidth);
  pen.setCapStyle(Qt::FlatCap);
  // Bevel joins: at 1.8 px on a curve this dense they look the same as round ones and stroke faster.
  pen.setJoinStyle(Qt::BevelJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

}  // namespace zq
