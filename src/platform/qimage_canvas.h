// The EQ graph's canvas on screen: a QImage that logic draws on through
// toolkit::Canvas and that the canvas widget shows. Grid lines are exact aliased
// pixels (the same rasteriser as the core's software canvas), the curve the
// core's anti-aliased stroker writing straight into the image's rows.
//
// Every redraw paints the same background (a fill of the whole picture and the
// grid lines) before its curve. The canvas keeps a copy of the background and
// the drawing steps that made it; when a redraw repeats those steps, it puts
// back only the part of the picture the curves changed since, and the grid's
// own steps cost nothing. Any other step draws as it comes.
#pragma once

#include <QImage>
#include <vector>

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

  const QImage& image() const override;

 private:
  // One background step: a fill of the whole picture, or a line.
  struct Step {
    bool fill = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    toolkit::Colour colour;
    friend bool operator==(const Step&, const Step&) = default;
  };

  void paintFill(toolkit::Rect rect, toolkit::Colour colour);
  void paintLine(int x0, int y0, int x1, int y1, toolkit::Colour colour);
  void paint(const Step& step);
  // The background's steps are over: keeps a new background, or makes sure
  // the restored one is exactly what the steps drew.
  void finishBackground();
  // Puts the kept background back over the part the curves changed.
  void restoreBackground();

  QImage image_;
  eq::AntialiasedStroker stroker_;

  QImage background_;          // the picture right after its background steps
  std::vector<Step> kept_;     // the steps that drew background_
  std::vector<Step> steps_;    // the steps of the background being drawn now
  bool drawing_ = false;       // between a whole-picture fill and the next other step
  bool restored_ = false;      // image_ holds all of background_; steps_ is a prefix of kept_
  bool matchesBackground_ = false;  // image_ is background_ except inside changed_
  toolkit::Rect changed_;      // what the curves drew over the background
};

}  // namespace platform
