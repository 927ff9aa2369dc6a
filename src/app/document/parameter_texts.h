// Parameters as a person reads them, for the compare list and the preset
// tool's diff: the page an address belongs to, its name from the row label
// that shows it on screen (or its band and field), and a raw value in the
// units its control shows. Both languages (1 Chinese, anything else English).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/binding/registry.h"

namespace app {

class ParameterTexts {
 public:
  ParameterTexts(const Registry& registry, std::span<const Binding> bindings);

  std::string pageOf(int address, int language) const;
  // The parameter's caption, as zorvi51-ctl's names, the compare list and the
  // preset tool's diff all give it: the row's label, or the band's group box,
  // number and column head, after the bank's word where a pair shares the controls.
  std::string nameOf(int address, int language) const;
  // The parameter's name for zorvi51-ctl get and set: its control's name, with
  // Rvb or Mic2 for the second bank of a pair (RvbGainEdit1, Mic2FreEdit3).
  std::string keyOf(int address) const;
  // The value as the control at the address shows it, with the raw value for
  // anything no control shows; the raw number when it lies outside the control's range.
  std::string valueText(int address, int value, int language) const;

 private:
  const Binding* bindingAt(int address) const;

  const Registry& registry_;
  std::vector<Binding> bindings_;
};

}  // namespace app
