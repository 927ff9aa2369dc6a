// The System page at work: the three mode boxes, the PC preset library, the
// role and password controls, and the lock code with the Factory code. The
// controls are built with the page; Attach wires their events here, and
// connectLink plugs in the device link once the link window exists.
//
//   app::Screen screen(form, model);          // attaches the handlers
//   ...
//   screen.system.connectLink(link, bridge); // after the link window is made
#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "app/control_role.h"
#include "app/main_form.h"
#include "app/system_handlers/system_link.h"
#include "app/binding/refresh.h"
#include "presets/preset_file_system.h"
#include "presets/preset_library.h"

namespace app {

class SystemHandlers {
 public:
  SystemHandlers(MainForm& form, app::ParameterControls& controls);
  ~SystemHandlers();
  SystemHandlers(const SystemHandlers&) = delete;
  SystemHandlers& operator=(const SystemHandlers&) = delete;

  // Wires the System page's events by the roles the page builder recorded,
  // and the main window's preset-list and settings services.
  void Attach(std::span<const RoleBinding> roles);
  // The device link; without one every link-gated action does nothing.
  void connectLink(device_link::LinkWindow& link, LinkBridge& bridge);
  void setLink(SystemLink* link) { link_ = link; }
  // The preset folder's file system (the disk unless a test lends another).
  void setFileSystem(presets::PresetFileSystem* files) { files_ = files ? files : &disk_; }
  // Where the Factory code is read from, at each press of the lock-code button.
  std::filesystem::path settingsPath;
  // At start-up: a bad FactoryCode in the settings file is reported on
  // standard error and in the link window's log.
  void CheckSettings();

  // Device modes.
  void onModeBoxChosen(toolkit::ComboBox& box);

  // PC preset library.
  void FillPresetList();
  void onPresetRowSelected();
  void onPresetNameKeyDown(int& key);
  void onSaveToPcClicked();  // save to PC
  void onLoadToDeviceClicked();  // load to device
  const presets::PresetLibrary& library() const { return library_; }

  // Access rights.
  void onRoleCodeEntered();
  void onRoleCodeKeyPress(char& key);
  void onRoleChosen(toolkit::RadioButton& sender);
  void onPasswordKeyPress(char& key);
  void onPasswordTyped();
  void onLockCodeEntered();

 private:
  bool online() const { return link_ && link_->online(); }
  int language() const { return form_.LanguageIndex; }
  void message(std::string_view caption, std::string_view text);
  bool ask(std::string_view text);
  void showList();
  void clearPasswordEdits();
  void setLockGroupsEnabled(bool enabled);

  MainForm& form_;
  app::ParameterControls& controls_;
  SystemLink* link_ = nullptr;
  std::unique_ptr<LinkWindowSystemLink> ownLink_;
  presets::DiskFileSystem disk_;
  presets::PresetFileSystem* files_ = &disk_;
  presets::PresetLibrary library_;
};

}  // namespace app
