// The Qt side of one toolkit control: a real widget that follows the control's
// properties and forwards the user's actions through the control's user* entry
// points, so the core never knows whether a person or a test acted.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "toolkit/control.h"

namespace zq {

class WidgetPeer : public QObject, public zt::ControlPeer {
  Q_OBJECT
 public:
  WidgetPeer(zt::Control& control, QWidget* widget);
  ~WidgetPeer() override;

  zt::Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }

  void propertyChanged(zt::Property property) override;
  // Applies every property once, after the widget tree is complete.
  void applyAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyCommon(zt::Property property);
  void applyKindSpecific(zt::Property property);
  void connectSignals();
  void applyPalette();

  zt::Control& control_;
  QPointer<QWidget> widget_;
  bool applying_ = false;  // a program-made change must not come back as a user action
  void syncMemo();
  std::uint64_t memoLinesShown_ = 0, memoClearsShown_ = 0;
  bool memoSyncPending_ = false;
};

}  // namespace zq
