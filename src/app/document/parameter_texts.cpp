#include "app/document/parameter_texts.h"

#include <algorithm>
#include <cstdio>

#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace app {

namespace {

struct Words {
  const char* zh;
  const char* en;
  std::string in(int language) const { return language == 1 ? zh : en; }
};

// By page index, as the page buttons name them.
constexpr Words PageNames[] = {{"音乐", "Music"},    {"麦克风", "Mic"},   {"效果", "Effect"},
                               {"前置", "Front"},    {"中置", "Center"},  {"超低音", "Sub"},
                               {"后置", "Surround"}, {"机器设置", "System"}, {"工厂", "Factory"}};

constexpr Words BandFields[params::EqFieldsPerBand] = {
    {"类型", "Type"}, {"频率", "Freq"}, {"增益", "Gain"}, {"Q值", "Q"}, {"Q值(搁架)", "Q (shelf)"}};

// The bank an address of the Effect or Mic page belongs to, for its name.
const Words* BankOf(int address) {
  static constexpr Words Echo{"回声 ", "Echo "}, Reverb{"混响 ", "Reverb "}, Mic1{"话筒1 ", "Mic1 "},
      Mic2{"话筒2 ", "Mic2 "};
  const int g = params::GroupOf(address), s = params::SlotOf(address);
  if (g == params::GroupEcho && s >= params::EchoBankFirstSlot) return &Echo;
  if (g == params::GroupReverb && s >= params::EchoBankFirstSlot) return &Reverb;
  if (g == params::GroupMic1 && s >= params::MicBankFirstSlot) return &Mic1;
  if (g == params::GroupMic2 && s >= params::MicBankFirstSlot) return &Mic2;
  return nullptr;
}

}  // namespace

ParameterTexts::ParameterTexts(const Registry& registry, std::span<const Binding> bindings)
    : registry_(registry), bindings_(bindings.begin(), bindings.end()) {}

const Binding* ParameterTexts::bindingAt(int address) const {
  const auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
    return b.address == address && b.control != DummyName;
  });
  return it == bindings_.end() ? nullptr : &*it;
}

std::string ParameterTexts::pageOf(int address, int language) const {
  const int g = params::GroupOf(address);
  return g >= 0 && g < params::GroupCount ? PageNames[params::PageOfGroup[g]].in(language) : std::string();
}

std::string ParameterTexts::nameOf(int address, int language) const {
  const int shown = params::ShownAddress(address);
  const Words* bank = BankOf(address);
  const std::string prefix = bank ? bank->in(language) : std::string();
  const int g = params::GroupOf(shown), s = params::SlotOf(shown);
  if (const Binding* b = bindingAt(shown); b && b->zh && b->en) {
    // Row labels end in a colon on the page; a name in a list does not.
    std::string label = language == 1 ? b->zh : b->en;
    for (const std::string_view colon : {"：", ":"})
      if (label.size() >= colon.size() && label.ends_with(colon)) label.resize(label.size() - colon.size());
    return prefix + label;
  }
  if (g > 0 && g < params::GroupCount && params::EqBandCount[g] > 0 && s >= params::EqStart[g]) {
    const int band = (s - params::EqStart[g]) / params::EqFieldsPerBand;
    const int field = (s - params::EqStart[g]) % params::EqFieldsPerBand;
    if (band < params::EqBandCount[g]) {
      return prefix + (language == 1 ? "均衡" : "EQ") + std::to_string(band + 1) + " " + BandFields[field].in(language);
    }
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
      if (value < 0 || value >= static_cast<int>(items.size())) return raw;
      // Items are padded to sit in the middle of their box.
      const std::string& item = items[static_cast<std::size_t>(value)];
      const auto first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
      return first == std::string::npos ? item : item.substr(first, last - first + 1);
    }
    case toolkit::Kind::TrackBar: {
      const toolkit::Control* pane = registry_.paneAt(shown);
      return pane && pane->kind() == toolkit::Kind::StatusPane ? kindText(*pane) : raw;
    }
    case toolkit::Kind::Button:
      if (value == 0) return language == 1 ? "关" : "Off";
      if (value == 1) return language == 1 ? "开" : "On";
      return raw;
    default:
      return raw;
  }
}

}  // namespace app
