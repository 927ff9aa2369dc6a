/*
 * Mirrors a toolkit form's controls as Qt widgets, one peer per control. The peers are kept in
 * creation order in peers_ and found by control through byControl_. addNewControls can run again
 * after controls are added; it skips controls that already have a peer. Only the peers created in
 * that round are initialised and raised.
 */
#include "platform/form_view.h"

#include <QStackedWidget>


namespace platform {

FormView::FormView(toolkit::Form& form, QWidget* root) : form_(form), root_(root) { addNewControls(); }

FormView::~FormView() {
  // Widgets are owned by their Qt parents; the peers only detach.
  peers_.clear();
}

void FormView::addNewControls() {
  // The first index of this round's peers, so the later loops leave older peers alone.
  const std::size_t first = peers_.size();
  std::vector<WidgetPeer*> created;
  for (std::size_t i = 0; i < form_.controls().size(); ++i) {
    toolkit::Control& control = *form_.controls()[i];
    if (byControl_.count(&control)) continue;
    addPeer(control);
  }
  // State is applied only after every new peer exists. Pages of a page control are then not
  // raised, since the stacked widget decides which page shows.
  for (std::size_t i = first; i < peers_.size(); ++i) peers_[i]->applyAll();
  // Later siblings are drawn over earlier ones, as the form's creation order says.
  for (std::size_t i = first; i < peers_.size(); ++i)
    if (peers_[i]->control().kind() != toolkit::Kind::Panel || peers_[i]->control().parent() == nullptr ||
        peers_[i]->control().parent()->kind() != toolkit::Kind::PageControl)
      peers_[i]->widget()->raise();
}

void FormView::addPeer(toolkit::Control& control) {
  // A parent without a peer yet falls back to root_, so parents must come before their children in
  // controls().
  QWidget* parent = root_;
  if (control.parent()) {
    auto it = byControl_.find(control.parent());
    if (it != byControl_.end()) parent = it->second->widget();
  }
  auto peer = WidgetPeer::Create(control, parent);
  QWidget* widget = peer->widget();
  widget->setObjectName(QString::fromStdString(control.name()));
  // Pages go into the stack only when the parent widget really is a QStackedWidget.
  if (control.parent() && control.parent()->kind() == toolkit::Kind::PageControl) {
    if (auto* stack = qobject_cast<QStackedWidget*>(parent)) stack->addWidget(widget);
  }
  byControl_[&control] = peer.get();
  peers_.push_back(std::move(peer));
}

QWidget* FormView::widgetOf(const toolkit::Control& control) const {
  auto it = byControl_.find(&control);
  return it == byControl_.end() ? nullptr : it->second->widget();
}

QWidget* FormView::widgetOf(const std::string& name) const {
  const toolkit::Control* control = form_.findControl(name);
  return control ? widgetOf(*control) : nullptr;
}

}  // namespace platform
