// The main window with its screen and the EQ display on a software canvas,
// created as the program creates them.
#pragma once

#include <string>
#include <utility>

#include "app/eq_display.h"
#include "eq/raster_canvas.h"
#include "screen_fixture.h"

namespace eq_test {

class EqScreenTest : public screen_test::MainWindowTest {
 protected:
  void SetUp() override {
    screen.eq.view.setCanvas(canvas);
    createForm();
  }

  // What the first show does for the EQ: the 10 ms poll runs, markers take presses.
  void show() {
    form.MainWindowShown = true;
    form.Timer1.setEnabled(true);
  }
  void clickPage(int page) { get<toolkit::PictureButton>("FormTabBtn" + std::to_string(page + 1)).userClick(); }

  toolkit::Panel& marker(int i) { return eq.view.marker(i); }
  // A marker's centre in the graph panel.
  std::pair<int, int> centre(int i) {
    const auto& b = marker(i).bounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  app::EqDisplay& eq = screen.eq;
  eq::RasterCanvas canvas{774, 201};
};

}  // namespace eq_test
