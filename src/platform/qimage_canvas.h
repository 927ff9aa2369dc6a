// The EQ graph's canvas on screen: a QImage that logic draws on through
// toolkit::Canvas and that the canvas widget shows. Grid lines are exact aliased
// pixels (the same rasteriser as the core's software canvas), the curve the
// core's anti-aliased stroker writing straight into the image's rows.
#pragma once

#include <QImage>

#include "eq/antialiased_stroke.h"
#include "platform/qimage_source.h"
#include "toolkit/canvas.h"

namespace platform {

class QImageCanvas final : public toolkit::Canvas, public QImageSource {
 public:
  QImageCanvas(int width, int height);

  // A new, black picture of the given size (the graph follows its panel).
  void resize(int width, int height);

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  void fillRect(toolkit::Rect rect, toolkit::Colour colour) override;
  void line(int x0, int y0, int x1, int y1, toolkit::Colour colour) override;
  void cardinalSpline(std::span<const toolkit::PointF> points, double tension, double penWidth,
                      toolkit::Colour colour) override;

  const QImage& image() const override { return image_; }

 private:
  QImage image_;
  eq::AntialiasedStroker stroker_;
};

}  // namespace platform
