// The Qt side of one toolkit control: a real widget that follows the control's
// properties and forwards the user's actions through the control's user* entry
// points, so the core never knows whether a person or a test acted. The base
// keeps what every kind shares (place, visibility, font, cursor, the mouse);
// one peer per control kind, chosen once by Create, adds the rest.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "toolkit/control.h"

namespace platform {

class WidgetPeer : public QObject, public toolkit::ControlPeer {
  Q_OBJECT
 public:
  // The peer of the control's kind, with its widget made inside `parent`.
  static std::unique_ptr<WidgetPeer> Create(toolkit::Control& control, QWidget* parent);
  ~WidgetPeer() override;

  toolkit::Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }

  void propertyChanged(toolkit::Property property) final;
  // Applies every property once, after the widget tree is complete.
  void applyAll();

 protected:
  WidgetPeer(toolkit::Control& control, QWidget* widget);

  // The kind's own properties, after the shared ones.
  virtual void apply(toolkit::Property) {}
  // The kind's colours, after the font, whenever colour, font or border change.
  virtual void applyLook() {}
  // The kind's reaction to an event on its widget; true swallows the event.
  virtual bool filter(QEvent*) { return false; }

  // Passes mouse events to the control's mouse handlers. A handled press or
  // move is swallowed when `swallowHandled`; a release also clicks when
  // `clickOnRelease` and the control has a click handler.
  bool forwardMouse(QEvent* event, bool swallowHandled, bool clickOnRelease);
  // True while the peer itself changes the widget: such a change must not come
  // back as a user action.
  bool applying() const { return applying_; }
  QColor textColour() const;
  QColor backColour() const;

  bool eventFilter(QObject* watched, QEvent* event) final;

 private:
  void applyCommon(toolkit::Property property);
  void applyFont();

  toolkit::Control& control_;
  QPointer<QWidget> widget_;
  bool applying_ = false;
};

// A peer that knows its control's and its widget's types.
template <class ControlType, class WidgetType>
class PeerOf : public WidgetPeer {
 protected:
  PeerOf(toolkit::Control& control, WidgetType* widget) : WidgetPeer(control, widget) {}
  ControlType& model() const { return static_cast<ControlType&>(control()); }
  WidgetType* view() const { return static_cast<WidgetType*>(widget()); }
};

}  // namespace platform
