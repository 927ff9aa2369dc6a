#include "app/binding/registry.h"

#include <stdexcept>
#include <string>

namespace za {

namespace {

template <class T>
std::vector<T*> NamedRow(zt::Form& form, std::string_view prefix, int count) {
  std::vector<T*> row;
  for (int i = 1; i <= count; ++i) row.push_back(&form.get<T>(std::string(prefix) + std::to_string(i)));
  return row;
}

bool TakesTagInControlMap(zt::Kind kind) {
  using zt::Kind;
  return kind == Kind::ComboBox || kind == Kind::TrackBar || kind == Kind::Button ||
         kind == Kind::PictureButton || kind == Kind::Edit;
}

bool TakesTagInPaneMap(zt::Kind kind) {
  using zt::Kind;
  return kind == Kind::ComboBox || kind == Kind::TrackBar || kind == Kind::StatusPane ||
         kind == Kind::PictureButton || kind == Kind::GroupBox || kind == Kind::Edit;
}

zt::Control& Named(zt::Form& form, std::string_view name) {
  zt::Control* control = form.findControl(std::string(name));
  if (!control) throw std::logic_error("parameter map names a missing control: " + std::string(name));
  return *control;
}

}  // namespace

zt::Control* Registry::controlAt(int address) const {
  return zp::InImage(address) ? ControlMap[zp::GroupOf(address)][zp::SlotOf(address)] : nullptr;
}

zt::Control* Registry::paneAt(int address) const {
  return zp::InImage(address) ? PaneMap[zp::GroupOf(address)][zp::SlotOf(address)] : nullptr;
}

void Registry::FillRows(zt::Form& form, const ScreenParts& parts) {
  TabButtons = NamedRow<zt::PictureButton>(form, "FormTabBtn", 9);
  FbeButtons = parts.fbe.buttons;
  ModeChoiceButtons = parts.modeChoice;
  PitchButtons = parts.pitch.buttons;
  MeterList.clear();
  for (const char* name : {"MusicSignMeter", "MicSignMeter", "EffectSignMeter", "MLSignMeter", "MRSignMeter",
                           "CenterSignMeter", "SubSignMeter", "SLSignMeter", "SRSignMeter"})
    MeterList.push_back(&form.get<zt::LevelMeter>(name));
}

void Registry::BuildRegistry(zt::Form& form, std::span<const Binding> bindings, const ScreenParts& parts,
                             zp::ParameterModel& model) {
  Example = &form.get<zt::Edit>(std::string(DummyName));
  for (const Binding& b : bindings) {
    if (!zp::InImage(b.address)) throw std::logic_error("parameter map address outside the image");
    const int g = zp::GroupOf(b.address), s = zp::SlotOf(b.address);
    ControlMap[g][s] = &Named(form, b.control);
    if (!b.pane.empty()) PaneMap[g][s] = &Named(form, b.pane);
    else if (b.control == DummyName) PaneMap[g][s] = Example;
  }
  FillRows(form, parts);

  model.BulkUpdate = true;
  for (int g = 0; g < zp::GroupCount; ++g) {
    for (int s = 0; s < zp::GroupSize[g]; ++s) {
      if (zt::Control* c = ControlMap[g][s]; c && TakesTagInControlMap(c->kind())) c->setTag(zp::Address(g, s));
      if (zt::Control* p = PaneMap[g][s]; p && TakesTagInPaneMap(p->kind())) p->setTag(zp::Address(g, s));
      model.setStore(g, s, 1);
    }
  }
  model.BulkUpdate = false;
}

}  // namespace za
