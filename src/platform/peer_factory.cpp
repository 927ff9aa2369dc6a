// The one place that chooses a peer by the control's kind.
#include "platform/kind_peers.h"

namespace platform {

// Builds the widget peer for a control under parent by switching on the control's kind, and hands
// ownership of the peer to the caller. Each listed kind maps to one peer class, constructed from
// the control and the parent widget.
std::unique_ptr<WidgetPeer> WidgetPeer::Create(toolkit::Control& control, QWidget* parent) {
  using toolkit::Kind;
  // Every case returns directly, so leaving the switch means the kind has no case here. Such a
  // control gets a bare QWidget under parent, held by a base WidgetPeer.
  switch (control.kind()) {
    case Kind::Label: return std::make_unique<LabelPeer>(control, parent);
    case Kind::Button: return std::make_unique<ButtonPeer>(control, parent);
    case Kind::PictureButton: return std::make_unique<PictureButtonPeer>(control, parent);
    case Kind::Edit: return std::make_unique<EditPeer>(control, parent);
    case Kind::ComboBox: return std::make_unique<ComboBoxPeer>(control, parent);
    case Kind::TrackBar: return std::make_unique<TrackBarPeer>(control, parent);
    case Kind::StatusPane: return std::make_unique<StatusPanePeer>(control, parent);
    case Kind::GroupBox: return std::make_unique<GroupBoxPeer>(control, parent);
    case Kind::Panel: return std::make_unique<PanelPeer>(control, parent);
    case Kind::RadioButton: return std::make_unique<RadioButtonPeer>(control, parent);
    case Kind::LevelMeter: return std::make_unique<LevelMeterPeer>(control, parent);
    case Kind::ProgressBar: return std::make_unique<ProgressBarPeer>(control, parent);
    case Kind::ValueList: return std::make_unique<ValueListPeer>(control, parent);
    case Kind::Image: return std::make_unique<ImagePeer>(control, parent);
    case Kind::PageControl: return std::make_unique<PageControlPeer>(control, parent);
    case Kind::Memo: return std::make_unique<MemoPeer>(control, parent);
  }
  // A kind without a peer of its own still gets a place on the screen.
  return std::unique_ptr<WidgetPeer>(new WidgetPeer(control, new QWidget(parent)));
}

}  // namespace platform
