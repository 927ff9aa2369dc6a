/*
 * Builds form controls from data tables. `group` sizes a group box with `GroupWidth` and
 * `GroupHeight`, then stacks one `row` per `Row` entry, `RowHeight` apart. `row` creates the
 * optional label, makes the control that matches the entry's kind (plus a status pane for bars),
 * and tags it with hints. It then hands the control to `give` and the `keep` callback, records
 * meters and volume bars in `parts_`, and appends an address-to-name binding to `bindings_`.
 * `bands` lays out an EQ grid that binds five addresses per band, and `buttonRow` lays out a
 * wrapped grid of tagged buttons; both add to the same `bindings_` and roles.
 */
#include "app/pages/page_kit.h"

#include <algorithm>

namespace app::pages {

using toolkit::Rect;

namespace {
constexpr int LabelGap = 4;
constexpr int DefaultPaneWidth = 80;
constexpr const char* ChannelHeaders[4][2] = {{"类型", "Type"}, {"频率", "Fre"}, {"增益", "Gain"}, {"Q值", "Q"}};
constexpr const char* FactoryHeaders[4][2] = {
    {"EQ类型", "Type"}, {"频率(Hz)", "Fre(Hz)"}, {"增益(dB)", "Gain(dB)"}, {"Q值", "Q"}};
constexpr const char* FieldSuffix[4] = {"ModeBox", "FreEdit", "GainEdit", "QEdit"};

bool HasPane(std::span<const Row> rows) {
  return std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.pane != nullptr; });
}
}  // namespace

// Height grows linearly with the row count; for example three rows give CaptionTop + 3 * RowHeight
// + Gap, and zero rows still leave room for the caption and bottom gap.
int GroupHeight(std::size_t rows) { return CaptionTop + static_cast<int>(rows) * RowHeight + Gap; }

// The pane column only counts when it has a width. A zero paneWidth becomes DefaultPaneWidth (80)
// only if some row actually has a pane. A zero labelWidth drops both the label column and its
// LabelGap.
int GroupWidth(const Group& entry) {
  int paneWidth = entry.paneWidth;
  if (paneWidth == 0 && HasPane(entry.rows)) paneWidth = DefaultPaneWidth;
  const int labels = entry.labelWidth > 0 ? entry.labelWidth + LabelGap : 0;
  return Pad + labels + entry.controlWidth + (paneWidth > 0 ? Gap + paneWidth : 0) + Pad;
}

// An empty pane view means the control has no pane; zh and en carry the row's captions into the
// binding.
void PageBuilder::bind(int address, std::string_view control, std::string_view pane, const char* zh, const char* en) {
  bindings_.push_back({address, control, pane, zh, en});
}

toolkit::Label& PageBuilder::label(toolkit::Control& parent, const std::string& name, const char* zh, const char* en,
                              Rect bounds) {
  return captioned<toolkit::Label>(parent, name, zh, en, bounds);
}

toolkit::Button& PageBuilder::button(toolkit::Control& parent, const std::string& name, const char* zh, const char* en,
                                Rect bounds) {
  return captioned<toolkit::Button>(parent, name, zh, en, bounds);
}

toolkit::GroupBox& PageBuilder::box(toolkit::Control& parent, const char* name, const char* zh, const char* en, Rect bounds) {
  return captioned<toolkit::GroupBox>(parent, name, zh, en, bounds);
}

toolkit::Control& PageBuilder::row(toolkit::Control& parent, const Row& entry, int x, int y, int labelWidth, int controlWidth,
                      int paneWidth) {
  // A label is made whenever either caption is non-null, even if labelWidth is 0; it is named
  // labelName if given, else the control name plus "Label".
  if (entry.zh || entry.en) {
    const std::string labelName = entry.labelName ? entry.labelName : std::string(entry.name) + "Label";
    label(parent, labelName, entry.zh, entry.en, Rect{x, y + 3, labelWidth, ControlHeight - 4});
  }
  // With no label column the control starts at x itself, so a zero-width label and the control
  // share the same left edge.
  const int cx = labelWidth > 0 ? x + labelWidth + LabelGap : x;
  const Rect bounds{cx, y, controlWidth, ControlHeight};
  toolkit::Control* made = nullptr;
  toolkit::Control* pane = nullptr;
  switch (entry.kind) {
    case Ctl::Edit:
    case Ctl::Text:
    case Ctl::Masked: {
      auto& edit = form_.add<toolkit::Edit>(entry.name, &parent, bounds);
      // Masked edits hide input with '*' and accept at most six characters.
      if (entry.kind == Ctl::Masked) {
        edit.setPasswordChar('*');
        edit.setMaxLength(6);
      }
      made = &edit;
      break;
    }
    case Ctl::Combo:
    case Ctl::HiddenCombo: {
      auto& combo = form_.add<toolkit::ComboBox>(entry.name, &parent, bounds);
      combo.setItems({entry.items.begin(), entry.items.end()});
      if (entry.kind == Ctl::HiddenCombo) combo.setVisible(false);
      made = &combo;
      break;
    }
    case Ctl::Bar: {
      auto& bar = form_.add<toolkit::TrackBar>(entry.name, &parent, bounds);
      bar.setRange(0, entry.max);
      made = &bar;
      if (entry.pane) {
        // The pane sits Gap to the right of the bar at the same y and falls back to
        // DefaultPaneWidth; its paneKind becomes the pane's hint.
        pane = &form_.add<toolkit::StatusPane>(entry.pane, &parent, Rect{cx + controlWidth + Gap, y, paneWidth > 0 ? paneWidth : DefaultPaneWidth, ControlHeight});
        if (entry.paneKind != NoKind) pane->setHint(std::to_string(entry.paneKind));
      }
      break;
    }
    case Ctl::Button:
      made = &button(parent, entry.name, entry.captionZh, entry.captionEn, bounds);
      break;
    case Ctl::Value:
      made = &form_.add<toolkit::Label>(entry.name, &parent, Rect{cx, y + 3, controlWidth, ControlHeight - 4});
      break;
    case Ctl::Meter:
      made = &form_.add<toolkit::LevelMeter>(entry.name, &parent, Rect{cx, y + 5, controlWidth, ControlHeight - 10});
      break;
  }
  // Both hints go to the same control in this order, so when an entry has both a valueKind and a
  // hint string, the hint string is the one left.
  if (entry.valueKind != NoKind) made->setHint(std::to_string(entry.valueKind));
  if (entry.hint) made->setHint(entry.hint);
  if (entry.tag != NoAddress) made->setTag(entry.tag);
  // `give` receives the pane too, so roles such as LevelBarMoved can reach the bar's pane; `keep`
  // runs after that with the finished control.
  give(*made, entry.role, pane);
  if (entry.keep) entry.keep(parts_, *made);
  // The static casts are only valid for rows whose kind made that control type: a LevelMeter for
  // meter rows, a TrackBar for volume rows.
  if (entry.meter >= 0) parts_.meters[static_cast<std::size_t>(entry.meter)] = static_cast<toolkit::LevelMeter*>(made);
  if (entry.volume.source >= 0) {
    auto& source = parts_.volumes[static_cast<std::size_t>(entry.volume.source)];
    // The volume role indexes both bars and panes, so a bar and its pane stay paired under one
    // source and role.
    source.bars[entry.volume.role] = static_cast<toolkit::TrackBar*>(made);
    source.panes[entry.volume.role] = pane;
  }
  // The bindings keep views of the controls' own names, which live as long as the form.
  if (entry.address != NoAddress)
    bind(entry.address, made->name(), pane ? std::string_view(pane->name()) : std::string_view(), entry.zh, entry.en);
  return *made;
}

toolkit::GroupBox& PageBuilder::group(toolkit::Control& parent, const Group& entry) {
  // The box is sized before any row is made, from the row count and widths alone, so the rows must
  // fit the GroupWidth and GroupHeight arithmetic.
  const Rect bounds{entry.x, entry.y, GroupWidth(entry), GroupHeight(entry.rows.size())};
  auto& g = box(parent, entry.name, entry.zh, entry.en, bounds);
  int y = CaptionTop;
  for (const Row& r : entry.rows) {
    // Every row starts Pad from the box's left edge; the first one sits at CaptionTop, below the
    // caption.
    row(g, r, Pad, y, entry.labelWidth, entry.controlWidth, entry.paneWidth);
    y += RowHeight;
  }
  return g;
}

std::vector<toolkit::Button*> PageBuilder::buttonRow(toolkit::Control& parent, const char* prefix,
                                                std::span<const std::string_view> captions, int x, int y, int width,
                                                int perLine, Role role) {
  std::vector<toolkit::Button*> row;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const int column = static_cast<int>(i) % perLine, line = static_cast<int>(i) / perLine;
    const std::string caption(captions[i]);
    auto& b = form_.add<toolkit::Button>(prefix + std::to_string(i + 1), &parent,
                                    Rect{x + column * (width + 2), y + line * RowHeight, width, ControlHeight});
    b.setCaption(caption);
    b.setHint(caption);
    b.setTag(static_cast<int>(i));
    row.push_back(&give(b, role));
  }
  return row;
}

toolkit::GroupBox& PageBuilder::bands(toolkit::Control& parent, const BandSet& set, int x, int y, bool bandsAsRows) {
  // Factory sets use the wider type box and the unit headers; channel sets use short headers and
  // equal field widths.
  const auto& headers = set.factory ? FactoryHeaders : ChannelHeaders;
  // Field widths: the type box must hold its longest item.
  const int typeWidth = set.factory ? 128 : 62;
  const int valueWidth = set.factory ? 70 : 62;
  const int headerWidth = set.factory ? 30 : 44;
  toolkit::GroupBox* g = nullptr;
  // As rows, each band is one line under a header line of the four field names; otherwise each
  // band is a column and the four fields run down the rows, under a top line of band numbers.
  if (bandsAsRows) {
    const int width = Pad + headerWidth + typeWidth + 3 * (valueWidth + Gap) + Gap + Pad;
    const int height = CaptionTop + RowHeight * (set.bands + 1) + Gap;
    g = &box(parent, set.groupName, set.zh, set.en, Rect{x, y, width, height});
    int cx = Pad + headerWidth;
    for (int f = 0; f < 4; ++f) {
      const int w = f == 0 ? typeWidth : valueWidth;
      label(*g, std::string(set.prefix) + "Head" + FieldSuffix[f], headers[f][0], headers[f][1],
            Rect{cx, CaptionTop + 3, w, ControlHeight - 4});
      cx += w + Gap;
    }
  } else {
    const int width = Pad + headerWidth + set.bands * (valueWidth + 4) + Pad;
    const int height = CaptionTop + RowHeight * 5 + Gap;
    g = &box(parent, set.groupName, set.zh, set.en, Rect{x, y, width, height});
    for (int f = 0; f < 4; ++f)
      label(*g, std::string(set.prefix) + "Head" + FieldSuffix[f], headers[f][0], headers[f][1],
            Rect{Pad, CaptionTop + RowHeight * (f + 1) + 3, headerWidth, ControlHeight - 4});
  }
  for (int n = 1; n <= set.bands; ++n) {
    // Each band takes five consecutive slots (type, frequency, gain and two Q slots). With
    // startSlot 1, band 3 starts at slot 11 and covers addresses up to slot 15.
    const int slot = set.startSlot + 5 * (n - 1);
    const int address = params::Address(set.group, slot);
    const std::string number = std::to_string(n);
    int cx = 0, cy = 0;
    if (bandsAsRows) {
      cy = CaptionTop + RowHeight * n;
      label(*g, std::string(set.prefix) + "Band" + number, number.c_str(), number.c_str(),
            Rect{Pad, cy + 3, headerWidth - 4, ControlHeight - 4});
      cx = Pad + headerWidth;
    } else {
      cx = Pad + headerWidth + (n - 1) * (valueWidth + 4);
      label(*g, std::string(set.prefix) + "Band" + number, number.c_str(), number.c_str(),
            Rect{cx, CaptionTop + 3, valueWidth, ControlHeight - 4});
      cy = CaptionTop + RowHeight;
    }
    for (int f = 0; f < 4; ++f) {
      const std::string name = std::string(set.prefix) + FieldSuffix[f] + number;
      const int w = f == 0 ? typeWidth : valueWidth;
      // In column layout every field, the type box included, gets valueWidth, stacked one
      // RowHeight apart below the band number.
      const Rect bounds = bandsAsRows ? Rect{cx, cy, w, ControlHeight} : Rect{cx, cy + f * RowHeight, valueWidth, ControlHeight};
      if (bandsAsRows) cx += w + Gap;
      toolkit::Control* made = nullptr;
      if (f == 0) {
        auto& combo = form_.add<toolkit::ComboBox>(name, g, bounds);
        combo.setItems({set.typeItems.begin(), set.typeItems.end()});
        // The factory type boxes carry kind 0, but one of them carries 1 as
        // the form has it; a type box behaves the same under either.
        combo.setHint(set.factory && name != "HintEchoAModeBox2" ? "0" : "1");
        made = &give(combo, Role::EqTypeChosen);
      } else {
        auto& edit = form_.add<toolkit::Edit>(name, g, bounds);
        edit.setHint(std::to_string(f + 1));  // frequency 2, gain 3, Q 4
        made = &edit;
      }
      bind(address + f, made->name());
      // The Q edit is bound twice, at address + 3 and address + 4, so writes to either Q slot
      // reach the same edit.
      if (f == 3) bind(address + 4, made->name());  // one Q edit for both Q slots
    }
  }
  return *g;
}

}  // namespace app::pages
