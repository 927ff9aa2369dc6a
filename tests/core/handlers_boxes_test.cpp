// Combo boxes chosen by the user reach the processor: EQ band types (with the
// band's Q edit following the type), filter types, switches and phases, and
// the music input's resend of a low music volume.
#include "handlers_fixture.h"
#include "params/value_tables.h"

namespace {

using handlers_test::HandlersTest;
using handlers_test::Write;

// A type change makes the band's Q edit show the Q slot the new type uses.
TEST_F(HandlersTest, EqTypeWritesTheTypeAndShowsTheQOfTheNewType) {
  Hold(792, 0);  // music band 3: peaking
  // Its two Q slots, held on both sides: peaking 4.00, shelf 0.71.
  for (auto [address, value] : {std::pair{795, 40}, std::pair{796, 10}}) {
    processor.setParam(params::GroupMusic, params::SlotOf(address), value);
    model.setStore(params::GroupMusic, params::SlotOf(address), value);
    model.setImage(params::GroupMusic, params::SlotOf(address), value);
  }
  auto& q = get<toolkit::Edit>("MusQEdit3");
  struct Case { int type; const char* q; };
  for (const Case c : {Case{1, "0.71"}, Case{0, "4.00"}, Case{2, "0.71"}}) {
    simLog.clear();
    get<toolkit::ComboBox>("MusModeBox3").userSelect(c.type);
    settle();
    EXPECT_EQ(held(792), c.type);
    EXPECT_EQ(q.text(), c.q) << c.type;
    EXPECT_EQ(screen.focus.focused(), &q);
    EXPECT_EQ(screen.eq.view.lastEdited(), (app::AddressValue{792, c.type}));
    EXPECT_EQ(distinctWrites(), (std::vector<Write>{{792, c.type}})) << "showing the Q sends nothing";
  }
  EXPECT_EQ(held(795), 40);
  EXPECT_EQ(held(796), 10);
}

TEST_F(HandlersTest, TypeBoxesOfEveryFamilyWriteTheirAddress) {
  struct Case { const char* box; int index; int address; };
  const Case cases[] = {
      {"MicModeBox12", 2, 1024 + 14 + 55},  // mic band 12
      {"MainModeBox9", 2, 1792 + 18 + 40},  // front band 9
      {"HintRvbModeBox2", 5, 512 + 25},     // factory reverb band 2
      {"HintEffModeBox6", 12, 256 + 75},    // factory effect-direct band 6
      {"MusHPTypeBox", 3, 777},
      {"SubLPTypeBox", 8, 2304 + 15},       // the sub's steepest slope
      {"SurHPTypeBox", 6, 2560 + 13},
  };
  for (const Case& c : cases) {
    get<toolkit::ComboBox>(c.box).userSelect(c.index);
    settle();
    EXPECT_EQ(held(c.address), c.index) << c.box;
    EXPECT_EQ(screen.eq.view.lastEdited(), (app::AddressValue{c.address, c.index})) << c.box;
  }
}

// The refresh shows the types it read; a type box's change event while it
// runs (here raised from its closing redraw) must not write the choice back.
TEST_F(HandlersTest, TypeBoxChangesDuringARefreshWriteNothing) {
  for (const char* name : {"MusModeBox1", "MusHPTypeBox", "HintMusModeBox1"}) {
    auto& box = get<toolkit::ComboBox>(name);
    const int address = box.tag();
    const int before = model.imageAt(address);
    const int choice = before == 2 ? 1 : 2;
    screen.controls.drawEq = [&](int, int) {
      ASSERT_TRUE(model.refreshing());
      box.userSelect(choice);
    };
    screen.controls.RefreshControls(params::AllGroups);
    screen.controls.drawEq = nullptr;
    settle();
    EXPECT_EQ(model.imageAt(address), before) << name;
    EXPECT_EQ(model.storeAt(address), before) << name;
    EXPECT_EQ(held(address), before) << name;
  }
  EXPECT_TRUE(writes().empty());
}

TEST_F(HandlersTest, SwitchPhaseAndSystemBoxesWriteTheirItem) {
  Hold(24, 0);  // manual work mode: the music input box is enabled
  for (const char* name : {"MusRmsSWBox", "MicRmsSWBox", "EchoEffPhaseBox", "RvbDirectPhaseBox", "RvbEffPhaseBox",
                           "MainLphaseBox", "MainRphaseBox", "CenterphaseBox", "SubphaseBox", "SubAutoVolBox",
                           "SurLphaseBox", "SurRphaseBox", "AutoInputModeBox", "SingModeBox", "DiscoModeBox",
                           "SysMicSenstivityBox", "SysMicAttackBox", "SysMusicInputBox", "InputAutoTimeBox",
                           "BackLightBox"}) {
    auto& box = get<toolkit::ComboBox>(name);
    const int choice = (std::max(box.itemIndex(), 0) + 1) % static_cast<int>(box.items().size());
    box.userSelect(choice);
    settle();
    EXPECT_EQ(held(box.tag()), choice) << name;
  }
}

// A change of music input sends a music volume below 16 once more.
TEST_F(HandlersTest, MusicInputResendsALowMusicVolume) {
  struct Case { int volume; std::vector<Write> expected; };
  const Case cases[] = {
      {10, {{26, 2}, {21, 10}}},
      {15, {{26, 2}, {21, 15}}},
      {16, {{26, 2}}},
      {40, {{26, 2}}},
  };
  Hold(24, 0);
  for (const Case& c : cases) {
    Hold(26, 0);
    Hold(21, c.volume);
    simLog.clear();
    get<toolkit::ComboBox>("SysMusicInputBox").userSelect(2);
    settle();
    EXPECT_EQ(distinctWrites(), c.expected) << "volume " << c.volume;
  }
}

// Other boxes never resend the volume.
TEST_F(HandlersTest, OnlyTheMusicInputResendsTheVolume) {
  Hold(21, 10);
  simLog.clear();
  get<toolkit::ComboBox>("BackLightBox").userSelect(1);
  settle();
  EXPECT_EQ(distinctWrites(), (std::vector<Write>{{39, 1}}));
}

}  // namespace
