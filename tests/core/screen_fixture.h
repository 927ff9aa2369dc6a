// A main window with its whole screen, created as the program creates it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/screen.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/virtual_scheduler.h"

namespace screen_test {

// Records what reaches the command sender.
struct RecordingSender : params::ParameterSender {
  bool online = false;
  std::vector<std::pair<int, int>> sent;
  bool linkOnline() const override { return online; }
  void acceptParameterWrite(int address, int value) override { sent.emplace_back(address, value); }
};

// The window and its screen on virtual time; a fixture hooks what it watches
// into the screen, then calls createForm().
class MainWindowTest : public ::testing::Test {
 protected:
  void createForm() {
    model.setSender(&sender);
    form.FormCreate();
  }

  template <class T>
  T& get(const std::string& name) {
    return form.get<T>(name);
  }

  params::ParameterModel model;
  RecordingSender sender;
  toolkit::ScriptedDialogs dialogs;
  toolkit::VirtualScheduler clock;
  app::MainForm form{model, dialogs, clock};
  app::Screen screen{form, model};
};

// Records the EQ redraws the screen asks for instead of drawing them.
class ScreenTest : public MainWindowTest {
 protected:
  void SetUp() override {
    screen.controls.drawEq = [this](int selection, int group) { draws.emplace_back(selection, group); };
    createForm();
    draws.clear();
  }

  std::vector<std::pair<int, int>> draws;
};

}  // namespace screen_test
