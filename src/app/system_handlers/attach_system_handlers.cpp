// Creation and wiring of the System page's handlers, and the small helpers
// they share.
#include "app/system_handlers/system_handlers.h"

#include "presets/device_modes.h"
#include "presets/settings.h"
#include "presets/system_texts.h"

namespace app {

SystemHandlers::SystemHandlers(MainForm& form, app::ParameterControls& controls)
    : settingsPath(presets::DefaultSettingsPath()), form_(form), controls_(controls) {}

SystemHandlers::~SystemHandlers() = default;

void SystemHandlers::connectLink(device_link::LinkWindow& link, LinkBridge& bridge) {
  ownLink_ = std::make_unique<LinkWindowSystemLink>(link, bridge);
  link_ = ownLink_.get();
}

void SystemHandlers::Attach(std::span<const RoleBinding> roles) {
  form_.services.fillPresetList = [this] { FillPresetList(); };
  form_.services.checkSettings = [this] { CheckSettings(); };
  for (const RoleBinding& binding : roles) {
    toolkit::Control& control = *binding.control;
    switch (binding.role) {
      case Role::ModeBoxChosen:
        static_cast<toolkit::ComboBox&>(control).OnChange = [this](toolkit::ComboBox& box) { onModeBoxChosen(box); };
        break;
      case Role::PresetRowSelected:
        static_cast<toolkit::ValueList&>(control).OnSelect = [this](toolkit::ValueList&) { onPresetRowSelected(); };
        break;
      case Role::PresetNameKey:
        static_cast<toolkit::Edit&>(control).OnKeyDown = [this](toolkit::Edit&, int& key) { onPresetNameKeyDown(key); };
        break;
      case Role::SaveToPcClicked: control.OnClick = [this](toolkit::Control&) { onSaveToPcClicked(); }; break;
      case Role::LoadToDeviceClicked: control.OnClick = [this](toolkit::Control&) { onLoadToDeviceClicked(); }; break;
      case Role::RoleCodeEntered: control.OnClick = [this](toolkit::Control&) { onRoleCodeEntered(); }; break;
      case Role::RoleCodeKey:
        static_cast<toolkit::Edit&>(control).OnKeyPress = [this](toolkit::Edit&, char& key) { onRoleCodeKeyPress(key); };
        break;
      case Role::RoleChosen:
        control.OnClick = [this](toolkit::Control& sender) { onRoleChosen(static_cast<toolkit::RadioButton&>(sender)); };
        break;
      case Role::PasswordField: {
        // The toolkit reports every change of an edit's text; the password
        // change runs on each, as it would on each key release.
        auto& edit = static_cast<toolkit::Edit&>(control);
        edit.OnKeyPress = [this](toolkit::Edit&, char& key) { onPasswordKeyPress(key); };
        edit.OnChange = [this](toolkit::Edit&) { onPasswordTyped(); };
        break;
      }
      case Role::LockCodeEntered: control.OnClick = [this](toolkit::Control&) { onLockCodeEntered(); }; break;
      default: break;  // the edit handlers' roles
    }
  }
}

void SystemHandlers::message(std::string_view caption, std::string_view text) {
  form_.dialogs().message(std::string(caption), std::string(text));
}

bool SystemHandlers::ask(std::string_view text) {
  return form_.dialogs().ask(std::string(presets::ConfirmCaption), std::string(text));
}

}  // namespace app
