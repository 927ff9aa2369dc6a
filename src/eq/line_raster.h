// The pixels of a 1-pixel, aliased line from (x0, y0) up to but not including
// (x1, y1), as the toolkit canvas draws its grid lines. Shared by the software
// canvas and the QImage canvas so both give the same pixels.
#pragma once

#include <cstdlib>

namespace eq {

template <typename Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, Plot&& plot) {
  const long long dx = std::llabs(static_cast<long long>(x1) - x0);
  const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  long long x = x0, y = y0;
  while (x != x1 || y != y1) {
    plot(static_cast<int>(x), static_cast<int>(y));
    const long long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

}  // namespace eq
