// One peer per control kind: each makes its kind's widget, shows the kind's
// own properties on it and reports the person's actions on it.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <cstdint>

#include "platform/custom_widgets.h"
#include "platform/level_meter_widget.h"
#include "platform/widget_peer.h"
#include "toolkit/controls.h"

namespace platform {

// Text and containers (text_peers.cpp).
class LabelPeer : public PeerOf<toolkit::Label, QLabel> {
 public:
  LabelPeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
  bool filter(QEvent* event) override;
};

class StatusPanePeer : public PeerOf<toolkit::StatusPane, QLabel> {
 public:
  StatusPanePeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
};

class GroupBoxPeer : public PeerOf<toolkit::GroupBox, QGroupBox> {
 public:
  // The group box is made as a child of the given parent widget.
  GroupBoxPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QGroupBox(parent)) {}
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
};

class PanelPeer : public PeerOf<toolkit::Panel, QFrame> {
 public:
  PanelPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QFrame(parent)) {}
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
  bool filter(QEvent* event) override { return forwardMouse(event, true, false); }
};

// Buttons (button_peers.cpp).
class ButtonPeer : public PeerOf<toolkit::Button, QPushButton> {
 public:
  ButtonPeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
};

class PictureButtonPeer : public PeerOf<toolkit::PictureButton, QPushButton> {
 public:
  PictureButtonPeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override { applyStyle(); }
 private:
  void applyStyle();
};

class RadioButtonPeer : public PeerOf<toolkit::RadioButton, QRadioButton> {
 public:
  RadioButtonPeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
};

// Fields a person edits (input_peers.cpp).
class EditPeer : public PeerOf<toolkit::Edit, QLineEdit> {
 public:
  // Each edit the person types goes to the model's userType as a std::string; Qt does not emit
  // textEdited for setText, so the model's own changes do not come back.
  EditPeer(toolkit::Control& control, QWidget* parent);
 protected:
  // Acts only on Property::Text, and then also refreshes read-only, password echo and any positive
  // maximum length; setText is skipped when the text already matches, which leaves the caret where
  // it is.
  void apply(toolkit::Property property) override;
  void applyLook() override;
  // Keys go to filterKey. Focus-in records the edit as the form's focused control before OnEnter
  // runs. A wheel event is swallowed only when OnMouseWheel is set.
  bool filter(QEvent* event) override;
 private:
  // Returns true to swallow the key: Up and Down always, Return and Enter always, and an ASCII key
  // from 8 up that the edit refuses; Tab, Left and Right pass through to the widget.
  bool filterKey(QEvent* event);
};

// The wheel over a box or a bar: whole notches, only while the widget has the
// keyboard focus (a click or Tab gave it); resting the pointer on a field
// changes nothing. A fine-grained wheel's part notches add up.
class WheelNotches {
 public:
  // The notches of this event (up positive); 0 when the widget has no focus.
  int take(QEvent* event, const QWidget& widget);

 private:
  // The part notch carried between events: with 120 deltas a step, deltas of 50, 50 and 50 give 0,
  // 0 and then 1 notch, leaving 30.
  int rest_ = 0;
};

class ComboBoxPeer : public PeerOf<toolkit::ComboBox, QComboBox> {
 public:
  // The box takes focus by click and by Tab; activated fires only on the person's choice and goes
  // to userSelect.
  ComboBoxPeer(toolkit::Control& control, QWidget* parent);
 protected:
  // Items clears and refills the box, dropping characters 0 to 31; Items or ItemIndex then sets
  // the current index.
  void apply(toolkit::Property property) override;
  void applyLook() override;
  // Swallows every wheel event. Notches up lower the index: at index 2 of 5, two notches up select
  // 0, and three notches also select 0 because of the clamp.
  bool filter(QEvent* event) override;
 private:
  WheelNotches wheel_;
};

class TrackBarPeer : public PeerOf<toolkit::TrackBar, QSlider> {
 public:
  // The slider is vertical when the control is taller than it is wide; applying() stops the
  // model's own position changes from coming back through valueChanged.
  TrackBarPeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  void applyLook() override;
  // Other events go to forwardMouse; each wheel notch moves by singleStep through setValue, so
  // valueChanged reports the change to userSetPosition as a drag would.
  bool filter(QEvent* event) override;
 private:
  WheelNotches wheel_;
};

class ValueListPeer : public PeerOf<toolkit::ValueList, QTableWidget> {
 public:
  // Two columns, whole rows selected one at a time, no editing; a cell click selects its row in
  // the model.
  ValueListPeer(toolkit::Control& control, QWidget* parent);
 protected:
  // Items rebuilds every row at 20 pixels high, then reapplies the selection and the headers split
  // at the caption's tab: "Name\tValue" gives Name and Value, and a caption with no tab leaves the
  // second header empty.
  void apply(toolkit::Property property) override;
};

// Displays (display_peers.cpp).
class LevelMeterPeer : public PeerOf<toolkit::LevelMeter, LevelMeterWidget> {
 public:
  LevelMeterPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new LevelMeterWidget(parent)) {}
 protected:
  void apply(toolkit::Property property) override;
  bool filter(QEvent* event) override;
};

class ProgressBarPeer : public PeerOf<toolkit::ProgressBar, QProgressBar> {
 public:
  ProgressBarPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QProgressBar(parent)) {}
 protected:
  void apply(toolkit::Property property) override;
};

class ImagePeer : public PeerOf<toolkit::Image, CanvasWidget> {
 public:
  ImagePeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new CanvasWidget(parent)) {}
 protected:
  void apply(toolkit::Property property) override;
  bool filter(QEvent* event) override { return forwardMouse(event, true, false); }
};

class PageControlPeer : public PeerOf<toolkit::PageControl, QStackedWidget> {
 public:
  PageControlPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QStackedWidget(parent)) {}
 protected:
  void apply(toolkit::Property property) override;
};

class MemoPeer : public PeerOf<toolkit::Memo, QPlainTextEdit> {
 public:
  MemoPeer(toolkit::Control& control, QWidget* parent);
 protected:
  void apply(toolkit::Property property) override;
  bool filter(QEvent* event) override;
 private:
  void sync();
  std::uint64_t linesShown_ = 0, clearsShown_ = 0;
  bool syncPending_ = false;
};

}  // namespace platform
