// The one place that wires each control's handler, by the role the page
// tables gave the control.

#include "app/handlers/edit_handlers.h"
#include "params/value_kinds.h"

namespace app {

// Takes the model and the registry from the controls object rather than as separate arguments, so
// the handlers always work on the same model and registry as the controls they refresh; every
// reference must outlive the handlers.
EditHandlers::EditHandlers(MainForm& form, app::ParameterControls& controls, PageSelection& pages, EditFocus& focus)
    : form_(form),
      model_(controls.model()),
      controls_(controls),
      registry_(controls.registry()),
      pages_(pages),
      focus_(focus) {}

// The system volume bars are wired from the controls' own volume parts, not from the role list;
// then each binding is wired in list order, and since each one assigns OnChange or OnClick, a
// control listed twice keeps the handler of its last binding.
void EditHandlers::Attach(std::span<const RoleBinding> roles) {
  AttachVolumeBars();
  for (const RoleBinding& binding : roles) attachRole(binding);
}

void EditHandlers::attachRole(const RoleBinding& binding) {
  toolkit::Control& control = *binding.control;
  // The three helpers cast the control to the kind its role implies, so a role must only be given
  // to a control of that kind. The stored lambdas capture this and the member pointer by value, so
  // they stay valid after attachRole returns, as long as the handlers object lives; the helpers'
  // own [&] capture is used only during this call.
  const auto onBox = [&](void (EditHandlers::*handler)(toolkit::ComboBox&)) {
    static_cast<toolkit::ComboBox&>(control).OnChange = [this, handler](toolkit::ComboBox& box) { (this->*handler)(box); };
  };
  const auto onBar = [&](void (EditHandlers::*handler)(toolkit::TrackBar&)) {
    static_cast<toolkit::TrackBar&>(control).OnChange = [this, handler](toolkit::TrackBar& bar) { (this->*handler)(bar); };
  };
  const auto onClick = [&](void (EditHandlers::*handler)(toolkit::Control&)) {
    control.OnClick = [this, handler](toolkit::Control& button) { (this->*handler)(button); };
  };
  // A role missing from this switch gets no handler here, and a control whose event is already set
  // keeps it.
  switch (binding.role) {
    case Role::EqTypeChosen: onBox(&EditHandlers::onEqTypeChosen); break;
    case Role::FilterTypeChosen: onBox(&EditHandlers::onFilterTypeChosen); break;
    case Role::SwitchChosen: onBox(&EditHandlers::onSwitchChosen); break;
    case Role::LevelBarMoved:
      onBar(&EditHandlers::onLevelBarMoved);
      // The pane reads the bar's position from the start: a refresh that leaves
      // a bar where it stands raises no change event to fill it.
      if (toolkit::Control* pane = binding.pane)
        pane->setCaption(params::ValueKindText(params::KindFromHint(pane->hint()),
                                           static_cast<toolkit::TrackBar&>(control).position()));
      break;
    case Role::CommonBarMoved: onBar(&EditHandlers::onCommonBarMoved); break;
    case Role::EqPassClicked: onClick(&EditHandlers::onEqPassClicked); break;
    case Role::MuteClicked: onClick(&EditHandlers::onMuteClicked); break;
    case Role::FbeButtonClicked: onClick(&EditHandlers::onFbeButtonClicked); break;
    case Role::FbeChosen: onBox(&EditHandlers::onFbeChosen); break;
    case Role::PitchButtonClicked: onClick(&EditHandlers::onPitchButtonClicked); break;
    case Role::PitchChosen: onBox(&EditHandlers::onPitchChosen); break;
    case Role::ModeChoiceClicked: onClick(&EditHandlers::onModeChoiceClicked); break;
    case Role::EchoToReverbClicked: onClick(&EditHandlers::onEchoToReverbClicked); break;
    case Role::MicAToMicBClicked: onClick(&EditHandlers::onMicAToMicBClicked); break;
    case Role::MicLinkChosen: onBox(&EditHandlers::onMicLinkChosen); break;
    default: break;  // the System page's own roles: SystemHandlers
  }
}

}  // namespace app
