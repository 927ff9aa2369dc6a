/*
 * Checks how the screen registry binds controls to parameter addresses, where an address is group
 * * 256 + slot. Each control carries its address in its tag, and the registry answers controlAt
 * and paneAt by address. An address with no control holds either the dummy or null, and each EQ
 * band maps its five fields to named controls. The tab and pitch rows and the meter list keep a
 * fixed order, and the start-up store is shown on screen. Every test uses ScreenTest, which
 * creates the form in SetUp before the test body runs.
 */
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;
using RegistryTest = ScreenTest;

struct TagCase {
  const char* control;
  int tag;
};

// A Q edit keeps the tag of its later Q slot, except the front's ninth band,
// whose field-4 slot lies beyond its group's size; panes share their bar's tag.
TEST_F(RegistryTest, ControlsCarryTheirAddressInTheirTag) {
  // Worked tags: MusQEdit1 is 3 * 256 + 14 + 4 = 786, the band's field-4 slot; MainQEdit9 is 7 *
  // 256 + 18 + 5 * 8 + 3 = 1853, its field-3 slot; MicQEdit12 is 4 * 256 + 14 + 5 * 11 + 4 = 1097.
  const TagCase cases[] = {
      {"MusQEdit1", 786},          {"MainQEdit9", 1853},       {"MusFreEdit1", 783},
      {"MusHPFreBar", 778},        {"MusHPFrePane", 778},      {"MusPitchBox", 768},
      {"MicFBEBox", 1024},         {"MicLPFrePane", 1036},     {"EchoRepeatEdit", 1286},
      {"RvbTimeEdit", 1543},       {"SubAutoVolBox", 2311},    {"SurRmuteBtn", 2567},
      {"SurOutGainPane", 2560},    {"SysModeBox", 14},         {"BackLightBox", 39},
      {"SysEffMaxVolPane", 20},    {"HintMusModeBox1", 256},   {"HintEffQEdit6", 256 + 79},
      {"HintRvbQEdit4", 512 + 39}, {"MICABLinkBox", 2816},     {"MicQEdit12", 1024 + 14 + 55 + 4},
      {"ModeChoiceBtn2", 1},       {"PitchBtn15", 14},         {"MicFBEBtn4", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(form.findControl(c.control)->tag(), c.tag) << c.control;
}

// Two kinds of empty slot are told apart: the registry's dummy control, and no entry at all
// (nullptr).
TEST_F(RegistryTest, SlotsWithoutAControlHoldTheDummyOrNothing) {
  const auto& r = screen.registry;
  for (int address : {0, 11, 24, 33, 34, 1037, 1283, 1284, 1292, 1536, 1544, 1809, 2055, 2056, 2057, 2321, 2577})
    EXPECT_TRUE(r.isDummy(r.controlAt(address))) << address;
  for (int address : {31, 32, 35, 36, 37, 1098, 1107, 2603, 2612, 2816, 2900}) EXPECT_EQ(r.controlAt(address), nullptr) << address;
  // Mic 2 reaches the screen only through the mic page's controls.
  for (int slot = 0; slot < params::ImageSlots; ++slot) EXPECT_EQ(r.ControlMap[params::GroupMic2][slot], nullptr);
  EXPECT_EQ(r.controlAt(781)->name(), "MusEQAllpassBtn");
  EXPECT_EQ(r.paneAt(778)->name(), "MusHPFrePane");
  EXPECT_EQ(r.controlAt(1853)->name(), "MainQEdit9");
  // Both Q slots of the front's ninth band resolve to the same edit, though its tag holds only the
  // first.
  EXPECT_EQ(r.controlAt(1854)->name(), "MainQEdit9");
}

TEST_F(RegistryTest, EveryEqBandIsBoundFieldByField) {
  const auto& r = screen.registry;
  struct Set { int group, start, bands; const char* prefix; };
  const Set sets[] = {{3, 14, 7, "Mus"}, {4, 14, 12, "Mic"}, {5, 13, 5, "Echo"}, {7, 18, 9, "Main"},
                      {8, 18, 5, "Center"}, {9, 18, 5, "Sub"}, {10, 18, 5, "Sur"}, {1, 0, 5, "HintMus"},
                      {1, 25, 5, "HintMic"}, {1, 50, 6, "HintEff"}, {2, 0, 4, "HintEchoA"}, {2, 20, 4, "HintRvb"}};
  // QEdit appears twice because a band's two Q slots, fields 3 and 4, are both bound to the one Q
  // edit.
  const char* fields[] = {"ModeBox", "FreEdit", "GainEdit", "QEdit", "QEdit"};
  for (const auto& s : sets)
    for (int band = 1; band <= s.bands; ++band)
      for (int f = 0; f < 5; ++f) {
        // Example: Echo (group 5, start 13), band 2, field 1 gives 1280 + 13 + 5 + 1 = 1299, which
        // must be EchoFreEdit2.
        const int address = s.group * 256 + s.start + 5 * (band - 1) + f;
        ASSERT_NE(r.controlAt(address), nullptr) << address;
        EXPECT_EQ(r.controlAt(address)->name(), std::string(s.prefix) + fields[f] + std::to_string(band));
      }
}

TEST_F(RegistryTest, RowsAndMetersAreInTheirFixedOrder) {
  const auto& r = screen.registry;
  ASSERT_EQ(r.TabButtons.size(), 9u);
  // A tab button's tag is its page index, 0 to 8.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r.TabButtons[i]->tag(), i);
  EXPECT_EQ(r.PitchButtons[7]->caption(), "OFF");
  EXPECT_EQ(r.PitchButtons[8]->caption(), "#1");
  EXPECT_EQ(r.ModeChoiceButtons[0]->caption(), "手动");
  ASSERT_EQ(r.MeterList.size(), 9u);
  EXPECT_EQ(r.MeterList[3]->name(), "MLSignMeter");
  EXPECT_EQ(r.MeterList[8]->name(), "SRSignMeter");
  EXPECT_EQ(screen.focus.focused(), &form.get<toolkit::Edit>("MusFreEdit1")) << "the edit focused at start-up";
  EXPECT_EQ(screen.focus.previous(), nullptr);
}

// Before any connection every parameter without an EQ default reads 1; the
// filters sit at their extremes.
TEST_F(RegistryTest, StoreStartsAtOneAndTheScreenShowsIt) {
  EXPECT_EQ(model.store(params::GroupSystem, 0), 1);
  EXPECT_EQ(model.store(params::GroupSurround, 52), 1);
  // Slot 53 lies past the Surround group's last slot, 52, so it reads 0 rather than the default 1.
  EXPECT_EQ(model.store(params::GroupSurround, 53), 0);  // beyond the group
  EXPECT_EQ(get<toolkit::ComboBox>("SysMusicInputBox").itemIndex(), 1);
  EXPECT_EQ(get<toolkit::TrackBar>("SysMusStartVolBar").position(), 1);
  EXPECT_EQ(get<toolkit::Edit>("MusNoiseThroholdEdit").text(), "-89dB");
  EXPECT_EQ(get<toolkit::TrackBar>("MusHPFreBar").position(), 0);
  // The high-pass bar sits at its lowest position and the low-pass bar at 361, the top of its
  // range.
  EXPECT_EQ(get<toolkit::TrackBar>("MusLPFreBar").position(), 361);
  EXPECT_EQ(get<toolkit::Edit>("MusFreEdit3").text(), "157.0");
  EXPECT_EQ(get<toolkit::Edit>("MusQEdit1").text(), "4.00");
  // Showing the start-up store on screen must not write anything to the sender.
  EXPECT_TRUE(sender.sent.empty());
}

}  // namespace
