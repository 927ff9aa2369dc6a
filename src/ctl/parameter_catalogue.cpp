/*
 * Builds, once per process, a list of every settable parameter by walking the bindings of a main
 * form and screen that are never shown, and converts values between raw numbers and the text a
 * person reads or types. The kind of control behind each binding sets the shape: a combo box gives
 * a choice with its items, a track bar gives a level, an edit gives a number with its value kind's
 * range, and a button gives an on/off switch. Second-bank entries are then copied from the first
 * bank, and the list is sorted by address. BankView, ValueAddress and RangeOf let a caller read or
 * write one entry in the model's image with its bank switched in.
 */
#include "ctl/parameter_catalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/document/parameter_texts.h"
#include "app/headless_screen.h"
#include "eq/text_to_raw.h"
#include "params/value_kinds.h"

namespace ctl {

namespace {

std::string Lower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Accepts a whole decimal number, or a hex one after a 0x or 0X prefix, and the whole trimmed text
// must be used: "0x1F" gives 31, while "12dB", "" and a bare "0x" give nothing, since a bare "0x"
// is read as decimal and stops after the 0.
std::optional<int> ParseInteger(std::string_view text) {
  text = Trim(text);
  int value = 0, base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The leading number of a text ("-12.5dB" gives -12.5), or nothing.
std::optional<double> LeadingNumber(std::string_view text, std::string_view* rest = nullptr) {
  text = Trim(text);
  const std::string s(text);
  // Parses a copy so that strtod stops at the text's own end; the offset of end in the copy then
  // marks where the unit starts in the view, so "-12.5 dB" leaves rest as "dB".
  char* end = nullptr;
  const double x = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(x)) return std::nullopt;
  if (rest) *rest = Trim(text.substr(static_cast<std::size_t>(end - s.c_str())));
  return x;
}

}  // namespace

const ParameterCatalogue& ParameterCatalogue::Get() {
  static const ParameterCatalogue catalogue;
  return catalogue;
}

ParameterCatalogue::ParameterCatalogue() {
  app::HeadlessScreen headless;
  app::MainForm& form = headless.form;
  app::Screen& screen = headless.screen;
  const auto& tabs = screen.registry.TabButtons;
  // Names and captions as the compare list and the preset tool's diff give them.
  const app::ParameterTexts texts(screen.registry, screen.bindings());
  for (const app::Binding& binding : screen.bindings()) {
    if (binding.control == app::DummyName) continue;
    const toolkit::Control* control = form.findControl(std::string(binding.control));
    if (!control) continue;
    ParameterInfo info;
    info.name = texts.keyOf(binding.address);
    info.address = binding.address;
    info.page = params::PageOfGroup[params::GroupOf(binding.address)];
    if (info.page < static_cast<int>(tabs.size()) && tabs[static_cast<std::size_t>(info.page)]) {
      info.pageZh = tabs[static_cast<std::size_t>(info.page)]->caption();
      info.pageEn = tabs[static_cast<std::size_t>(info.page)]->hint();
    }
    info.zh = texts.nameOf(binding.address, 1);
    info.en = texts.nameOf(binding.address, 0);
    switch (control->kind()) {
      case toolkit::Kind::ComboBox: {
        info.shape = ValueShape::Choice;
        // Some items are padded with blanks to centre them in the box; the tool shows the words.
        for (const std::string& item : static_cast<const toolkit::ComboBox&>(*control).items())
          info.items.emplace_back(Trim(item));
        // A choice's raw range is its item indexes, so three items give 0 .. 2; no items give -1,
        // and the check below then drops the entry.
        info.max = static_cast<int>(info.items.size()) - 1;
        break;
      }
      case toolkit::Kind::TrackBar: {
        info.shape = ValueShape::Level;
        info.max = static_cast<const toolkit::TrackBar&>(*control).max();
        if (const toolkit::Control* pane = form.findControl(std::string(binding.pane)))
          info.kind = params::KindFromHint(pane->hint());
        break;
      }
      case toolkit::Kind::Edit: {
        info.kind = params::KindFromHint(control->hint());
        const params::KindRange range = params::ValueKindRange(info.kind, info.address);
        info.min = range.min;
        info.max = range.max;
        break;
      }
      case toolkit::Kind::Button: {
        info.shape = ValueShape::Switch;
        info.max = 1;
        break;
      }
      default: continue;  // meters, labels: nothing a value can be given to
    }
    if (info.shape == ValueShape::Choice && info.max < 0) continue;
    // When two bindings share a name, compared case-insensitively, the first one wins and later
    // ones are dropped.
    if (find(info.name)) continue;  // one entry per control
    // This is set before the twin pass, so each twin keeps the first bank's address as its image
    // address and differs only in address, bank and texts.
    info.imageAddress = info.address;
    entries_.push_back(std::move(info));
  }
  // The other bank of the echo/reverb and mic 1/mic 2 pairs: the same controls
  // with the bank button pressed.
  const std::size_t shown = entries_.size();
  // Only the entries from the first pass are walked, so twins pushed below are never twinned
  // again; e is fully read before the push, which may move the vector.
  for (std::size_t i = 0; i < shown; ++i) {
    const ParameterInfo& e = entries_[i];
    const int group = params::GroupOf(e.address), slot = params::SlotOf(e.address);
    ParameterInfo twin = e;
    // A twin is made only for an echo or mic 1 slot at or above its bank's first slot whose name
    // starts with "Echo" or "Mic"; every other entry has no second bank.
    if (group == params::GroupEcho && slot >= params::EchoBankFirstSlot && e.name.rfind("Echo", 0) == 0) {
      twin.address = params::Address(params::GroupReverb, slot);
      twin.bank = Bank::Reverb;
    } else if (group == params::GroupMic1 && slot >= params::MicBankFirstSlot && e.name.rfind("Mic", 0) == 0) {
      twin.address = params::Address(params::GroupMic2, slot);
      twin.bank = Bank::Mic2;
    } else {
      continue;
    }
    twin.name = texts.keyOf(twin.address);
    twin.zh = texts.nameOf(twin.address, 1);
    twin.en = texts.nameOf(twin.address, 0);
    entries_.push_back(std::move(twin));
  }
  // Sorting by address puts each twin among its own group's entries, and find and atAddress return
  // the first match in this order.
  std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.address < b.address; });

}

const ParameterInfo* ParameterCatalogue::find(std::string_view key) const {
  // A key that parses as a whole number is treated only as an address, so "31" or "0x1F" never
  // matches a name.
  if (const auto address = ParseInteger(key)) return atAddress(*address);
  const std::string wanted = Lower(Trim(key));
  for (const ParameterInfo& info : entries_)
    if (Lower(info.name) == wanted) return &info;
  return nullptr;
}

const ParameterInfo* ParameterCatalogue::atAddress(int address) const {
  for (const ParameterInfo& info : entries_)
    if (info.address == address) return &info;
  return nullptr;
}

BankView::BankView(params::ParameterModel& model, Bank bank) : model_(model), bank_(bank) {
  if (bank_ == Bank::None) return;
  (bank_ == Bank::Reverb ? model_.EffectEqBank : model_.MicEqBank) = 1;
  model_.RebuildImage();
}

BankView::~BankView() {
  if (bank_ == Bank::None) return;
  (bank_ == Bank::Reverb ? model_.EffectEqBank : model_.MicEqBank) = 0;
  model_.RebuildImage();
}

int ValueAddress(const ParameterInfo& info, const params::ParameterModel& model) {
  // A Q edit shows one of several stored slots, which the model picks from its band's type; every
  // other parameter reads and writes its image address directly.
  return info.kind == params::KindNumber(params::ValueKind::EqQ) ? model.ActiveQAddress(info.imageAddress)
                                                                  : info.imageAddress;
}

RawRange RangeOf(const ParameterInfo& info, const params::ParameterModel* model) {
  if (info.shape != ValueShape::Number || !model) return {info.min, info.max};
  int bandType = 0;
  if (info.kind == params::KindNumber(params::ValueKind::EqQ)) {
    const params::EqField f = model->LocateEqField(info.imageAddress);
    // For a Q, the band's type is read from the image f.field addresses below the Q's address, and
    // that type selects the Q's range; if no band is found, type 0 is used.
    if (!f.none()) bandType = model->imageAt(info.imageAddress - f.field);
  }
  const params::KindRange range = params::ValueKindRange(info.kind, info.imageAddress, bandType);
  return {range.min, range.max};
}

std::string DisplayText(const ParameterInfo& info, int raw) {
  // Order matters: first an in-range item text, then on/off for a switch, then the kind's text,
  // and a plain number as the last resort; a choice index of 5 with three items prints "5".
  if (info.shape == ValueShape::Choice && raw >= 0 && raw < static_cast<int>(info.items.size()))
    return info.items[static_cast<std::size_t>(raw)];
  if (info.shape == ValueShape::Switch) return raw ? "on" : "off";
  if (params::KindHasText(info.kind) && raw >= info.min && raw <= std::max(info.max, info.min)) {
    const std::string text = params::ValueKindText(info.kind, raw);
    if (!text.empty()) return text;
  }
  return std::to_string(raw);
}

ParsedValue ParseValue(const ParameterInfo& info, std::string_view text, bool raw, RawRange range) {
  const std::string rangeText = raw ? std::to_string(range.min) + " .. " + std::to_string(range.max)
                                    : DisplayText(info, range.min) + " .. " + DisplayText(info, range.max);
  const auto outside = [&](std::string_view given) {
    return ParsedValue{std::nullopt, info.name + ": \"" + std::string(given) + "\" is outside " + rangeText};
  };
  text = Trim(text);
  if (raw || (info.shape != ValueShape::Choice && info.shape != ValueShape::Switch && !params::KindHasText(info.kind))) {
    const auto value = ParseInteger(text);
    if (!value) return {std::nullopt, info.name + ": \"" + std::string(text) + "\" is not a whole number"};
    if (*value < range.min || *value > range.max) return outside(text);
    return {*value, {}};
  }
  const std::string wanted = Lower(text);
  if (info.shape == ValueShape::Switch) {
    if (wanted == "on" || wanted == "1") return {1, {}};
    if (wanted == "off" || wanted == "0") return {0, {}};
    return {std::nullopt, info.name + ": \"" + std::string(text) + "\" is not on or off"};
  }
  // The display text itself, in any case ("User3", "OFF", "-12.0dB").
  for (int x = range.min; x <= range.max; ++x)
    if (Lower(DisplayText(info, x)) == wanted) return {x, {}};
  // A number in the kind's unit, with or without the unit ("-12" for "-12.0dB").
  std::string_view unit;
  // The number and its unit are split once here; a choice never reaches the number matching, so
  // "2" for a choice is refused unless "2" is one of its item texts.
  const auto number = LeadingNumber(text, &unit);
  if (!number || info.shape == ValueShape::Choice)
    return {std::nullopt, info.name + ": \"" + std::string(text) + "\" is not one of " + rangeText};
  // Between the steps of the kind (a frequency of 1200 where the table has
  // 1190 and 1260) the nearest step is taken, as the window's edit does; only a
  // number beyond the first or last step is refused.
  std::optional<int> nearest;
  double nearestDistance = 0, lowest = 0, highest = 0;
  for (int x = range.min; x <= range.max; ++x) {
    const std::string shownText = DisplayText(info, x);
    std::string_view shownUnit;
    const auto shown = LeadingNumber(shownText, &shownUnit);
    // When a unit is typed, only steps whose text has that unit (compared case-insensitively) are
    // considered, and steps with no leading number are skipped.
    if (!shown || (!unit.empty() && Lower(unit) != Lower(shownUnit))) continue;
    const double distance = std::fabs(*shown - *number);
    if (!nearest) lowest = highest = *shown;
    lowest = std::min(lowest, *shown);
    highest = std::max(highest, *shown);
    // Strict less-than keeps the first raw value met when distances tie; for 1200 between steps
    // 1190 and 1260, 1190 wins at distance 10 against 60.
    if (!nearest || distance < nearestDistance) {
      nearest = x;
      nearestDistance = distance;
    }
  }
  if (!nearest && !unit.empty())
    return {std::nullopt, info.name + ": \"" + std::string(text) + "\" is not in the unit of " + rangeText};
  constexpr double Tolerance = 1e-9;
  // lowest and highest are the smallest and largest step numbers considered; the tolerance lets a
  // value equal to an end step pass despite rounding in strtod.
  if (!nearest || *number < lowest - Tolerance || *number > highest + Tolerance) return outside(text);
  // The window's own rule for a number between two steps, ties included.
  if (eq::HasTextToRaw(info.kind))
    nearest = static_cast<int>(std::clamp(eq::TextToRaw(info.kind, *number), static_cast<double>(range.min),
                                          static_cast<double>(range.max)));
  return {*nearest, {}};
}

}  // namespace ctl
