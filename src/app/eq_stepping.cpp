/*
 * Turns what the person types or steps in a value edit into a raw value. Clicks, keys, leaving an
 * edit and the wheel all meet in StepFocusedValue, which acts on the edit EditFocus holds. It
 * keeps the number part of the text, checks that the Hint is a whole-number value kind, converts
 * the number with TextToRaw and gives ApplyValue the raw value and the step. Text that fails any
 * check puts back EditFocus's LastGoodText.
 */
#include "app/eq_stepping.h"

#include <charconv>

#include "app/page_selection.h"
#include "eq/text_to_raw.h"
#include "params/value_kinds.h"

namespace app {

namespace {
constexpr int OffKind = 22;  // the noise-gate threshold, "OFF" at its bottom

// The whole text must be one int: "12" passes, while "", "1.5", "12a" and a number too large for
// int fail.
bool IsWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// The same whole-text rule for a double, so leftovers of NumberPart such as "-" or "1.2.3" fail
// rather than half-parse.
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

EqStepping::EqStepping(MainForm& form, app::ParameterControls& controls, PageSelection& pages, EditFocus& focus)
    : form_(form), controls_(controls), pages_(pages), focus_(focus) {}

// An edit counts as a value edit only when its Hint parses as a whole number; named dummies and
// password edits are skipped. The reset button is wired as well, but it is not counted.
int EqStepping::WireValueEdits() {
  int wired = 0;
  for (const auto& owned : form_.controls()) {
    if (owned->kind() != toolkit::Kind::Edit || owned->name() == app::DummyName) continue;
    auto& edit = static_cast<toolkit::Edit&>(*owned);
    if (edit.passwordChar() != 0 || !IsWholeNumber(edit.hint())) continue;
    edit.OnClick = [this](toolkit::Control& sender) { MusFreEdit1Click(sender); };
    edit.OnKeyPress = [this](toolkit::Edit& sender, char& key) { MusFreEdit1KeyPress(sender, key); };
    edit.OnKeyDown = [this](toolkit::Edit& sender, int& key) { MusFreEdit1KeyDown(sender, key); };
    edit.OnExit = [this](toolkit::Edit& sender) { MusFreEdit1Exit(sender); };
    edit.OnMouseWheel = [this](toolkit::Edit& sender, int delta) { FormMouseWheel(sender, delta); };
    ++wired;
  }
  form_.get<toolkit::Button>("EQResetBtn").OnClick = [this](toolkit::Control&) { EQResetBtnClick(); };
  return wired;
}

toolkit::Edit* EqStepping::FocusedEdit() const {
  toolkit::Edit* focused = focus_.focused();
  if (!focused || controls_.registry().isDummy(focused)) return nullptr;
  return focused;
}

void EqStepping::RestoreLastGoodText(toolkit::Edit& edit) { edit.setText(focus_.LastGoodText); }

void EqStepping::MusFreEdit1Click(toolkit::Control& edit) {
  // The edit is looked up again through its tag as an address, so only an edit the registry maps
  // there, and not its dummy, gets focused.
  toolkit::Control* c = controls_.registry().controlAt(edit.tag());
  if (!c || c->kind() != toolkit::Kind::Edit || controls_.registry().isDummy(c)) return;
  if (params::KindFromHint(c->hint()) > 7) {
    auto& slider = form_.get<toolkit::GroupBox>("ComObjectGroup");
    slider.setEnabled(true);
    slider.setBorderColour(ActiveSliderBorder);
  }
  // The keyboard focus moves first: the edit it leaves applies its own text
  // while it is still the focused one.
  c->setFocus();
  focus_.Focus(static_cast<toolkit::Edit&>(*c));

  // Rewritten and stored, not sent: the value did not change.
  params::ParameterModel& model = controls_.model();
  // The scope lasts to the end of this function, so the StepNone apply below happens inside it.
  const params::FlagScope refreshing = model.RefreshingScope();
  StepFocusedValue(app::StepNone);
}

void EqStepping::MusFreEdit1KeyPress(toolkit::Edit& edit, char& key) {
  // Focus moves before the filter, so even a rejected key makes this the edit that the keys act
  // on.
  focus_.TakeKeys(edit);
  if (!PassesKeyFilter(key)) {
    key = 0;
    return;
  }
  if (key == '\r') MusFreEdit1Exit(edit);
}

void EqStepping::MusFreEdit1KeyDown(toolkit::Edit& edit, int key) {
  if (key != KeyUp && key != KeyRight && key != KeyDown && key != KeyLeft) return;
  // The arrows step the edit that has the keyboard focus, whatever was focused before.
  if (!focus_.isFocused(edit)) focus_.TakeKeys(edit);
  StepFocusedValue(key == KeyUp || key == KeyRight ? app::StepUp : app::StepDown);
}

void EqStepping::MusFreEdit1Exit(toolkit::Edit& edit) {
  // An edit the person has left for a track bar, or never typed into, has nothing to apply.
  if (!focus_.isFocused(edit) || !FocusedEdit()) return;
  if (edit.text().empty()) RestoreLastGoodText(edit);
  else StepFocusedValue(app::StepNone);
}

bool EqStepping::FormMouseWheel(toolkit::Edit& edit, int delta) {
  // Stays off until a click on an edit or a marker turns it on; a page switch or a moved track bar
  // turns it off again.
  if (!focus_.wheelStepping()) return false;
  // The wheel acts where the pointer is: an edit other than the focused one is focused first.
  if (!focus_.isFocused(edit)) MusFreEdit1Click(edit);
  // The click returns early for a control that the map holds no edit for, which leaves the focus
  // where it was.
  if (!focus_.isFocused(edit)) return false;  // not a value edit of the map
  if (delta > 0) StepFocusedValue(app::StepUp);
  else if (delta < 0) StepFocusedValue(app::StepDown);
  return true;
}

void EqStepping::StepFocusedValue(int step) {
  toolkit::Edit* edit = FocusedEdit();
  if (!edit) return;
  std::string number = NumberPart(edit->text());
  // The threshold's "OFF" holds no digits, so it is read as -90 to step from.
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
  // An empty Hint is the only failure that tells the person, by a dialog, before the text goes
  // back.
  if (edit->hint().empty()) {
    form_.dialogs().message("Zorvi5.1 Audio Effect Controller", "error");
    RestoreLastGoodText(*edit);
    return;
  }
  if (!IsWholeNumber(edit->hint())) {
    RestoreLastGoodText(*edit);
    return;
  }
  // For "-24.0dB" the number is -24.0; TextToRaw converts it for the edit's kind, and ApplyValue
  // applies the step to it.
  const int kind = params::KindFromHint(edit->hint());
  controls_.ApplyValue(*edit, step, app::EditMode, eq::TextToRaw(kind, x));
  // The text that ApplyValue left becomes the fallback for the next bad input.
  focus_.LastGoodText = edit->text();
}

void EqStepping::EQResetBtnClick() {
  const bool chinese = form_.LanguageIndex == 1;
  if (!form_.dialogs().ask("Confirm", chinese ? "重置所有EQ参数?" : "Reset all EQ parameters?")) return;
  params::ParameterModel& model = controls_.model();
  const int group = model.CurrentEqGroup;
  model.ResetEq(group);
  if (group < 0 || group >= params::GroupCount || !controls_.drawEq) return;
  // Redraws the group's focused band; the page code divided by 256 gives the group, so code 512
  // draws in group 2.
  controls_.drawEq(controls_.FocusedBand[static_cast<std::size_t>(group)], pages_.CurrentPageCode / 256);
}

}  // namespace app
