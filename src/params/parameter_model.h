// The PC's two copies of every processor parameter: the store (every parameter,
// both banks of the bank-switched pairs) and the image (what the controls show),
// with the bank switching between them and the single write path of every change.
#pragma once

#include <array>
#include <functional>

#include "params/groups.h"

namespace params {

// Where WriteParameter hands a change once the link is Online.
class ParameterSender {
 public:
  virtual ~ParameterSender() = default;
  virtual bool linkOnline() const = 0;
  virtual void acceptParameterWrite(int address, int value) = 0;
};

// One change WriteParameter made: the address it was given, the store address
// it wrote (after the bank switch), the value the store held there before and
// the new one, and the bank flags that chose the store address.
struct ParameterWrite {
  int address = 0;
  int target = 0;
  int before = 0;
  int after = 0;
  int effectEqBank = 0;
  int micEqBank = 0;
};

// Hears every change WriteParameter makes outside a refresh (the edit history).
class WriteObserver {
 public:
  virtual ~WriteObserver() = default;
  virtual void parameterWritten(const ParameterWrite& write) = 0;
};

// LocateEqField's result: band and field of an equaliser address.
struct EqField {
  int band = 0;
  int field = NoField;
  static constexpr int NoField = 255;
  bool none() const { return field == NoField; }
  int packed() const { return field + band * 256; }
  friend bool operator==(const EqField&, const EqField&) = default;
};

// Sets one of the model's flags for the life of a scope and puts back the value
// it had, so nested work (a quiet bar move inside a bulk update, a step inside
// a refresh) leaves the outer state as it found it.
class [[nodiscard]] FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = before_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool before_;
};

class ParameterModel {
 public:
  using Row = std::array<int, StoreSlots>;
  using ImageRow = std::array<int, ImageSlots>;

  // Reads; out-of-range group or slot reads 0.
  int store(int group, int slot) const;
  int image(int group, int slot) const;
  int storeAt(int address) const { return InStore(address) ? store(GroupOf(address), SlotOf(address)) : 0; }
  int imageAt(int address) const { return InImage(address) ? image(GroupOf(address), SlotOf(address)) : 0; }

  // Direct writes for the registry build, downloads, preset files and ApplyValue.
  // Writes outside the table are ignored.
  void setStore(int group, int slot, int value);
  void setImage(int group, int slot, int value);

  int BankAddress(int address) const;
  // The one write path of a change: image, store (outside a refresh, with the
  // mic EQ link's copy), the observer, and the processor when Online.
  void WriteParameter(int address, int value);
  // Puts one store value back exactly as it was (an undo or redo): no bank
  // switch, no link copy; sent when Online. The image follows on RebuildImage.
  void RestoreValue(int target, int value);
  // The image from the store, through the bank flags; never changes the store.
  void RebuildImage();
  // A group, or AllGroups; ends with the refresh hook of the same scope.
  void ResetEq(int groupOrAll);
  EqField LocateEqField(int address) const;
  int ActiveQAddress(int address) const;

  int EffectEqBank = 0;
  int MicEqBank = 0;
  int CurrentEqGroup = GroupMusic;

  // The model's three modes, each raised only for the life of a scope so that
  // nothing can leave one standing:
  // Work that shows values without sending them (WriteParameter stays quiet).
  bool refreshing() const { return refreshing_; }
  [[nodiscard]] FlagScope RefreshingScope() { return FlagScope(refreshing_); }
  // A sweep over many controls (the registry build, a refresh): per-control
  // bookkeeping and EQ redraws wait for its end.
  bool bulkUpdating() const { return bulkUpdate_; }
  [[nodiscard]] FlagScope BulkUpdateScope() { return FlagScope(bulkUpdate_); }
  // Control moves that are the program's own, not the person's: bar handlers
  // see it and write nothing.
  bool programmaticSet() const { return programmaticSet_; }
  [[nodiscard]] FlagScope ProgrammaticScope() { return FlagScope(programmaticSet_); }

  void setSender(ParameterSender* sender) { sender_ = sender; }
  void setWriteObserver(WriteObserver* observer) { observer_ = observer; }
  // Called by ResetEq; the screen plugs RefreshControls in here.
  std::function<void(int scope)> refresh;

  static int DefaultEqValue(int group, int band, int field);

 private:
  bool micLinkOn() const;
  // One store change, told to the observer before it is made.
  void storeWrite(int address, int target, int value);

  std::array<Row, GroupCount> store_{};
  std::array<ImageRow, GroupCount> image_{};
  WriteObserver* observer_ = nullptr;
  ParameterSender* sender_ = nullptr;
  bool refreshing_ = false;
  bool bulkUpdate_ = false;
  bool programmaticSet_ = false;
};

}  // namespace params
