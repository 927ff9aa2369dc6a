// The main window with its screen and the EQ display on a software canvas,
// created as the program creates them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/eq_display.h"
#include "app/main_form.h"
#include "app/screen.h"
#include "eq/raster_canvas.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/virtual_scheduler.h"

namespace eq_test {

struct RecordingSender : zp::ParameterSender {
  bool online = false;
  std::vector<std::pair<int, int>> sent;
  bool linkOnline() const override { return online; }
  void acceptParameterWrite(int address, int value) override { sent.emplace_back(address, value); }
};

class EqScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setSender(&sender);
    screen.eq.view.setCanvas(canvas);
    form.FormCreate();
  }

  // What the first show does for the EQ: the 10 ms poll runs, markers take presses.
  void show() {
    form.MainWindowShown = true;
    form.Timer1.setEnabled(true);
  }
  void clickPage(int page) { get<zt::PictureButton>("FormTabBtn" + std::to_string(page + 1)).userClick(); }

  template <class T>
  T& get(const std::string& name) {
    return form.get<T>(name);
  }
  zt::Panel& marker(int i) { return eq.view.marker(i); }
  za::EqDisplay& eq = screen.eq;
  // A marker's centre in the graph panel.
  std::pair<int, int> centre(int i) {
    const auto& b = marker(i).bounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  zp::ParameterModel model;
  RecordingSender sender;
  zt::ScriptedDialogs dialogs;
  zt::VirtualScheduler clock;
  za::MainForm form{model, dialogs, clock};
  za::Screen screen{form, model};
  ze::RasterCanvas canvas{774, 201};
};

}  // namespace eq_test
