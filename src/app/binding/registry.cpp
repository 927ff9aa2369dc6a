/*
 * Builds the address-indexed maps from parameter addresses to the form's controls and value panes,
 * and answers lookups on them. BuildRegistry resolves each binding's control by name and copies
 * the fixed button and meter rows from the recorded screen parts. Then, under one bulk-update
 * scope, it stamps each mapped control with its address as tag and sets every store slot below
 * each group's size to 1. controlAt and paneAt read the maps, so they are only meaningful after
 * BuildRegistry has run.
 */
#include "app/binding/registry.h"

#include <stdexcept>
#include <string>

namespace app {

namespace {

// Only these kinds take the address tag when found in ControlMap; other kinds mapped there keep
// their tag.
bool TakesTagInControlMap(toolkit::Kind kind) {
  using toolkit::Kind;
  return kind == Kind::ComboBox || kind == Kind::TrackBar || kind == Kind::Button ||
         kind == Kind::PictureButton || kind == Kind::Edit;
}

bool TakesTagInPaneMap(toolkit::Kind kind) {
  using toolkit::Kind;
  return kind == Kind::ComboBox || kind == Kind::TrackBar || kind == Kind::StatusPane ||
         kind == Kind::PictureButton || kind == Kind::GroupBox || kind == Kind::Edit;
}

toolkit::Control& Named(toolkit::Form& form, std::string_view name) {
  toolkit::Control* control = form.findControl(std::string(name));
  // A missing name throws instead of leaving a null entry, so a mistyped page table stops the
  // build.
  if (!control) throw std::logic_error("parameter map names a missing control: " + std::string(name));
  return *control;
}

}  // namespace

toolkit::Control* Registry::controlAt(int address) const {
  return params::InImage(address) ? ControlMap[params::GroupOf(address)][params::SlotOf(address)] : nullptr;
}

toolkit::Control* Registry::paneAt(int address) const {
  return params::InImage(address) ? PaneMap[params::GroupOf(address)][params::SlotOf(address)] : nullptr;
}

void Registry::FillRows(const ScreenParts& parts) {
  TabButtons = parts.pageButtons;
  FbeButtons = parts.fbe.buttons;
  ModeChoiceButtons = parts.modeChoice;
  PitchButtons = parts.pitch.buttons;
  MeterList.assign(parts.meters.begin(), parts.meters.end());
}

void Registry::BuildRegistry(toolkit::Form& form, std::span<const Binding> bindings, const ScreenParts& parts,
                             params::ParameterModel& model) {
  Example = &form.get<toolkit::Edit>(std::string(DummyName));
  for (const Binding& b : bindings) {
    if (!params::InImage(b.address)) throw std::logic_error("parameter map address outside the image");
    const int g = params::GroupOf(b.address), s = params::SlotOf(b.address);
    ControlMap[g][s] = &Named(form, b.control);
    // An address bound to the dummy edit with no pane of its own gets the dummy as its pane too,
    // so both lookups return the dummy for it.
    if (!b.pane.empty()) PaneMap[g][s] = &Named(form, b.pane);
    else if (b.control == DummyName) PaneMap[g][s] = Example;
  }
  FillRows(parts);

  // The scope object lives until the function returns, so every setStore below falls inside one
  // bulk update.
  const auto bulk = model.BulkUpdateScope();
  for (int g = 0; g < params::GroupCount; ++g) {
    for (int s = 0; s < params::GroupSize[g]; ++s) {
      if (toolkit::Control* c = ControlMap[g][s]; c && TakesTagInControlMap(c->kind())) c->setTag(params::Address(g, s));
      if (toolkit::Control* p = PaneMap[g][s]; p && TakesTagInPaneMap(p->kind())) p->setTag(params::Address(g, s));
      model.setStore(g, s, 1);
    }
  }
}

}  // namespace app
