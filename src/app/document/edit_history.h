// Undo and redo of a person's edits. The history hears every change at the one
// owner of writes (ParameterModel::WriteParameter) and groups the changes of one
// gesture into one step by the person's actions on the form: a click, a typed
// value, a combo choice, a wheel step are one action each; a track bar's drag
// and a marker's drag are one held gesture from the press until the last value
// of the drag is written. An undo writes the old values back through
// WriteParameter, so a connected processor receives them as any edit.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "params/parameter_model.h"

namespace app {

struct EditStep {
  std::vector<params::ParameterWrite> changes;  // in the order first written; one per store address
};

class EditHistory final : public params::WriteObserver {
 public:
  static constexpr std::size_t MaxSteps = 5000;

  explicit EditHistory(params::ParameterModel& model);
  ~EditHistory() override;
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // The person's actions, keyed by what they act on (a control).
  void actionBegins(const void* source);
  void actionEnds(const void* source);
  void hold(const void* source);
  void letGo(const void* source);

  void parameterWritten(const params::ParameterWrite& write) override;

  enum class Outcome { Done, Nothing, Refused };
  Outcome undo();
  Outcome redo();
  // A download, a mode load or an upload: the values now come from elsewhere.
  void clear();

  bool canUndo() const { return !undo_.empty() || hasOpenChanges(); }
  bool canRedo() const { return !redo_.empty() && !hasOpenChanges(); }
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }

  // Whether the person may now write the value at an address (as WriteParameter
  // was given it): a locked group, a role without the right or a transfer under
  // way refuses the whole step. Unset allows everything.
  std::function<bool(int address)> mayWrite;
  // After an undo or redo wrote its values: show them (rebuild and refresh).
  std::function<void()> afterReplay;
  // The history changed (buttons, title).
  std::function<void()> changed;

 private:
  bool hasOpenChanges() const { return open_.has_value() && !open_->changes.empty(); }
  void startStep(const void* source);
  void seal();
  bool allowed(const EditStep& step) const;
  void replay(const EditStep& step, bool backwards);
  // Takes the last step of one list, writes it (backwards: its old values) and puts it on the other.
  Outcome step(std::deque<EditStep>& from, std::deque<EditStep>& to, bool backwards);
  void notify() {
    if (changed) changed();
  }

  params::ParameterModel& model_;
  std::deque<EditStep> undo_;
  std::deque<EditStep> redo_;
  std::optional<EditStep> open_;
  const void* openSource_ = nullptr;
  bool held_ = false;
  int depth_ = 0;
  bool replaying_ = false;
};

}  // namespace app
