// Creation and wiring of the System page's handlers, and the small helpers
// they share.
#include "app/system_handlers/system_handlers.h"

#include "presets/device_modes.h"
#include "presets/settings.h"
#include "presets/system_texts.h"

namespace za {

SystemHandlers::SystemHandlers(MainForm& form, za::ParameterControls& controls)
    : settingsPath(zpre::DefaultSettingsPath()), form_(form), controls_(controls) {}

SystemHandlers::~SystemHandlers() = default;

void SystemHandlers::connectLink(zl::LinkWindow& link, LinkBridge& bridge) {
  ownLink_ = std::make_unique<LinkWindowSystemLink>(link, bridge);
  link_ = ownLink_.get();
}

void SystemHandlers::Attach() {
  zt::Form& f = form_;
  for (const zpre::ModeBoxEntry& entry : zpre::ModeBoxes)
    f.get<zt::ComboBox>(std::string(entry.control)).OnChange = [this](zt::ComboBox& box) { SysModeBoxChange(box); };

  form_.services.fillPresetList = [this] { FillPresetList(); };
  form_.services.checkSettings = [this] { CheckSettings(); };
  f.get<zt::ValueList>("ValueListEditor1").OnSelect = [this](zt::ValueList&) { ValueListEditor1Click(); };
  f.get<zt::Edit>("FileEdit").OnKeyDown = [this](zt::Edit&, int& key) { FileEditKeyDown(key); };
  f.get<zt::Button>("RzButton2").OnClick = [this](zt::Control&) { RzButton2Click(); };
  f.get<zt::Button>("RzButton1").OnClick = [this](zt::Control&) { RzButton1Click(); };

  f.get<zt::Button>("UserAdminBtn").OnClick = [this](zt::Control&) { UserAdminBtnClick(); };
  f.get<zt::Edit>("SysPassEdit").OnKeyPress = [this](zt::Edit&, char& key) { SysPassEditKeyPress(key); };
  for (const char* name : {"UserRadioButton", "AdminRadioButton"})
    f.get<zt::RadioButton>(name).OnClick = [this](zt::Control& sender) {
      UserRadioButtonClick(static_cast<zt::RadioButton&>(sender));
    };
  // The toolkit reports every change of an edit's text; the password change
  // runs on each, as it would on each key release.
  for (const char* name : {"SysPanelLabel1", "NewSysPassLabel1", "NewSysPassLabel2"}) {
    auto& edit = f.get<zt::Edit>(name);
    edit.OnKeyPress = [this](zt::Edit&, char& key) { SysPanelLabel1KeyPress(key); };
    edit.OnChange = [this](zt::Edit&) { SysPanelLabel1KeyUp(); };
  }
  f.get<zt::Button>("RzButton8").OnClick = [this](zt::Control&) { RzButton8Click(); };
}

void SystemHandlers::message(std::string_view caption, std::string_view text) {
  form_.dialogs().message(std::string(caption), std::string(text));
}

bool SystemHandlers::ask(std::string_view text) {
  return form_.dialogs().ask(std::string(zpre::ConfirmCaption), std::string(text));
}

}  // namespace za
