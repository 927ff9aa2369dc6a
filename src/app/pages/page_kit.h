// The tables the pages are made of, and the builder that turns them into
// controls. A row is one labelled control (label text in both languages, the
// control's name and kind, the address it shows, its value kind, items,
// range and value pane); a group is a titled box of rows; a band set is an
// equaliser's bands as a grid. The same rows give the parameter map its
// bindings, so what the screen shows and what the registry binds are one table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/binding/registry.h"
#include "app/binding/screen_parts.h"
#include "app/control_role.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace app::pages {

using Items = std::span<const std::string_view>;

enum class Ctl {
  Edit,        // a value edit: Hint = value kind
  Combo,       // Hint = value kind when it has one
  HiddenCombo, // a combo that a row of buttons stands for
  Bar,         // track bar 0..max with an optional value pane
  Button,      // push button with its own caption
  Masked,      // masked edit (passwords, codes)
  Text,        // plain edit (a file name)
  Value,       // a label showing a value (device ID, version)
  Meter,       // level meter
};

inline constexpr int NoAddress = -1;
inline constexpr int NoKind = -1;

struct Row {
  const char* zh = nullptr;  // the row label: Chinese caption,
  const char* en = nullptr;  // English hint; no label when both are null
  const char* name = nullptr;
  Ctl kind = Ctl::Edit;
  int address = NoAddress;   // bound in the parameter map
  int valueKind = NoKind;    // Hint of edits and combos
  Items items{};
  int max = 0;               // bar range 0..max
  const char* pane = nullptr;
  int paneKind = NoKind;     // Hint of the pane
  const char* captionZh = nullptr;  // button caption
  const char* captionEn = nullptr;
  const char* labelName = nullptr;  // the label's own name where the form fixes it
  const char* hint = nullptr;       // a Hint that is no kind (the volume bars' role)
  int tag = NoAddress;              // a Tag set from the form, not through the map
  Role role = Role::None;           // what the control does when used (its handler)
  int meter = -1;                   // a level meter's MeterChannel
  VolumePlace volume{};             // a system volume bar's source and role
  void (*keep)(ScreenParts&, toolkit::Control&) = nullptr;  // records a control the screen reaches for
};

// A titled box of rows at (x, y) in its parent, its width from its columns.
struct Group {
  const char* name;
  const char* zh;
  const char* en;
  int x, y;
  int labelWidth, controlWidth;
  std::span<const Row> rows;
  int paneWidth = 0;  // room for value panes right of the controls
};

// One equaliser's bands. Controls are prefix + "ModeBox"/"FreEdit"/"GainEdit"/
// "QEdit" + band number; band n (from 1) starts at slot startSlot + 5(n-1).
// Every type box has the role EqTypeChosen.
struct BandSet {
  const char* groupName;
  const char* zh;
  const char* en;
  const char* prefix;
  int group;
  int startSlot;
  int bands;
  Items typeItems;
  bool factory;  // factory type boxes (kind 0) and headers with units
};

// Layout constants shared by every page.
inline constexpr int RowHeight = 26;
inline constexpr int ControlHeight = 22;
inline constexpr int CaptionTop = 20;  // first row below a group box's title
inline constexpr int Pad = 10;
inline constexpr int Gap = 6;

int GroupHeight(std::size_t rows);

class PageBuilder {
 public:
  PageBuilder(toolkit::Form& form, std::vector<app::Binding>& bindings, std::vector<RoleBinding>& roles, ScreenParts& parts)
      : form_(form), bindings_(bindings), roles_(roles), parts_(parts) {}

  toolkit::Form& form() { return form_; }
  // Where the builder records the controls the screen reaches for.
  ScreenParts& parts() { return parts_; }

  // A titled group box with its rows; returns the box.
  toolkit::GroupBox& group(toolkit::Control& parent, const Group& entry);
  // A group box without rows.
  toolkit::GroupBox& box(toolkit::Control& parent, const char* name, const char* zh, const char* en, toolkit::Rect bounds);
  // One row's label and control(s) at y inside parent; returns the control.
  toolkit::Control& row(toolkit::Control& parent, const Row& entry, int x, int y, int labelWidth, int controlWidth, int paneWidth = 0);
  // A label with its two texts.
  toolkit::Label& label(toolkit::Control& parent, const std::string& name, const char* zh, const char* en, toolkit::Rect bounds);
  toolkit::Button& button(toolkit::Control& parent, const std::string& name, const char* zh, const char* en, toolkit::Rect bounds);
  // A band set as a grid in a group box; bands as columns, or as rows when
  // `bandsAsRows` (the factory sets with their wide type names).
  toolkit::GroupBox& bands(toolkit::Control& parent, const BandSet& set, int x, int y, bool bandsAsRows);
  // A row of buttons with Tags 0..n-1, caption = hint (they read the same in
  // both languages unless captions are given per language).
  std::vector<toolkit::Button*> buttonRow(toolkit::Control& parent, const char* prefix, std::span<const std::string_view> captions,
                                     int x, int y, int width, int perLine, Role role = Role::None);
  // Records what a control does; returns the control.
  template <class T>
  T& give(T& control, Role role, toolkit::Control* pane = nullptr) {
    if (role != Role::None) roles_.push_back(RoleBinding{&control, role, pane});
    return control;
  }

  void bind(int address, std::string_view control, std::string_view pane = {}, const char* zh = nullptr,
            const char* en = nullptr);
  void bindDummy(int address) { bind(address, app::DummyName); }

 private:
  // A control showing the Chinese text, with the English one in its Hint for the language swap.
  template <class T>
  T& captioned(toolkit::Control& parent, const std::string& name, const char* zh, const char* en, toolkit::Rect bounds) {
    auto& control = form_.add<T>(name, &parent, bounds);
    control.setCaption(zh ? zh : "");
    control.setHint(en ? en : "");
    return control;
  }

  toolkit::Form& form_;
  std::vector<app::Binding>& bindings_;
  std::vector<RoleBinding>& roles_;
  ScreenParts& parts_;
};

int GroupWidth(const Group& entry);

}  // namespace app::pages
