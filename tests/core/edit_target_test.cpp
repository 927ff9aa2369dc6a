// Every edit lands on the parameter the person touched: the whole controller
// on the in-process simulator, driven through the controls as a person would,
// checking the writes the simulator receives. A refresh, an EQ reset, a bank
// switch or a redraw of another group must never move the target of the next
// key, wheel notch or drag; the common band panel shows the values in force.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_harness.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace {

using test_support::AppHarness;

constexpr int Music = params::GroupMusic, Mic1 = params::GroupMic1, Echo = params::GroupEcho, Reverb = params::GroupReverb;
constexpr int Front = params::GroupFront, Sub = params::GroupSub, Mic2 = params::GroupMic2;
constexpr int MusicPage = 0, MicPage = 1, EffectPage = 2, FrontPage = 3, SubPage = 5;

// A band's first slot (its type); frequency, gain and the two Q slots follow.
int BandBase(int group, int band) { return params::Address(group, params::EqStart[static_cast<std::size_t>(group)] + 5 * band); }

// Public: the table cases act on the fixture through a reference.
class EditTargetTest : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(app.connect()); }

  template <class T>
  T& get(const std::string& name) {
    return app.form.get<T>(name);
  }
  toolkit::Edit& edit(const std::string& name) { return get<toolkit::Edit>(name); }
  void page(int index) { get<toolkit::PictureButton>("FormTabBtn" + std::to_string(index + 1)).userClick(); }
  void settle(int ms = 300) { app.clock.advance(ms); }
  // The writes the simulator received since the last call, once the queue has
  // drained; the sender's resend of its last write once the queue is empty is
  // counted once.
  std::vector<std::string> takeWrites() {
    settle(2000);
    std::vector<std::string> writes;
    for (const auto& w : app.simLines("write "))
      if (writes.empty() || writes.back() != w) writes.push_back(w);
    app.simLog.clear();
    return writes;
  }
  // "write 3:25 = " for the parameter an address reaches on the wire (the bank shown).
  std::string writeTo(int address) {
    const int wire = app.model.BankAddress(address);
    return "write " + std::to_string(wire / 256) + ":" + std::to_string(wire % 256) + " = ";
  }
  std::string writeOf(int address, int value) { return writeTo(address) + std::to_string(value); }
  void answerYes() { app.dialogs.answers = {toolkit::DialogAnswer::Yes}; }

  // The common band panel shows band `band` of `group` with the values in force.
  void expectPanelShows(int group, int band, const std::string& what) {
    const int base = BandBase(group, band);
    const int q = app.model.ActiveQAddress(base + 3);
    const auto& m = app.model;
    EXPECT_EQ(get<toolkit::Label>("COMEQlabel").caption(), std::to_string(band + 1)) << what;
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQFreBar").tag(), base + 1) << what;
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQGainBar").tag(), base + 2) << what;
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQQValueBar").tag(), q) << what;
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQFreBar").position(), m.imageAt(base + 1)) << what;
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQGainBar").position(), m.imageAt(base + 2)) << what;
    EXPECT_EQ(get<toolkit::TrackBar>("ComEQQValueBar").position(), m.imageAt(q)) << what;
    EXPECT_EQ(get<toolkit::StatusPane>("ComEQGainEdit").caption(), params::ValueKindText(3, m.imageAt(base + 2))) << what;
    EXPECT_EQ(get<toolkit::StatusPane>("ComEQQvalueEdit").caption(), std::string(params::QText(m.imageAt(q)))) << what;
  }

  AppHarness app;
};

// What happens between focusing an edit and stepping it.
struct RetargetCase {
  const char* what;
  int page;
  const char* edit;
  std::function<void(EditTargetTest&)> between;
  bool wheel;  // the wheel over the edit, else the Up key in it
  int address;
};

TEST_F(EditTargetTest, RefreshesResetsAndBankSwitchesNeverRetargetTheStep) {
  const RetargetCase cases[] = {
      {"a new download (LinkBtn)", MusicPage, "MusFreEdit3",
       [](EditTargetTest& t) {
         const auto downloads = t.app.simLines("end of download").size();
         t.get<toolkit::Button>("LinkBtn").userClick();
         ASSERT_TRUE(t.app.runUntil([&] { return t.app.simLines("end of download").size() > downloads && t.app.online(); },
                                    20000));
       },
       true, BandBase(Music, 2) + 1},
      {"an EQ reset", MusicPage, "MusFreEdit3",
       [](EditTargetTest& t) {
         t.answerYes();
         t.get<toolkit::Button>("EQResetBtn").userClick();
       },
       true, BandBase(Music, 2) + 1},
      {"the reverb bank chosen", EffectPage, "EchoFreEdit2",
       [](EditTargetTest& t) { t.get<toolkit::Button>("EchoToRvbBtn").userClick(); }, false, BandBase(Echo, 1) + 1},
      {"mic 2's bank chosen", MicPage, "MicGainEdit4",
       [](EditTargetTest& t) { t.get<toolkit::Button>("MicAToMicBBtn").userClick(); }, true, BandBase(Mic1, 3) + 2},
  };
  for (const auto& c : cases) {
    page(c.page);
    toolkit::Edit& e = edit(c.edit);
    e.userClick();
    c.between(*this);
    takeWrites();
    const int before = app.model.imageAt(app.model.ActiveQAddress(c.address));
    if (c.wheel) e.userWheel(120);
    else e.userKeyDown(toolkit::Edit::KeyUp);
    EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(c.address, before + 1)}) << c.what;
  }
  EXPECT_EQ(app.model.BankAddress(BandBase(Echo, 1) + 1), BandBase(Reverb, 1) + 1) << "the reverb bank was shown";
}

TEST_F(EditTargetTest, TheWheelStepsTheEditUnderThePointerAndAPageSwitchEndsIt) {
  edit("MusGainEdit1").userClick();
  // Over another edit of the same page: that edit is focused, then stepped.
  auto& gain2 = edit("MusGainEdit2");
  const int gain2Address = BandBase(Music, 1) + 2;
  const int gain2Before = app.model.imageAt(gain2Address);
  gain2.userWheel(120);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(gain2Address, gain2Before + 1)});
  EXPECT_EQ(app.screen.focus.focused(), &gain2);
  EXPECT_EQ(app.screen.controls.FocusedBand[Music], 1);

  page(SubPage);
  auto& subGain = edit("SubGainEdit1");
  subGain.userWheel(-120);
  EXPECT_TRUE(takeWrites().empty()) << "a page switch ends wheel stepping; Music's band stays as it was";
  subGain.userClick();
  const int subGainAddress = BandBase(Sub, 0) + 2;
  const int before = app.model.imageAt(subGainAddress);
  subGain.userWheel(-120);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(subGainAddress, before - 1)});
  // The Sub graph's label shows the Sub band just stepped.
  EXPECT_EQ(get<toolkit::Label>("EQlabel").caption().substr(0, subGain.text().size()), subGain.text());
}

TEST_F(EditTargetTest, AKeyStepsTheEditItWasPressedIn) {
  edit("MusGainEdit1").userClick();
  auto& q3 = edit("MusQEdit3");  // the keyboard focus moved there without a click
  const int q3Address = app.model.ActiveQAddress(BandBase(Music, 2) + 3);
  const int before = app.model.imageAt(q3Address);
  q3.userKeyDown(toolkit::Edit::KeyDown);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(q3Address, before - 1)});
}

// A redraw of another group between the press and the commit refills the
// band table; the drag still writes the band it took.
TEST_F(EditTargetTest, ADragCommitsToTheMarkerPressedOnThePageShown) {
  page(SubPage);
  takeWrites();
  app.screen.controls.drawEq(app::AllBands, Music);
  toolkit::Panel& ep1 = app.screen.eq.view.marker(0);
  ep1.userMouseDown(toolkit::MouseButton::Left, 9, 9);
  ep1.userMouseMove(toolkit::MouseButton::Left, 9 + 40, 9 + 25);
  app.clock.advance(10);
  ep1.userMouseUp(toolkit::MouseButton::Left, 9, 9);
  const auto writes = takeWrites();
  const int frequency = BandBase(Sub, 0) + 1, gain = frequency + 1;
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], writeOf(frequency, app.model.imageAt(frequency)));
  EXPECT_EQ(writes[1], writeOf(gain, app.model.imageAt(gain)));

  // The high-pass marker on the Sub page drags the Sub high-pass frequency.
  toolkit::Panel& hpf = app.screen.eq.view.marker(15);
  app.screen.controls.drawEq(app::AllBands, Music);
  hpf.userMouseDown(toolkit::MouseButton::Left, 12, 12);
  hpf.userMouseMove(toolkit::MouseButton::Left, 12 + 60, 12);
  app.clock.advance(10);
  hpf.userMouseUp(toolkit::MouseButton::Left, 12, 12);
  const int highPass = params::Address(Sub, 14);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(highPass, app.model.imageAt(highPass))});
}

struct PanelCase {
  const char* what;
  int page;
  const char* focus;  // the band's edit clicked first
  int group, band;    // the band the panel shows afterwards
  std::function<void(EditTargetTest&)> action;
};

// After the values change wholesale, the panel shows them; a nudge of its
// gain bar writes one step from the value in force.
TEST_F(EditTargetTest, TheBandPanelShowsTheValuesInForceAfterEveryRefresh) {
  const PanelCase cases[] = {
      {"an EQ reset", FrontPage, "MainGainEdit2", Front, 1,
       [](EditTargetTest& t) {
         t.answerYes();
         t.get<toolkit::Button>("EQResetBtn").userClick();
       }},
      {"the reverb bank chosen", EffectPage, "EchoGainEdit1", Echo, 0,
       [](EditTargetTest& t) {
         t.app.model.setStore(Reverb, 15, 44);
         t.get<toolkit::Button>("EchoToRvbBtn").userClick();
       }},
      {"the mic EQ link turned on", MicPage, "MicGainEdit2", Mic1, 1,
       [](EditTargetTest& t) {
         t.get<toolkit::Button>("MicAToMicBBtn").userClick();  // mic 2 shown
         t.edit("MicGainEdit2").userClick();
         t.app.model.setStore(Mic1, 21, 150);
         t.answerYes();
         t.get<toolkit::ComboBox>("MICABLinkBox").userSelect(1);
       }},
      {"a new download", MusicPage, "MusGainEdit1", Music, 0,
       [](EditTargetTest& t) {
         t.app.processor.setParam(Music, 16, 33);
         const auto downloads = t.app.simLines("end of download").size();
         t.get<toolkit::Button>("LinkBtn").userClick();
         ASSERT_TRUE(t.app.runUntil([&] { return t.app.simLines("end of download").size() > downloads && t.app.online(); },
                                    20000));
       }},
  };
  for (const auto& c : cases) {
    page(c.page);
    auto& e = edit(c.focus);
    e.userClick();
    e.userType("-18.8");  // raw 26, far from every value the action brings
    e.userKeyPress('\r');
    c.action(*this);
    expectPanelShows(c.group, c.band, c.what);
    const int gain = BandBase(c.group, c.band) + 2;
    const int inForce = app.model.imageAt(gain);
    EXPECT_NE(inForce, 26) << c.what << ": the action changed the gain";
    takeWrites();
    get<toolkit::TrackBar>("ComEQGainBar").userSetPosition(inForce + 3);
    EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(gain, inForce + 3)}) << c.what;
  }
}

// A shelf's Q lives in its band's second Q slot: the panel shows and steps that one.
TEST_F(EditTargetTest, TheBandPanelStepsTheShelfsOwnQ) {
  const int base = BandBase(Music, 1);
  get<toolkit::ComboBox>("MusModeBox2").userSelect(1);  // low shelf
  app.model.WriteParameter(base + 3, 40);          // the peaking Q, not in use: 4.00
  app.model.WriteParameter(base + 4, 10);          // the shelf's Q: 0.71
  edit("MusFreEdit2").userClick();
  EXPECT_EQ(get<toolkit::StatusPane>("ComEQQvalueEdit").caption(), "0.71");
  takeWrites();
  get<toolkit::TrackBar>("ComEQQValueBar").userSetPosition(9);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{writeOf(base + 4, 9)});
  EXPECT_EQ(edit("MusQEdit2").text(), "0.67");
}

// "Ack Error!" pauses the EQ tick only while it is shown: drags go on
// committing and redrawing offline, and reach the processor after a reconnect.
TEST_F(EditTargetTest, TheEqTickRunsAgainAfterAnErrorReply) {
  app.processor.InjectFault(sim::Fault::ErrorReply);
  edit("MusGainEdit1").userClick();
  edit("MusGainEdit1").userKeyDown(toolkit::Edit::KeyUp);
  settle(500);
  ASSERT_EQ(app.messages().back(), "错误应答!");
  ASSERT_FALSE(app.online());
  EXPECT_TRUE(app.form.Timer1.enabled());

  toolkit::Panel& ep2 = app.screen.eq.view.marker(1);
  auto drag = [&] {
    ep2.userMouseDown(toolkit::MouseButton::Left, 9, 9);
    ep2.userMouseMove(toolkit::MouseButton::Left, 9 + 30, 9 - 20);
    app.clock.advance(10);
    ep2.userMouseUp(toolkit::MouseButton::Left, 9, 9);
  };
  drag();
  const int gain = BandBase(Music, 1) + 2;
  EXPECT_EQ(app.model.imageAt(gain), static_cast<int>(app.screen.eq.dragging.DragGainRaw)) << "committed offline";

  // The serial scan resumes past the port it found last, so the first click may
  // end in "Link Failure!"; the next one scans from the first port.
  for (int click = 0; click < 2 && !app.online(); ++click) {
    get<toolkit::Button>("LinkBtn").userClick();
    app.runUntil([&] { return app.online(); }, 20000);
  }
  ASSERT_TRUE(app.online());
  takeWrites();
  drag();
  const auto writes = takeWrites();
  EXPECT_FALSE(writes.empty()) << "the drag reaches the processor";
  for (const auto& w : writes) EXPECT_EQ(w.rfind("write 3:", 0), 0u) << w;
}

// A mic 2 band edit with the EQ link on keeps both mic stores equal and sends
// only mic 2's address; refreshing a bank's page leaves the other bank alone.
TEST_F(EditTargetTest, MicLinkAndBankRefreshesKeepEachStore) {
  page(MicPage);
  get<toolkit::Button>("MicAToMicBBtn").userClick();  // mic 2 shown
  answerYes();
  get<toolkit::ComboBox>("MICABLinkBox").userSelect(1);
  takeWrites();
  auto& gain = edit("MicGainEdit3");
  gain.userClick();
  gain.userType("3");
  gain.userKeyPress('\r');
  const int slot = params::EqStart[Mic1] + 5 * 2 + 2;
  EXPECT_EQ(takeWrites(), std::vector<std::string>{"write 11:" + std::to_string(slot) + " = 135"});
  EXPECT_EQ(app.model.store(Mic2, slot), 135);
  EXPECT_EQ(app.model.store(Mic1, slot), 135);

  // Refreshes of the page showing one bank of a pair (the mic filters, slot
  // 10, follow the bank but not the link).
  struct Bank { int page; const char* button; int shown, other, slot; };
  for (const Bank b : {Bank{EffectPage, "EchoToRvbBtn", Echo, Reverb, 15}, Bank{MicPage, "MicAToMicBBtn", Mic1, Mic2, 10}}) {
    page(b.page);
    // Echo shown first (the reverb then), mic 2 shown already (mic 1 then).
    get<toolkit::Button>(b.button).userClick();
    const int shownBank = b.shown == Echo ? Reverb : Mic1;
    const int hidden = shownBank == Reverb ? Echo : Mic2;
    app.model.setStore(hidden, b.slot, 61);
    app.model.setStore(shownBank, b.slot, 62);
    app.screen.controls.RefreshControls(b.shown);
    EXPECT_EQ(app.model.store(hidden, b.slot), 61) << b.button;
    EXPECT_EQ(app.model.store(shownBank, b.slot), 62) << b.button;
    EXPECT_EQ(app.model.image(b.shown, b.slot), 62) << b.button;
    EXPECT_TRUE(takeWrites().empty()) << b.button;
  }
}

}  // namespace
