// Roles, the system password and its change, and the lock code. The decisions
// are the pure rules of presets/access_rules; here they act on the controls.
#include "app/system_handlers/system_handlers.h"

#include <cstdio>

#include "app/page_selection.h"
#include "presets/access_rules.h"
#include "presets/device_modes.h"
#include "presets/settings.h"
#include "presets/system_texts.h"

namespace za {

namespace {
constexpr const char* LockGroups[] = {"LockGorpBox1", "LockGorpBox2", "LockGorpBox3", "LockGorpBox4"};
}  // namespace

void SystemHandlers::clearPasswordEdits() {
  for (const char* name : {"SysPassEdit", "SysPanelLabel1", "NewSysPassLabel1", "NewSysPassLabel2"})
    form_.get<zt::Edit>(name).setText("");
}

void SystemHandlers::setLockGroupsEnabled(bool enabled) {
  for (const char* name : LockGroups) form_.get<zt::GroupBox>(name).setEnabled(enabled);
}

void SystemHandlers::onRoleCodeEntered() {
  auto& edit = form_.get<zt::Edit>("SysPassEdit");
  const zp::ParameterModel& model = form_.model();
  if (edit.text().size() == zpre::SystemPasswordLength) {
    controls_.SystemPassword = zpre::FormatSystemPassword(model.image(zp::GroupSystem, zpre::SystemPasswordFirstAddress),
                                                          model.image(zp::GroupSystem, zpre::SystemPasswordSecondAddress));
    if (edit.text() == controls_.SystemPassword) {
      // The right password frees the role buttons once, and only with a link.
      if (online()) {
        edit.setText("");
        form_.get<zt::GroupBox>("SysUserMangerGrop").setEnabled(true);
      }
      return;
    }
  }
  message(zpre::ConfirmCaption, zpre::WrongPasswordText);
  edit.setFocus();
  clearPasswordEdits();
}

void SystemHandlers::onRoleCodeKeyPress(char& key) {
  if (!zpre::PasswordKeyAllowed(key)) {
    key = 0;
    return;
  }
  if (key == '\r') onRoleCodeEntered();
}

void SystemHandlers::onRoleChosen(zt::RadioButton& sender) {
  auto& admin = form_.get<zt::RadioButton>("AdminRadioButton");
  auto& user = form_.get<zt::RadioButton>("UserRadioButton");
  if (!online()) {
    // No role can be chosen without the processor: the click is taken back
    // and both buttons show what they showed before.
    sender.setChecked(sender.checkedBeforeClick());
    return;
  }
  // The two buttons are one group: choosing one clears the other.
  (&sender == &admin ? user : admin).setChecked(false);
  zp::ParameterModel& model = form_.model();
  const bool administrator = admin.checked();
  form_.get<zt::GroupBox>("PassWordGroupBox").setEnabled(administrator);
  form_.setCaption(std::string(za::TitleText) + "[" + (administrator ? admin : user).caption() + "]");
  controls_.PanelLockState = zpre::PanelLockAfterRoleChoice(administrator, model.image(zp::GroupSystem, zpre::LockCodeAddress));
  form_.get<zt::Edit>("SysPassEdit").setText("");
  form_.get<zt::GroupBox>("SysUserMangerGrop").setEnabled(false);
  model.WriteParameter(zpre::RoleAddress, administrator ? zpre::AdministratorRole : 0);
}

void SystemHandlers::onPasswordKeyPress(char& key) {
  if (!zpre::PasswordKeyAllowed(key)) key = 0;
}

void SystemHandlers::onPasswordTyped() {
  auto& old = form_.get<zt::Edit>("SysPanelLabel1");
  auto& fresh = form_.get<zt::Edit>("NewSysPassLabel1");
  auto& again = form_.get<zt::Edit>("NewSysPassLabel2");
  const zpre::PasswordChangeStep step =
      zpre::DecidePasswordChange({old.text(), fresh.text(), again.text(), controls_.SystemPassword, online()});
  if (step.enableNew) fresh.setEnabled(true);
  if (step.enableRepeat) again.setEnabled(true);
  if (step.action == zpre::PasswordChangeAction::None) return;

  std::string digits = fresh.text();
  for (auto* edit : {&old, &fresh, &again}) edit->setText("");
  switch (step.action) {
    case zpre::PasswordChangeAction::Send:
      link_->sendPasswordChange(digits, step.password);
      break;
    case zpre::PasswordChangeAction::Mismatch:
      message(zpre::InformationCaption, zpre::WrongPasswordText);
      break;
    case zpre::PasswordChangeAction::NotANumber:
      message(zpre::ConfirmCaption, zpre::NotANumberText().in(language()));
      break;
    case zpre::PasswordChangeAction::None:
      break;
  }
  digits.assign(digits.size(), '\0');
  fresh.setEnabled(false);
  again.setEnabled(false);
}

void SystemHandlers::onLockCodeEntered() {
  auto& edit = form_.get<zt::Edit>("PanelPassEdit");
  const std::string code = edit.text();
  edit.setText("");
  const zpre::Settings settings = zpre::LoadSettings(settingsPath);
  zp::ParameterModel& model = form_.model();
  const zpre::LockCodeStep step =
      zpre::DecideLockCode({code, settings.FactoryCode, online(), form_.get<zt::RadioButton>("AdminRadioButton").checked(),
                            model.image(zp::GroupSystem, zpre::LockCodeAddress),
                            controls_.PanelLockState == zpre::PanelLocked});
  switch (step.action) {
    case zpre::LockCodeAction::OpenFactoryPage:
      // Only the page changes: no button is highlighted, the page code stays.
      form_.pageControl().setActivePage(FactoryPage);
      break;
    case zpre::LockCodeAction::RefusedWhileLocked:
      message(zpre::ConfirmCaption, zpre::LockedPanelText().in(language()));
      break;
    case zpre::LockCodeAction::WriteLockCode:
      model.WriteParameter(zpre::LockCodeAddress, step.value);
      break;
    case zpre::LockCodeAction::Unlock:
      controls_.PanelLockState = zpre::PanelUnlocked;
      setLockGroupsEnabled(true);
      message(zpre::ConfirmCaption, zpre::UnlockedText().in(language()));
      break;
    case zpre::LockCodeAction::NotANumber:
      message(zpre::ConfirmCaption, zpre::NotANumberText().in(language()));
      break;
    case zpre::LockCodeAction::Nothing:
      break;
  }
}

void SystemHandlers::CheckSettings() {
  const zpre::Settings settings = zpre::LoadSettings(settingsPath);
  if (settings.FactoryCodeProblem.empty()) return;
  const std::string line = settingsPath.string() + ": " + settings.FactoryCodeProblem;
  std::fprintf(stderr, "zorvi51: %s\n", line.c_str());
  if (link_) link_->logLine(line);
}

}  // namespace za
