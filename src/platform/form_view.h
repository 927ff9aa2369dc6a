// Builds the widgets of a whole form: one peer per control, parented as the
// controls are, created in the form's creation order.
#pragma once

#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/widget_peer.h"
#include "toolkit/form.h"

namespace platform {

class FormView {
 public:
  // Widgets of controls without a parent go into `root`.
  FormView(toolkit::Form& form, QWidget* root);
  ~FormView();

  QWidget* widgetOf(const toolkit::Control& control) const;
  QWidget* widgetOf(const std::string& name) const;
  // Creates peers for controls added to the form after construction.
  void addNewControls();

 private:
  void addPeer(toolkit::Control& control);

  toolkit::Form& form_;
  QWidget* root_;
  std::vector<std::unique_ptr<WidgetPeer>> peers_;
  std::unordered_map<const toolkit::Control*, WidgetPeer*> byControl_;
};

}  // namespace platform
