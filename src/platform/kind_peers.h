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
#include "platform/widget_peer.h"
#include "toolkit/controls.h"

namespace zq {

// Text and containers (text_peers.cpp).
class LabelPeer : public PeerOf<zt::Label, QLabel> {
 public:
  LabelPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
  bool filter(QEvent* event) override;
};

class StatusPanePeer : public PeerOf<zt::StatusPane, QLabel> {
 public:
  StatusPanePeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
};

class GroupBoxPeer : public PeerOf<zt::GroupBox, QGroupBox> {
 public:
  GroupBoxPeer(zt::Control& control, QWidget* parent) : PeerOf(control, new QGroupBox(parent)) {}
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
};

class PanelPeer : public PeerOf<zt::Panel, QFrame> {
 public:
  PanelPeer(zt::Control& control, QWidget* parent) : PeerOf(control, new QFrame(parent)) {}
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
  bool filter(QEvent* event) override { return forwardMouse(event, true, false); }
};

// Buttons (button_peers.cpp).
class ButtonPeer : public PeerOf<zt::Button, QPushButton> {
 public:
  ButtonPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
};

class PictureButtonPeer : public PeerOf<zt::PictureButton, QPushButton> {
 public:
  PictureButtonPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override { applyStyle(); }
 private:
  void applyStyle();
};

class RadioButtonPeer : public PeerOf<zt::RadioButton, QRadioButton> {
 public:
  RadioButtonPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
};

// Fields a person edits (input_peers.cpp).
class EditPeer : public PeerOf<zt::Edit, QLineEdit> {
 public:
  EditPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
  bool filter(QEvent* event) override;
 private:
  bool filterKey(QEvent* event);
};

class ComboBoxPeer : public PeerOf<zt::ComboBox, QComboBox> {
 public:
  ComboBoxPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
};

class TrackBarPeer : public PeerOf<zt::TrackBar, QSlider> {
 public:
  TrackBarPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  void applyLook() override;
  bool filter(QEvent* event) override { return forwardMouse(event, false, false); }
};

class ValueListPeer : public PeerOf<zt::ValueList, QTableWidget> {
 public:
  ValueListPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
};

// Displays (display_peers.cpp).
class LevelMeterPeer : public PeerOf<zt::LevelMeter, LevelMeterWidget> {
 public:
  LevelMeterPeer(zt::Control& control, QWidget* parent) : PeerOf(control, new LevelMeterWidget(parent)) {}
 protected:
  void apply(zt::Property property) override;
  bool filter(QEvent* event) override;
};

class ProgressBarPeer : public PeerOf<zt::ProgressBar, QProgressBar> {
 public:
  ProgressBarPeer(zt::Control& control, QWidget* parent) : PeerOf(control, new QProgressBar(parent)) {}
 protected:
  void apply(zt::Property property) override;
};

class ImagePeer : public PeerOf<zt::Image, CanvasWidget> {
 public:
  ImagePeer(zt::Control& control, QWidget* parent) : PeerOf(control, new CanvasWidget(parent)) {}
 protected:
  void apply(zt::Property property) override;
  bool filter(QEvent* event) override { return forwardMouse(event, true, false); }
};

class PageControlPeer : public PeerOf<zt::PageControl, QStackedWidget> {
 public:
  PageControlPeer(zt::Control& control, QWidget* parent) : PeerOf(control, new QStackedWidget(parent)) {}
 protected:
  void apply(zt::Property property) override;
};

class MemoPeer : public PeerOf<zt::Memo, QPlainTextEdit> {
 public:
  MemoPeer(zt::Control& control, QWidget* parent);
 protected:
  void apply(zt::Property property) override;
  bool filter(QEvent* event) override;
 private:
  void sync();
  std::uint64_t linesShown_ = 0, clearsShown_ = 0;
  bool syncPending_ = false;
};

}  // namespace zq
