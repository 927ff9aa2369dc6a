// A canvas that keeps its picture in a QImage, so a widget can show it.
#pragma once

#include <QImage>

namespace platform {

class QImageSource {
 public:
  virtual ~QImageSource() = default;
  virtual const QImage& image() const = 0;
};

}  // namespace platform
