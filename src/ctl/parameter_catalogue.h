// Every parameter the window shows, by name: the control that shows it, its
// address, page, value kind, range and captions in both languages. Read from
// the window's own page tables (a main form with its screen, built once and
// never shown), so the tool and the window can never disagree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace params {
class ParameterModel;
}

namespace ctl {

enum class ValueShape { Number, Choice, Level, Switch };

// The equaliser banks the window switches with a button: the Effect page's
// echo or reverb, the Mic page's mic 1 or mic 2.
enum class Bank { None, Reverb, Mic2 };

struct ParameterInfo {
  std::string name;  // the control's name, as the window's form gives it ("Rvb..."/"Mic2..." for the other bank)
  int address = 0;   // the processor's address (the other bank's for its entries)
  int imageAddress = 0;  // the address the control shows, with `bank` switched in
  Bank bank = Bank::None;
  int page = 0;  // the page index, 0 Music .. 7 System, 8 Factory
  std::string pageZh, pageEn;
  ValueShape shape = ValueShape::Number;
  int kind = 0;          // the value kind that gives the text (an edit's, or a bar's value pane's)
  int min = 0, max = 0;  // the raw range (a Q's range at a peaking band; see RangeOf)
  std::vector<std::string> items;  // a choice's item texts
  std::string zh, en;              // the captions
};

class ParameterCatalogue {
 public:
  // The window's catalogue, built on first use.
  static const ParameterCatalogue& Get();

  const std::vector<ParameterInfo>& all() const { return entries_; }
  // A name (case-insensitive) or an address in decimal or 0x hex.
  const ParameterInfo* find(std::string_view key) const;
  const ParameterInfo* atAddress(int address) const;

 private:
  ParameterCatalogue();
  std::vector<ParameterInfo> entries_;
};

// Switches the model's view to a bank for the life of the scope, as the
// window's bank button does, and back.
class BankView {
 public:
  BankView(params::ParameterModel& model, Bank bank);
  ~BankView();
  BankView(const BankView&) = delete;
  BankView& operator=(const BankView&) = delete;

 private:
  params::ParameterModel& model_;
  Bank bank_;
};

// The address a value of this parameter is read from and written to in the
// image (inside a BankView of its bank): a Q edit's is the slot its band's type uses.
int ValueAddress(const ParameterInfo& info, const params::ParameterModel& model);

// The raw range in force: a Q's range depends on its band's type in the model
// (inside a BankView of its bank).
struct RawRange {
  int min = 0, max = 0;
};
RawRange RangeOf(const ParameterInfo& info, const params::ParameterModel* model);

// The value as the window shows it (an item's text, a number with its unit).
std::string DisplayText(const ParameterInfo& info, int raw);

// A value typed by a person: the display text (an item, "1.5dB", "-12", "OFF")
// or, with raw, the stored number. The error names the parameter and the range.
struct ParsedValue {
  std::optional<int> raw;
  std::string error;
};
ParsedValue ParseValue(const ParameterInfo& info, std::string_view text, bool raw, RawRange range);

}  // namespace ctl
