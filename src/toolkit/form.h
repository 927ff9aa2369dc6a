// A window's worth of controls, owned in creation order and found by name.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/control.h"

namespace toolkit {

class Form {
 public:
  explicit Form(std::string name) : name_(std::move(name)) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  // Creates a control owned by this form; names are unique within a form.
  template <class T, class... Args>
  T& add(const std::string& name, Control* parent = nullptr, Rect bounds = {}, Args&&... args) {
    if (byName_.count(name)) throw std::logic_error("duplicate control name: " + name);
    auto control = std::make_unique<T>(*this, name, std::forward<Args>(args)...);
    T& ref = *control;
    ref.setParent(parent);
    ref.setBounds(bounds);
    byName_.emplace(name, control.get());
    controls_.push_back(std::move(control));
    return ref;
  }

  Control* findControl(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }

  // The named control of kind T, or nullptr.
  template <class T>
  T* find(const std::string& name) const {
    return dynamic_cast<T*>(findControl(name));
  }

  // The named control of kind T; a missing one is a programming error.
  template <class T>
  T& get(const std::string& name) const {
    T* control = find<T>(name);
    if (!control) throw std::logic_error("no control named " + name);
    return *control;
  }

  // Every control in creation order.
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  Control* focusedControl() const { return focused_; }
  void setFocusedControl(Control* control) { focused_ = control; }

  // The form's caption (window title) and whether it is on screen.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (onCaptionChanged) onCaptionChanged(caption_);
  }
  // What the window title shows before the caption (the open file); the
  // window follows it through onCaptionChanged too.
  const std::string& titlePrefix() const { return titlePrefix_; }
  void setTitlePrefix(std::string prefix) {
    if (prefix == titlePrefix_) return;
    titlePrefix_ = std::move(prefix);
    if (onCaptionChanged) onCaptionChanged(caption_);
  }
  // The platform's window follows the caption through this.
  std::function<void(const std::string&)> onCaptionChanged;

  // A person's actions on the form's controls, as the user* entry points report
  // them (the edit history groups the writes of one gesture by them).
  void tellUserAction(Control& control, UserAction action) {
    if (onUserAction) onUserAction(control, action);
  }
  std::function<void(Control&, UserAction)> onUserAction;

 private:
  std::string name_;
  std::string caption_;
  std::string titlePrefix_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unordered_map<std::string, Control*> byName_;
  Control* focused_ = nullptr;
};

}  // namespace toolkit
