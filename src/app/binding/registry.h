// The parameter map: for every parameter address the control that shows it
// (`ControlMap`) and its value pane (`PaneMap`), the fixed rows of buttons and
// meters that other parts address by position, and the initial store values.
// The bindings come from the page tables that also create the controls, so
// the two can never disagree.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "app/binding/screen_parts.h"
#include "params/groups.h"
#include "params/parameter_model.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace app {

// One entry of the map: the control named `control` shows `address`; `pane`,
// when not empty, is its value pane. The dummy edit "Example" marks an
// address without a control of its own.
struct Binding {
  int address = 0;
  std::string_view control;
  std::string_view pane;
  // The row's label, when the row has one (the compare list names the parameter by it).
  const char* zh = nullptr;
  const char* en = nullptr;
};

inline constexpr std::string_view DummyName = "Example";

class Registry {
 public:
  using Row = std::array<toolkit::Control*, params::ImageSlots>;

  // Fills both maps from the bindings, the fixed rows from the form, then
  // tags every mapped control and sets the store to 1
  // below every group's size (inside a bulk update). A binding naming a
  // control the form lacks is a programming error (std::logic_error).
  // The button rows come from the controls the page builder recorded.
  void BuildRegistry(toolkit::Form& form, std::span<const Binding> bindings, const ScreenParts& parts,
                     params::ParameterModel& model);

  // Lookups by address; nullptr for an empty entry or an address outside the map.
  toolkit::Control* controlAt(int address) const;
  toolkit::Control* paneAt(int address) const;
  bool isDummy(const toolkit::Control* control) const { return control && control == Example; }

  std::array<Row, params::GroupCount> ControlMap{};
  std::array<Row, params::GroupCount> PaneMap{};

  std::vector<toolkit::PictureButton*> TabButtons;  // FormTabBtn1..9, by page index
  std::vector<toolkit::Button*> FbeButtons;         // MicFBEBtn1..4
  std::vector<toolkit::Button*> ModeChoiceButtons;  // ModeChoiceBtn1..2
  std::vector<toolkit::Button*> PitchButtons;       // PitchBtn1..15
  std::vector<toolkit::LevelMeter*> MeterList;      // the nine signal meters, level-report order

  toolkit::Edit* Example = nullptr;

 private:
  void FillRows(const ScreenParts& parts);
};

}  // namespace app
