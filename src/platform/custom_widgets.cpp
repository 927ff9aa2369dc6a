/*
 * Paints the canvas's image at the top left when the canvas is a QImageSource, and a dark grey
 * fill otherwise, including when no canvas is set.
 */
#include "platform/custom_widgets.h"

#include <QPainter>

#include "platform/qimage_source.h"
#include "toolkit/canvas.h"

namespace platform {

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (auto* source = dynamic_cast<QImageSource*>(canvas_)) {
    p.drawImage(0, 0, source->image());
  } else {
    p.fillRect(rect(), QColor(21, 21, 21));
  }
}

}  // namespace platform
