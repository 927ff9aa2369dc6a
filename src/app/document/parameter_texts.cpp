/*
 * Turns store addresses and values into readable texts: a page name, a stable key, a display name
 * in Chinese or English, and a value's text. It reads the binding table and the registry's
 * controls. Every lookup goes through ShownAddress, so an address of a bank without its own
 * controls, such as Reverb through an Echo control, takes the shown control's words plus its own
 * bank word. Names fall back in order: the binding's two captions, the band's screen captions, a
 * generic EQ band name, the control's name, and last "group:slot". Language index 1 is Chinese and
 * any other index is English.
 */
#include "app/document/parameter_texts.h"

#include <algorithm>
#include <cstdio>

#include "params/groups.h"
#include "toolkit/form.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace app {

namespace {

// Language 1 picks the Chinese word and any other index picks the English one, returned as a new
// string.
struct Words {
  const char* zh;
  const char* en;
  std::string in(int language) const { return language == 1 ? zh : en; }
};

// By page index, as the page buttons name them.
constexpr Words PageNames[] = {{"音乐", "Music"},    {"麦克风", "Mic"},   {"效果", "Effect"},
                               {"前置", "Front"},    {"中置", "Center"},  {"超低音", "Sub"},
                               {"后置", "Surround"}, {"机器设置", "System"}, {"工厂", "Factory"}};

// Indexed by a slot's field within its band, (slot - EqStart) % EqFieldsPerBand; the fifth field
// is the band's shelf Q.
constexpr Words BandFields[params::EqFieldsPerBand] = {
    {"类型", "Type"}, {"频率", "Freq"}, {"增益", "Gain"}, {"Q值", "Q"}, {"Q值(搁架)", "Q (shelf)"}};

// The bank an address of the Effect or Mic page belongs to, for its name.
const Words* BankOf(int address) {
  // Each bank word ends in a space, so it can be put straight in front of a name.
  static constexpr Words Echo{"回声 ", "Echo "}, Reverb{"混响 ", "Reverb "}, Mic1{"话筒1 ", "Mic 1 "},
      Mic2{"话筒2 ", "Mic 2 "};
  // Only slots from the bank's first slot on get a bank word; lower slots of these groups, and
  // every other group, get none.
  const int g = params::GroupOf(address), s = params::SlotOf(address);
  if (g == params::GroupEcho && s >= params::EchoBankFirstSlot) return &Echo;
  if (g == params::GroupReverb && s >= params::EchoBankFirstSlot) return &Reverb;
  if (g == params::GroupMic1 && s >= params::MicBankFirstSlot) return &Mic1;
  if (g == params::GroupMic2 && s >= params::MicBankFirstSlot) return &Mic2;
  return nullptr;
}

// The words of an equaliser band's control names, as the band's column heads name them.
constexpr std::string_view BandControlFields[] = {"ModeBox", "FreEdit", "GainEdit", "QEdit"};

// A caption in one language from a control that carries both (caption and hint,
// swapped by the language switch): the Chinese one is the one with CJK text.
std::string InLanguage(const toolkit::Control& control, int language) {
  // Any byte of 0x80 or above, which covers every non-ASCII UTF-8 byte, counts as Chinese text.
  const auto hasWide = [](const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  };
  const std::string& a = control.caption();
  const std::string& b = control.hint();
  // Example: caption "Gain" with hint "增益" makes aChinese false, so language 1 gets the hint. When
  // neither text is wide, the caption counts as the Chinese one and English gets the hint.
  const bool aChinese = hasWide(a) || !hasWide(b);
  return (language == 1) == aChinese ? a : b;
}

std::string WithoutColon(std::string label) {
  // Each colon form is cut once if it ends the label, the full-width one first, so "频率：" becomes
  // "频率".
  for (const std::string_view colon : {"：", ":"})
    if (label.size() >= colon.size() && label.ends_with(colon)) label.resize(label.size() - colon.size());
  return label;
}

// An equaliser band's field by the screen's own words: its group box, the
// band's number and the column's head ("Parametric EQ 2 Fre"), or nothing.
std::string BandFieldCaption(const toolkit::Control& control, int language) {
  const std::string& name = control.name();
  for (const std::string_view field : BandControlFields) {
    const std::size_t at = name.find(field);
    // A field word needs at least one character after it, the band number; for "XFreEdit2" the
    // prefix is "X", the number is "2" and the head is "XHeadFreEdit". The first field word found
    // decides, and a missing head or parent gives an empty result without trying the other words.
    if (at == std::string::npos || at + field.size() >= name.size()) continue;
    const std::string prefix = name.substr(0, at), number = name.substr(at + field.size());
    const auto* head = control.owner().find<toolkit::Label>(prefix + "Head" + std::string(field));
    const toolkit::Control* box = control.parent();
    if (!head || !box) return {};
    return InLanguage(*box, language) + " " + number + " " + InLanguage(*head, language);
  }
  return {};
}

}  // namespace

ParameterTexts::ParameterTexts(const Registry& registry, std::span<const Binding> bindings)
    : registry_(registry), bindings_(bindings.begin(), bindings.end()) {}

// Entries whose control is DummyName are skipped, and the first match wins.
const Binding* ParameterTexts::bindingAt(int address) const {
  const auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
    return b.address == address && b.control != DummyName;
  });
  return it == bindings_.end() ? nullptr : &*it;
}

std::string ParameterTexts::pageOf(int address, int language) const {
  const int g = params::GroupOf(address);
  // A group outside 0..GroupCount-1 gives an empty page name.
  return g >= 0 && g < params::GroupCount ? PageNames[params::PageOfGroup[g]].in(language) : std::string();
}

std::string ParameterTexts::keyOf(int address) const {
  const int shown = params::ShownAddress(address);
  const Binding* b = bindingAt(shown);
  if (!b) {
    char fallback[16];
    std::snprintf(fallback, sizeof fallback, "%d:%d", params::GroupOf(address), params::SlotOf(address));
    return fallback;
  }
  // The other bank of a pair is the shown bank's control with the bank's own word.
  std::string name(b->control);
  // rfind(prefix, 0) == 0 tests whether the name starts with the prefix; a Reverb address shown on
  // "EchoX" gets "RvbX". This happens only when the address differs from its shown one.
  if (params::GroupOf(address) == params::GroupReverb && shown != address && name.rfind("Echo", 0) == 0)
    return "Rvb" + name.substr(4);
  if (params::GroupOf(address) == params::GroupMic2 && shown != address && name.rfind("Mic", 0) == 0)
    return "Mic2" + name.substr(3);
  return name;
}

std::string ParameterTexts::nameOf(int address, int language) const {
  const int shown = params::ShownAddress(address);
  const Words* bank = BankOf(address);
  const std::string prefix = bank ? bank->in(language) : std::string();
  const int g = params::GroupOf(shown), s = params::SlotOf(shown);
  // Example: EqStart 10 with 5 fields per band puts slot 17 in band 1, field 2, which the generic
  // path names "EQ2 Gain". Group 0 never counts as a band group.
  const bool inBand = g > 0 && g < params::GroupCount && params::EqBandCount[g] > 0 && s >= params::EqStart[g] &&
                      (s - params::EqStart[g]) / params::EqFieldsPerBand < params::EqBandCount[g];
  const int field = inBand ? (s - params::EqStart[g]) % params::EqFieldsPerBand : -1;
  // A shelf's Q is the band's second Q slot, shown on the band's one Q edit.
  const std::string shelf = field == 4 ? (language == 1 ? "(搁架)" : " (shelf)") : "";
  // A binding with both captions wins, and the bank word still goes in front; the shelf suffix is
  // added only to the screen caption, since the generic path's field word already says shelf.
  if (const Binding* b = bindingAt(shown); b && b->zh && b->en) return prefix + WithoutColon(language == 1 ? b->zh : b->en);
  if (const toolkit::Control* control = registry_.controlAt(shown); control && !registry_.isDummy(control)) {
    if (std::string caption = BandFieldCaption(*control, language); !caption.empty()) return prefix + caption + shelf;
  }
  if (inBand) {
    const int band = (s - params::EqStart[g]) / params::EqFieldsPerBand;
    return prefix + (language == 1 ? "均衡" : "EQ") + std::to_string(band + 1) + " " + BandFields[field].in(language);
  }
  if (const Binding* b = bindingAt(shown)) return prefix + std::string(b->control);
  char fallback[16];
  std::snprintf(fallback, sizeof fallback, "%d:%d", params::GroupOf(address), params::SlotOf(address));
  return prefix + fallback;
}

std::string ParameterTexts::valueText(int address, int value, int language) const {
  const int shown = params::ShownAddress(address);
  const toolkit::Control* control = registry_.controlAt(shown);
  const std::string raw = std::to_string(value);
  if (!control || registry_.isDummy(control)) return raw;
  auto kindText = [&](const toolkit::Control& withKind) -> std::string {
    // The kind comes from the control's hint; a kind without text, or a value outside the kind's
    // range, falls back to the plain number.
    const int kind = params::KindFromHint(withKind.hint());
    const params::KindRange range = params::ValueKindRange(kind, shown);
    if (!params::KindHasText(kind) || value < range.min || value > range.max) return raw;
    return params::ValueKindText(kind, value);
  };
  switch (control->kind()) {
    case toolkit::Kind::Edit:
      return kindText(*control);
    case toolkit::Kind::ComboBox: {
      const auto& items = static_cast<const toolkit::ComboBox&>(*control).items();
      // A value is a combo item's index; one out of range shows as the number, and an item made
      // only of spaces is returned as it is.
      if (value < 0 || value >= static_cast<int>(items.size())) return raw;
      // Items are padded to sit in the middle of their box.
      const std::string& item = items[static_cast<std::size_t>(value)];
      const auto first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
      return first == std::string::npos ? item : item.substr(first, last - first + 1);
    }
    case toolkit::Kind::TrackBar: {
      // A track bar has no text of its own, so it shows its status pane's kind text, or the number
      // without such a pane.
      const toolkit::Control* pane = registry_.paneAt(shown);
      return pane && pane->kind() == toolkit::Kind::StatusPane ? kindText(*pane) : raw;
    }
    case toolkit::Kind::Button:
      // Button values 0 and 1 read Off and On; any other value shows as the number.
      if (value == 0) return language == 1 ? "关" : "Off";
      if (value == 1) return language == 1 ? "开" : "On";
      return raw;
    default:
      return raw;
  }
}

}  // namespace app
