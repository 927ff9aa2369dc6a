/*
 * Checks the parameter model without a link, through a sender that records each write and can
 * report offline. Each group has two tables, the store and the image. WriteParameter updates both,
 * but the EQ bank flags redirect some slots' store to another group and the mic link copies some
 * slots to mic 2. Writes inside a refresh touch only the image, and offline writes skip the
 * sender. Addresses here are group * 256 + slot, such as 1544 for reverb slot 8, and the free
 * tests cover band lookup, the Q field choice and the EQ reset defaults.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "params/parameter_model.h"

namespace {

using namespace params;

// Records every write as an address-value pair; clearing online makes writes offline.
struct RecordingSender : ParameterSender {
  bool online = true;
  std::vector<std::pair<int, int>> writes;
  bool linkOnline() const override { return online; }
  void acceptParameterWrite(int address, int value) override { writes.emplace_back(address, value); }
};

class ParameterModelTest : public ::testing::Test {
 protected:
  // The sender is attached before each test, so every write in it is recorded.
  void SetUp() override { model.setSender(&sender); }
  ParameterModel model;
  RecordingSender sender;
};

TEST_F(ParameterModelTest, EchoBankRedirectsOnlyTheFilterAndEqSlots) {
  model.EffectEqBank = 1;
  // Slot 7 is outside the redirected range, so it stays in echo's store.
  model.WriteParameter(Address(GroupEcho, 7), 42);
  EXPECT_EQ(model.store(GroupEcho, 7), 42);
  EXPECT_EQ(model.store(GroupReverb, 7), 0);

  model.WriteParameter(Address(GroupEcho, 8), 5);
  EXPECT_EQ(model.image(GroupEcho, 8), 5);
  // Both groups' images show slot 8, while only reverb's store keeps it.
  EXPECT_EQ(model.image(GroupReverb, 8), 5);
  EXPECT_EQ(model.store(GroupReverb, 8), 5);
  EXPECT_EQ(model.store(GroupEcho, 8), 0);
  ASSERT_EQ(sender.writes.size(), 2u);
  // The address sent is reverb's slot 8, not echo's.
  EXPECT_EQ(sender.writes[1], std::make_pair(1544, 5));
}

TEST_F(ParameterModelTest, MicBankRedirectsFromSlotNine) {
  model.MicEqBank = 1;
  // Slot 8 stays in mic 1; slots from 9 on go to mic 2.
  model.WriteParameter(Address(GroupMic1, 8), 3);
  model.WriteParameter(Address(GroupMic1, 9), 4);
  EXPECT_EQ(model.store(GroupMic1, 8), 3);
  EXPECT_EQ(model.store(GroupMic2, 9), 4);
  EXPECT_EQ(model.store(GroupMic1, 9), 0);
}

TEST_F(ParameterModelTest, MicLinkCarriesEqButNotFiltersWithEachWrite) {
  model.setStore(GroupMic2, 0, 1);
  // Storing 1 in mic 2 slot 0 and rebuilding sets the link flag in the image, where the write path
  // reads it.
  model.RebuildImage();  // the image now holds the link flag
  model.WriteParameter(Address(GroupMic1, 12), 77);
  model.WriteParameter(Address(GroupMic1, 13), 1);
  EXPECT_EQ(model.store(GroupMic2, 12), 0) << "the low-pass filter is not linked";
  EXPECT_EQ(model.store(GroupMic2, 13), 1) << "mic 2 follows at once";
  ASSERT_EQ(sender.writes.size(), 2u) << "only the address written is sent: the processor links by itself";
  model.setStore(GroupMic2, 14, 5);
  model.RebuildImage();
  EXPECT_EQ(model.store(GroupMic2, 14), 5) << "a rebuild copies nothing";
}

TEST_F(ParameterModelTest, WritesWhileRefreshingAreShownOnlyAndOfflineAreStoredButNotSent) {
  {
    // The guard marks a refresh until it leaves scope at the closing brace.
    const auto refreshing = model.RefreshingScope();
    model.WriteParameter(800, 9);
  }
  sender.online = false;
  model.WriteParameter(801, 9);
  EXPECT_TRUE(sender.writes.empty());
  EXPECT_EQ(model.storeAt(800), 0) << "a refresh shows a value, it never stores one";
  EXPECT_EQ(model.imageAt(800), 9);
  EXPECT_EQ(model.storeAt(801), 9);
}

TEST_F(ParameterModelTest, OutOfTableAccessIsIgnored) {
  // Every cell its own value: a write past a row's end would land in the next
  // row's first cell, one past the last group beyond the table.
  for (int g = 0; g < GroupCount; ++g) {
    for (int s = 0; s < StoreSlots; ++s) model.setStore(g, s, 1 + g * 1000 + s);
    for (int s = 0; s < ImageSlots; ++s) model.setImage(g, s, 2 + g * 1000 + s);
  }
  const auto tables = [this] {
    std::vector<int> cells;
    for (int g = 0; g < GroupCount; ++g) {
      for (int s = 0; s < StoreSlots; ++s) cells.push_back(model.store(g, s));
      for (int s = 0; s < ImageSlots; ++s) cells.push_back(model.image(g, s));
    }
    return cells;
  };
  const std::vector<int> before = tables();
  // Groups and slots out of range on each side must all be ignored.
  model.setStore(GroupCount, 0, 5);
  model.setStore(0, StoreSlots, 5);
  model.setStore(-1, 0, 5);
  model.setStore(1, -1, 5);
  model.setImage(3, ImageSlots, 5);
  model.setImage(GroupCount, 0, 5);
  model.setImage(4, -1, 5);
  EXPECT_EQ(tables(), before);
  // Reads out of range return 0.
  EXPECT_EQ(model.store(GroupCount, 0), 0);
  EXPECT_EQ(model.store(0, StoreSlots), 0);
  EXPECT_EQ(model.image(3, ImageSlots), 0);
  EXPECT_EQ(model.image(-1, 0), 0);
}

// An address and the band and field it should map to.
struct LocateCase { int address; EqField expected; };

TEST(LocateEqField, FindsBandsFiltersAndNone) {
  ParameterModel model;
  const std::vector<LocateCase> cases = {
      {777, {7, 0}},     // music high-pass type
      {778, {7, 0}},     // music high-pass frequency
      {779, {8, 0}},     // music low-pass type
      {781, {0, 255}},   // music EQ pass: none
      {782, {0, 0}},     // music band 1 type
      {784, {0, 2}},     // music band 1 gain
      {816, {6, 4}},     // music band 7 field 4
      {1536 + 20, {255, 0}},  // reverb: no curve
      {5, {0, 255}},     // system: none
      {256 + 27, {5, 2}},    // factory A band 6 gain
      {2816 + 9, {0, 255}},  // mic 2 high-pass: none (no extra bands)
      {2816 + 15, {0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(model.LocateEqField(c.address), c.expected) << c.address;
  // The none result packs to 255.
  EXPECT_EQ(model.LocateEqField(781).packed(), 255);
}

TEST(ActiveQAddress, FollowsTheBandType) {
  ParameterModel model;
  // Slot 14 is music band 1's type at address 782; addresses 785 and 786 are its fields 3 and 4.
  model.setImage(GroupMusic, 14, 1);  // band 1 low shelf
  EXPECT_EQ(model.ActiveQAddress(785), 786);
  EXPECT_EQ(model.ActiveQAddress(786), 786);
  model.setImage(GroupMusic, 14, 0);
  // Types 0 and 3 use field 3 (785), while type 1 uses field 4 (786).
  EXPECT_EQ(model.ActiveQAddress(786), 785);
  model.setImage(GroupMusic, 14, 3);  // all-pass uses field 3 too
  EXPECT_EQ(model.ActiveQAddress(786), 785);
  EXPECT_EQ(model.ActiveQAddress(783), 783) << "a frequency slot is returned unchanged";
}

TEST(ResetEq, WritesTheDefaultsAndRefreshes) {
  ParameterModel model;
  RecordingSender sender;
  model.setSender(&sender);
  int refreshedScope = -1;
  model.refresh = [&](int scope) { refreshedScope = scope; };
  model.ResetEq(AllGroups);
  EXPECT_EQ(refreshedScope, AllGroups);
  // Five fields for each band, summed over the nine groups' band counts.
  EXPECT_EQ(sender.writes.size(), static_cast<std::size_t>(5 * (7 + 12 + 5 + 5 + 9 + 5 + 5 + 5 + 12)));
  // Default frequencies: 360 * b / count rounded half to even, plus 5.
  const std::vector<std::pair<int, std::vector<int>>> expected = {
      {GroupMusic, {5, 56, 108, 159, 211, 262, 314}},
      {GroupCenter, {5, 77, 149, 221, 293}},
      {GroupFront, {5, 45, 85, 125, 165, 205, 245, 285, 325}},
      {GroupMic1, {5, 35, 65, 95, 125, 155, 185, 215, 245, 275, 305, 335}},
  };
  for (const auto& [group, freqs] : expected)
    for (std::size_t b = 0; b < freqs.size(); ++b)
      EXPECT_EQ(model.store(group, EqStart[group] + 5 * static_cast<int>(b) + 1), freqs[b]) << group << "/" << b;
  EXPECT_EQ(model.store(GroupMusic, 15 + 1), 120);  // gain 0 dB
  EXPECT_EQ(model.store(GroupMusic, 17), 40);
  EXPECT_EQ(model.store(GroupMusic, 18), 10);
  EXPECT_EQ(model.store(GroupMusic, 10), 0) << "high-pass at 19.7 Hz";
  EXPECT_EQ(model.store(GroupMusic, 12), 361) << "low-pass at 20600 Hz";
  EXPECT_EQ(model.store(GroupFront, 62), 10) << "the front group's last field lies past its size but is written";
}

TEST(ResetEq, OneGroupFollowsTheShownBankAndLeavesFiltersAlone) {
  ParameterModel model;
  model.EffectEqBank = 1;
  model.setStore(GroupEcho, 9, 33);
  // With bank 1 set, the echo reset writes into reverb's store.
  model.ResetEq(GroupEcho);
  EXPECT_EQ(model.store(GroupReverb, 13 + 1), 5);
  EXPECT_EQ(model.store(GroupEcho, 13 + 1), 0);
  // Filter slot 9 keeps its 33.
  EXPECT_EQ(model.store(GroupEcho, 9), 33);
}

}  // namespace
