// Measurements docs/performance.md reports, taken on the real program: the connect
// download time, the CPU use while Online and idle, the peak memory, and a full
// refresh with the Qt widgets attached.
#pragma once

#include <QObject>

namespace app {
class Controller;
}

namespace platform {

// Waits for Online, then idles for idleMs and prints one line of figures and quits.
void MeasureConnect(app::Controller& controller, int idleMs);
// Times RefreshControls of every group `runs` times and prints the median.
void MeasureRefresh(app::Controller& controller, int runs);
// Times the Mic page's EQ redraw on the program's own QImage canvas: all bands
// (12 bands and both pass filters), then one band; prints the medians.
void MeasureEqRedraw(app::Controller& controller, int runs);

}  // namespace platform
