// Buttons that show their value by colour: EQ pass, the mutes, and the rows
// of the feedback eliminator, the pitch shift and the signal work mode, whose
// values live in hidden combo boxes (FBE, pitch) or at address 24 (work mode).
#include "app/handlers/edit_handlers.h"

namespace app {

namespace {
constexpr int SignalWorkModeAddress = 24;  // 0 manual, 1 auto

// The row's button at the box's item index; nullptr when the box holds none,
// and then no button of the row stays lit: a value past the row (from the
// processor or a file) matches none of them.
toolkit::Button* RowButtonAt(const std::vector<toolkit::Button*>& row, int index) {
  if (index < 0 || index >= static_cast<int>(row.size())) {
    for (toolkit::Button* b : row) b->setColour(app::OffColour);
    return nullptr;
  }
  return row[static_cast<std::size_t>(index)];
}
}  // namespace

void EditHandlers::onEqPassClicked(toolkit::Control& button) {
  const int value = controls_.ToggleButtonState(button);
  // The button is shared by every page; its Tag names the page's group.
  const int group = params::GroupOf(button.tag());
  if (group >= 0 && group < params::GroupCount) controls_.EqPassState[static_cast<std::size_t>(group)] = value;
  model_.WriteParameter(button.tag(), value);
  form_.get<toolkit::Label>("EQPassLabel").setVisible(value != 0);
}

void EditHandlers::onMuteClicked(toolkit::Control& button) {
  // OnColour means muted.
  model_.WriteParameter(button.tag(), controls_.ToggleButtonState(button));
}

void EditHandlers::onFbeButtonClicked(toolkit::Control& button) {
  auto& box = *controls_.parts().fbe.box;
  box.setItemIndex(button.tag());
  onFbeChosen(box);
}

void EditHandlers::onFbeChosen(toolkit::ComboBox& box) {
  const auto& row = registry_.FbeButtons;
  toolkit::Button* button = RowButtonAt(row, box.itemIndex());
  if (!button) return;
  model_.WriteParameter(box.tag(), controls_.SelectInButtonRow(*button, row));
}

void EditHandlers::onPitchButtonClicked(toolkit::Control& button) {
  auto& box = form_.get<toolkit::ComboBox>("MusPitchBox");
  box.setItemIndex(button.tag());
  onPitchChosen(box);
}

void EditHandlers::onPitchChosen(toolkit::ComboBox& box) {
  const auto& row = registry_.PitchButtons;
  toolkit::Button* button = RowButtonAt(row, box.itemIndex());
  if (!button) return;
  controls_.SelectInButtonRow(*button, row);
  // Item 7 is "OFF"; 0..6 lower the pitch (B7..B1), 8..14 raise it (#1..#7).
  model_.WriteParameter(box.tag(), box.itemIndex());
}

void EditHandlers::onModeChoiceClicked(toolkit::Control& button) {
  const int value = controls_.SelectInButtonRow(button, registry_.ModeChoiceButtons);
  model_.WriteParameter(SignalWorkModeAddress, value);
  controls_.SettleMusicInput();
}

}  // namespace app
