#include "app/eq_stepping.h"

#include <charconv>

#include "app/page_selection.h"
#include "eq/text_to_raw.h"
#include "params/value_kinds.h"

namespace za {

namespace {
constexpr int OffKind = 22;  // the noise-gate threshold, "OFF" at its bottom

bool IsWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// Keeps "-", "." and the digits: "20600.0Hz" reads 20600.0, "-24.0dB" -24.0.
std::string NumberPart(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) kept += c;
  return kept;
}

bool PassesKeyFilter(char key) { return key == '\b' || key == '\r' || key == '-' || key == '.' || (key >= '0' && key <= '9'); }
}  // namespace

EqStepping::EqStepping(MainForm& form, zp::ParameterControls& controls, PageSelection& pages)
    : form_(form), controls_(controls), pages_(pages) {}

int EqStepping::WireValueEdits() {
  int wired = 0;
  for (const auto& owned : form_.controls()) {
    if (owned->kind() != zt::Kind::Edit || owned->name() == zp::DummyName) continue;
    auto& edit = static_cast<zt::Edit&>(*owned);
    if (edit.passwordChar() != 0 || !IsWholeNumber(edit.hint())) continue;
    edit.OnClick = [this](zt::Control& sender) { MusFreEdit1Click(sender); };
    edit.OnKeyPress = [this](zt::Edit& sender, char& key) { MusFreEdit1KeyPress(sender, key); };
    edit.OnKeyDown = [this](zt::Edit& sender, int& key) { MusFreEdit1KeyDown(sender, key); };
    edit.OnExit = [this](zt::Edit&) { MusFreEdit1Exit(); };
    edit.OnMouseWheel = [this](zt::Edit&, int delta) { FormMouseWheel(delta); };
    ++wired;
  }
  form_.get<zt::Button>("EQResetBtn").OnClick = [this](zt::Control&) { EQResetBtnClick(); };
  return wired;
}

zt::Edit* EqStepping::FocusedEdit() const {
  zt::Control* focused = controls_.registry().FocusedControl;
  if (!focused || focused->kind() != zt::Kind::Edit || controls_.registry().isDummy(focused)) return nullptr;
  return static_cast<zt::Edit*>(focused);
}

void EqStepping::RestoreLastGoodText(zt::Edit& edit) { edit.setText(LastGoodText); }

void EqStepping::MusFreEdit1Click(zt::Control& edit) {
  zt::Control* c = controls_.registry().controlAt(edit.tag());
  if (!c || c->kind() != zt::Kind::Edit || controls_.registry().isDummy(c)) return;
  if (zp::KindFromHint(c->hint()) > 7) {
    auto& slider = form_.get<zt::GroupBox>("ComObjectGroup");
    slider.setEnabled(true);
    slider.setBorderColour(ActiveSliderBorder);
  }
  controls_.registry().FocusedControl = c;
  c->setFocus();
  WheelStepping = true;
  LastGoodText = static_cast<zt::Edit*>(c)->text();

  // Rewritten and stored, not sent: the value did not change.
  zp::ParameterModel& model = controls_.model();
  const bool refreshing = model.Refreshing;
  model.Refreshing = true;
  StepFocusedValue(zp::StepNone);
  model.Refreshing = refreshing;
}

void EqStepping::MusFreEdit1KeyPress(zt::Edit& edit, char& key) {
  controls_.registry().FocusedControl = &edit;
  if (!PassesKeyFilter(key)) {
    key = 0;
    return;
  }
  if (key == '\r') MusFreEdit1Exit();
}

void EqStepping::MusFreEdit1KeyDown(zt::Edit&, int key) {
  if (key == KeyUp || key == KeyRight) StepFocusedValue(zp::StepUp);
  else if (key == KeyDown || key == KeyLeft) StepFocusedValue(zp::StepDown);
}

void EqStepping::MusFreEdit1Exit() {
  zt::Edit* edit = FocusedEdit();
  if (!edit) return;
  if (edit->text().empty()) RestoreLastGoodText(*edit);
  else StepFocusedValue(zp::StepNone);
}

bool EqStepping::FormMouseWheel(int delta) {
  if (!WheelStepping) return false;
  if (delta > 0) StepFocusedValue(zp::StepUp);
  else if (delta < 0) StepFocusedValue(zp::StepDown);
  return true;
}

void EqStepping::StepFocusedValue(int step) {
  zt::Edit* edit = FocusedEdit();
  if (!edit) return;
  std::string number = NumberPart(edit->text());
  if (edit->hint() == std::to_string(OffKind) && edit->text() == "OFF") number = "-90";
  if (number.empty()) {
    RestoreLastGoodText(*edit);
    return;
  }
  double x = 0;
  if (!ParseNumber(number, x)) {
    RestoreLastGoodText(*edit);
    return;
  }
  if (edit->hint().empty()) {
    form_.dialogs().message("Zorvi5.1 Audio Effect Controller", "error");
    RestoreLastGoodText(*edit);
    return;
  }
  if (!IsWholeNumber(edit->hint())) {
    RestoreLastGoodText(*edit);
    return;
  }
  const int kind = zp::KindFromHint(edit->hint());
  controls_.ApplyValue(*edit, step, zp::EditMode, ze::TextToRaw(kind, x));
  LastGoodText = edit->text();
}

void EqStepping::EQResetBtnClick() {
  const bool chinese = form_.LanguageIndex == 1;
  if (!form_.dialogs().ask("Confirm", chinese ? "重置所有EQ参数?" : "Reset all EQ parameters?")) return;
  zp::ParameterModel& model = controls_.model();
  const int group = model.CurrentEqGroup;
  model.ResetEq(group);
  if (group < 0 || group >= zp::GroupCount || !controls_.drawEq) return;
  controls_.drawEq(controls_.FocusedBand[static_cast<std::size_t>(group)], pages_.CurrentPageCode / 256);
}

}  // namespace za
