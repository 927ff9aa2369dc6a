#include "app/document/edit_history.h"

#include <algorithm>

namespace app {


EditHistory::EditHistory(params::ParameterModel& model) : model_(model) { model_.setWriteObserver(this); }

EditHistory::~EditHistory() { model_.setWriteObserver(nullptr); }

void EditHistory::startStep(const void* source) {
  open_.emplace();
  openSource_ = source;
  held_ = false;
}

void EditHistory::actionBegins(const void* source) {
  if (depth_++ > 0) return;
  // A held gesture goes on while its own control acts; anything else starts a step.
  if (open_ && !(held_ && source == openSource_)) seal();
  if (!open_) startStep(source);
}

void EditHistory::actionEnds(const void*) {
  if (depth_ > 0) --depth_;
  if (depth_ == 0 && !held_) seal();
}

void EditHistory::hold(const void* source) {
  if (open_ && openSource_ != source) {
    if (depth_ > 0) {
      // Held from inside another control's action (a press on a marker): the
      // step of that action becomes the held one.
      openSource_ = source;
    } else {
      seal();
    }
  }
  if (!open_) startStep(source);
  held_ = true;
}

void EditHistory::letGo(const void* source) {
  if (!held_ || source != openSource_) return;
  held_ = false;
  if (depth_ == 0) seal();
}

void EditHistory::parameterWritten(const params::ParameterWrite& write) {
  if (replaying_) return;
  // The system group holds commands and access state (modes, role, password,
  // lock code), not settings: none of it is undone.
  if (params::GroupOf(write.target) == params::GroupSystem) return;
  const bool loose = !open_;
  if (loose) startStep(nullptr);
  auto& changes = open_->changes;
  auto same = std::find_if(changes.begin(), changes.end(),
                           [&](const params::ParameterWrite& c) { return c.target == write.target; });
  if (same == changes.end()) {
    if (write.before != write.after) changes.push_back(write);
  } else {
    same->after = write.after;  // the first value before the gesture stays
  }
  if (loose) seal();
  else notify();
}

void EditHistory::seal() {
  if (!open_) return;
  EditStep step = std::move(*open_);
  open_.reset();
  openSource_ = nullptr;
  held_ = false;
  std::erase_if(step.changes, [](const params::ParameterWrite& c) { return c.before == c.after; });
  if (step.changes.empty()) return;
  undo_.push_back(std::move(step));
  if (undo_.size() > MaxSteps) undo_.pop_front();
  redo_.clear();
  notify();
}

bool EditHistory::allowed(const EditStep& step) const {
  if (!mayWrite) return true;
  return std::all_of(step.changes.begin(), step.changes.end(),
                     [&](const params::ParameterWrite& c) { return mayWrite(c.address); });
}

void EditHistory::replay(const EditStep& step, bool backwards) {
  replaying_ = true;
  // Each store address goes back to (or forward to) exactly its recorded value,
  // the mic EQ link's copies included.
  auto write = [&](const params::ParameterWrite& c) { model_.RestoreValue(c.target, backwards ? c.before : c.after); };
  if (backwards) std::for_each(step.changes.rbegin(), step.changes.rend(), write);
  else std::for_each(step.changes.begin(), step.changes.end(), write);
  replaying_ = false;
  model_.RebuildImage();
  if (afterReplay) afterReplay();
}

EditHistory::Outcome EditHistory::undo() { return step(undo_, redo_, true); }

EditHistory::Outcome EditHistory::redo() { return step(redo_, undo_, false); }

EditHistory::Outcome EditHistory::step(std::deque<EditStep>& from, std::deque<EditStep>& to, bool backwards) {
  if (depth_ == 0) seal();  // a drag still held ends here
  if (from.empty()) return Outcome::Nothing;
  if (!allowed(from.back())) return Outcome::Refused;
  EditStep taken = std::move(from.back());
  from.pop_back();
  replay(taken, backwards);
  to.push_back(std::move(taken));
  notify();
  return Outcome::Done;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  open_.reset();
  openSource_ = nullptr;
  held_ = false;
  notify();
}

}  // namespace app
