// The whole app on the simulator, with a preset folder of its own per test and
// small helpers to act on the System page as a user would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_harness.h"
#include "temp_folder.h"

namespace test_support {

class SystemPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.path();
    presets = root / "Mode" / "Zorvi2Mode";
    std::filesystem::create_directories(presets);
    // The link window is made after the screen; plugging it in twice is harmless.
    app.screen.system.connectLink(app.link, app.bridge);
    // Never the user's own settings file.
    app.screen.system.settingsPath = root / "settings.ini";
  }
  // Shows the window, then points the library at this test's folder.
  void show() {
    app.start();
    usePresetFolder();
  }
  bool connect() {
    const bool online = app.connect();
    usePresetFolder();
    return online;
  }
  void usePresetFolder() {
    app.form.folders.PresetFolder = presets.string();
    app.screen.system.FillPresetList();
  }

  template <class T>
  T& get(const std::string& name) {
    return app.form.get<T>(name);
  }
  void type(const std::string& edit, const std::string& text) {
    for (char c : text) get<toolkit::Edit>(edit).userKeyPress(c);
  }
  void click(const std::string& name) { get<toolkit::Control>(name).userClick(); }
  std::size_t shownCount() const { return app.dialogs.shown.size(); }

  TempFolder folder{"zorvi-system"};  // removed after the app that used it
  AppHarness app;
  std::filesystem::path root, presets;
};

}  // namespace test_support
