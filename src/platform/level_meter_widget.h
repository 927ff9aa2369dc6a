// A level bar with a peak mark and, at the top of the scale, a clip mark.
//
// The meters move at every level report (12 times a second with music
// playing), so a change repaints only the pixels it moves: the strip between
// the bar's old and new ends, the old and new peak marks, the clip mark. The
// widget paints every pixel it owns (nothing of its parent group shows
// through, so the group and its styled frame are never painted under it), and
// the lit scale is a picture made once per size and state, not a gradient
// filled at every paint.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace platform {

class LevelMeterWidget : public QWidget {
 public:
  static constexpr int ClipMarkSize = 6;  // pixels at the top (or right) end
  static constexpr int PeakMarkSize = 2;

  explicit LevelMeterWidget(QWidget* parent);
  // Repaints only when a drawn pixel changes, and only those pixels: most
  // level replies move no pixel, the rest a few.
  void setLevel(int value, int max, int peak, bool clipped);

  // How many times setLevel asked for a repaint, for tests of what a change costs.
  int repaintsAsked() const { return repaintsAsked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  // Where the parts sit for the widget's present size.
  struct Layout {
    bool vertical = false;
    QRect scale;  // the bar's track
    QRect clip;   // the clip mark
    int length() const { return vertical ? scale.height() : scale.width(); }
    // The lit part of the scale for `lit` pixels, and a peak mark `along` pixels from the scale's start.
    QRect litPart(int lit) const;
    QRect peakMark(int along) const;
    // The scale's pixels from `from` to `to` along it (either order).
    QRect span(int from, int to) const;
  };
  // What the paint puts on the screen, in pixels along the scale.
  struct Drawn {
    int lit = 0, peak = -1;  // peak -1: no mark
    bool peakHot = false, clipped = false;
    bool operator==(const Drawn&) const = default;
  };
  Layout layout() const;
  Drawn drawnNow(const Layout& layout) const;
  double share(int v) const;
  // Asks for a repaint of what differs between the two states.
  void repaintChange(const Layout& layout, const Drawn& was, const Drawn& now);
  const QPixmap& litScale(const Layout& layout);

  Drawn drawn_;
  int value_ = 0, max_ = 100, peak_ = -1;
  bool clipped_ = false;
  QPixmap litScale_;  // the whole scale lit, for the present size and state
  bool litScaleEnabled_ = true;
  int repaintsAsked_ = 0;
};

}  // namespace platform
