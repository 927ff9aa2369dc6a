// Roles, the system password and its change, and the lock code. The decisions
// are the pure rules of presets/access_rules; here they act on the controls.
#include "app/system_handlers/system_handlers.h"

#include <cstdio>

#include "app/page_selection.h"
#include "presets/access_rules.h"
#include "presets/device_modes.h"
#include "presets/settings.h"
#include "presets/system_texts.h"

namespace app {

namespace {
// The same four boxes as lockBoxes[0..3] on the System page, found here by name.
constexpr const char* LockGroups[] = {"LockGorpBox1", "LockGorpBox2", "LockGorpBox3", "LockGorpBox4"};
}  // namespace

// Clears the role code edit as well as the three password change edits.
void SystemHandlers::clearPasswordEdits() {
  for (const char* name : {"SysPassEdit", "SysPanelLabel1", "NewSysPassLabel1", "NewSysPassLabel2"})
    form_.get<toolkit::Edit>(name).setText("");
}

void SystemHandlers::setLockGroupsEnabled(bool enabled) {
  for (const char* name : LockGroups) form_.get<toolkit::GroupBox>(name).setEnabled(enabled);
}

// The expected password is rebuilt from two system image values on each entry. A wrong length or
// wrong text gives a message, moves focus back to the edit and clears every password edit. The
// right password while offline does nothing, and the typed text is kept.
void SystemHandlers::onRoleCodeEntered() {
  auto& edit = form_.get<toolkit::Edit>("SysPassEdit");
  const params::ParameterModel& model = form_.model();
  if (edit.text().size() == presets::SystemPasswordLength) {
    controls_.SystemPassword = presets::FormatSystemPassword(model.image(params::GroupSystem, presets::SystemPasswordFirstAddress),
                                                          model.image(params::GroupSystem, presets::SystemPasswordSecondAddress));
    if (edit.text() == controls_.SystemPassword) {
      // The right password frees the role buttons once, and only with a link.
      if (online()) {
        edit.setText("");
        form_.get<toolkit::GroupBox>("SysUserMangerGrop").setEnabled(true);
      }
      return;
    }
  }
  message(presets::ConfirmCaption, presets::WrongPasswordText);
  edit.setFocus();
  clearPasswordEdits();
}

// A rejected key is set to 0 so the edit drops it. Enter reaches onRoleCodeEntered only if
// PasswordKeyAllowed lets '\r' through.
void SystemHandlers::onRoleCodeKeyPress(char& key) {
  if (!presets::PasswordKeyAllowed(key)) {
    key = 0;
    return;
  }
  if (key == '\r') onRoleCodeEntered();
}

void SystemHandlers::onRoleChosen(toolkit::RadioButton& sender) {
  auto& admin = form_.get<toolkit::RadioButton>("AdminRadioButton");
  auto& user = form_.get<toolkit::RadioButton>("UserRadioButton");
  // Checked before anything else, so offline nothing is written, disabled or recaptioned.
  if (!online()) {
    // No role can be chosen without the processor: the click is taken back
    // and both buttons show what they showed before.
    sender.setChecked(sender.checkedBeforeClick());
    return;
  }
  // The two buttons are one group: choosing one clears the other.
  (&sender == &admin ? user : admin).setChecked(false);
  params::ParameterModel& model = form_.model();
  const bool administrator = admin.checked();
  form_.get<toolkit::GroupBox>("PassWordGroupBox").setEnabled(administrator);
  // The title gets the chosen button's caption in brackets, for example TitleText + "[管理员]".
  form_.setCaption(std::string(app::TitleText) + "[" + (administrator ? admin : user).caption() + "]");
  // The panel lock state is recomputed from the new role and the lock code held in the system
  // image.
  controls_.PanelLockState = presets::PanelLockAfterRoleChoice(administrator, model.image(params::GroupSystem, presets::LockCodeAddress));
  form_.get<toolkit::Edit>("SysPassEdit").setText("");
  // The role group is locked again, so the next role change needs the password again.
  form_.get<toolkit::GroupBox>("SysUserMangerGrop").setEnabled(false);
  model.WriteParameter(presets::RoleAddress, administrator ? presets::AdministratorRole : 0);
}

void SystemHandlers::onPasswordKeyPress(char& key) {
  if (!presets::PasswordKeyAllowed(key)) key = 0;
}

// Runs as the edits change. DecidePasswordChange sees the three texts, the stored password and the
// link state, and either only enables edits or returns an action.
void SystemHandlers::onPasswordTyped() {
  auto& old = form_.get<toolkit::Edit>("SysPanelLabel1");
  auto& fresh = form_.get<toolkit::Edit>("NewSysPassLabel1");
  auto& again = form_.get<toolkit::Edit>("NewSysPassLabel2");
  const presets::PasswordChangeStep step =
      presets::DecidePasswordChange({old.text(), fresh.text(), again.text(), controls_.SystemPassword, online()});
  if (step.enableNew) fresh.setEnabled(true);
  if (step.enableRepeat) again.setEnabled(true);
  if (step.action == presets::PasswordChangeAction::None) return;

  // The new digits are copied before the edits are cleared, because Send needs them afterwards.
  std::string digits = fresh.text();
  for (auto* edit : {&old, &fresh, &again}) edit->setText("");
  switch (step.action) {
    case presets::PasswordChangeAction::Send:
      link_->sendPasswordChange(digits, step.password);
      break;
    case presets::PasswordChangeAction::Mismatch:
      message(presets::InformationCaption, presets::WrongPasswordText);
      break;
    case presets::PasswordChangeAction::NotANumber:
      message(presets::ConfirmCaption, presets::NotANumberText().in(language()));
      break;
    case presets::PasswordChangeAction::None:
      break;
  }
  // The copy is overwritten with zeros once it has been used.
  digits.assign(digits.size(), '\0');
  // Whatever the action was, both new-password edits go back to disabled, as the page builds them.
  fresh.setEnabled(false);
  again.setEnabled(false);
}

// The code is taken and the edit cleared before deciding, so every outcome leaves the edit empty.
// The factory code is read from the settings file on each entry.
void SystemHandlers::onLockCodeEntered() {
  auto& edit = form_.get<toolkit::Edit>("PanelPassEdit");
  const std::string code = edit.text();
  edit.setText("");
  const presets::Settings settings = presets::LoadSettings(settingsPath);
  params::ParameterModel& model = form_.model();
  const presets::LockCodeStep step =
      presets::DecideLockCode({code, settings.FactoryCode, online(), form_.get<toolkit::RadioButton>("AdminRadioButton").checked(),
                            model.image(params::GroupSystem, presets::LockCodeAddress),
                            controls_.PanelLockState == presets::PanelLocked});
  switch (step.action) {
    case presets::LockCodeAction::OpenFactoryPage:
      // Only the page changes: no button is highlighted, the page code stays.
      controls_.FactoryPageOpened = true;
      form_.pageControl().setActivePage(FactoryPage);
      break;
    case presets::LockCodeAction::RefusedWhileLocked:
      message(presets::ConfirmCaption, presets::LockedPanelText().in(language()));
      break;
    case presets::LockCodeAction::WriteLockCode:
      model.WriteParameter(presets::LockCodeAddress, step.value);
      break;
    // Unlocking enables all four lock boxes again and records the panel as unlocked.
    case presets::LockCodeAction::Unlock:
      controls_.PanelLockState = presets::PanelUnlocked;
      setLockGroupsEnabled(true);
      message(presets::ConfirmCaption, presets::UnlockedText().in(language()));
      break;
    case presets::LockCodeAction::NotANumber:
      message(presets::ConfirmCaption, presets::NotANumberText().in(language()));
      break;
    case presets::LockCodeAction::Nothing:
      break;
  }
}

// A factory code problem in the settings file is printed to stderr, and sent to the link log only
// when a link exists.
void SystemHandlers::CheckSettings() {
  const presets::Settings settings = presets::LoadSettings(settingsPath);
  if (settings.FactoryCodeProblem.empty()) return;
  const std::string line = settingsPath.string() + ": " + settings.FactoryCodeProblem;
  std::fprintf(stderr, "zorvi51: %s\n", line.c_str());
  if (link_) link_->logLine(line);
}

}  // namespace app
