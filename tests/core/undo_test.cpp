// Undo and redo of a person's gestures, one gesture one step, online against
// the in-process simulator (which receives the old values) and offline; the
// history starts again after a download and a mode load; a control the person
// cannot use now is not written by an undo.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/document/document_texts.h"
#include "app_harness.h"
#include "presets/preset_file.h"
#include "temp_folder.h"

namespace {

// Addresses of the values the gestures change; the trailing comments name the control that edits
// each one.
constexpr int Music = params::GroupMusic;
constexpr int RmsSwitch = 776;                            // MusRmsSWBox
constexpr int HighPassFrequency = 778;                    // MusHPFreBar
constexpr int Band1Type = params::Address(Music, 14);     // MusModeBox1
constexpr int Band1Gain = params::Address(Music, 16);     // MusGainEdit1
constexpr int Band3Frequency = params::Address(Music, 25);  // EP3's drag
// A marker drag changes the frequency and the gain stored at the next address.
constexpr int Band3Gain = Band3Frequency + 1;

struct Gesture {
  const char* what;
  int address;  // the value the gesture changes (and an undo must restore)
  // Performs the gesture on the harness; settling afterwards is left to the caller.
  std::function<void(test_support::AppHarness&)> act;
};

// Focuses the edit, empties it, keys in each character and ends with Enter.
void TypeInto(toolkit::Edit& edit, const std::string& text) {
  edit.setFocus();
  edit.userType("");
  for (char c : text) edit.userKeyPress(c);
  edit.userKeyPress('\r');
}

// Presses at (9, 9), sends ten moves 4 ms apart and releases; each move uses integer division, so
// dx 60 and dy 20 put every move at (15, 11).
void DragMarker(test_support::AppHarness& app, int index, int dx, int dy) {
  toolkit::Panel& m = app.screen.eq.view.marker(index);
  m.userMouseDown(toolkit::MouseButton::Left, 9, 9);
  for (int step = 1; step <= 10; ++step) {
    m.userMouseMove(toolkit::MouseButton::Left, 9 + dx / 10, 9 + dy / 10);
    app.clock.advance(4);
  }
  m.userMouseUp(toolkit::MouseButton::Left, 9, 9);
  app.clock.advance(100);  // the tick after the release commits the last values
}

// Each gesture moves its value away from the current one (the combos toggle between two items), so
// before and after always differ and repeated runs on one history still change something.
const Gesture Gestures[] = {
    {"a combo choice", RmsSwitch,
     [](test_support::AppHarness& app) {
       auto& box = app.form.get<toolkit::ComboBox>("MusRmsSWBox");
       box.userSelect(box.itemIndex() == 1 ? 0 : 1);
     }},
    {"a typed value", Band1Gain,
     [](test_support::AppHarness& app) { TypeInto(app.form.get<toolkit::Edit>("MusGainEdit1"), "-7.5"); }},
    {"a bar drag", HighPassFrequency,
     [](test_support::AppHarness& app) {
       auto& bar = app.form.get<toolkit::TrackBar>("MusHPFreBar");
       // Hold, four positions, let go: a single drag that must become a single undo step.
       bar.userHold();
       for (int p : {40, 80, 120, 160}) bar.userSetPosition(p);
       bar.userLetGo();
     }},
    {"a marker drag", Band3Frequency, [](test_support::AppHarness& app) { DragMarker(app, 2, 60, 20); }},
    {"a type change", Band1Type,
     [](test_support::AppHarness& app) {
       auto& box = app.form.get<toolkit::ComboBox>("MusModeBox1");
       box.userSelect(box.itemIndex() == 2 ? 1 : 2);
     }},
};

// The parameter is true for a connected session against the simulator and false for a preset file
// edited with no processor.
class UndoTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(app.connect());
    } else {
      // No processor answers: the window edits a preset file holding the simulator's set.
      app.start();
      // The file holds the simulator's values for every preset address, so offline runs begin from
      // the same values as online ones.
      params::ParameterModel made;
      for (int address : presets::PresetAddresses())
        made.setStore(params::GroupOf(address), params::SlotOf(address), processorHas(address));
      const auto file = folder.path() / "room.Nddt";
      std::ofstream(file, std::ios::binary) << presets::EncodePresetFile(made);
      ASSERT_TRUE(app.controller.document.openFile(file));
    }
    // Lets pending ticks run before the test starts counting steps.
    app.clock.advance(100);
  }
  bool online() const { return GetParam(); }
  app::EditHistory& history() { return app.controller.document.history(); }
  // Long enough for the pump to deliver an EQ reset's writes one by one.
  void settle() { app.clock.advance(2000); }
  int stored(int address) const { return app.model.storeAt(address); }
  int processorHas(int address) const { return app.processor.param(params::GroupOf(address), params::SlotOf(address)); }
  void undo() {
    app.form.get<toolkit::Button>("UndoBtn").userClick();
    settle();
  }
  void redo() {
    app.form.get<toolkit::Button>("RedoBtn").userClick();
    settle();
  }

  // Declared before app, so the folder is built first and is still there when app is destroyed.
  test_support::TempFolder folder{"zorvi-undo"};
  // Offline no port is listed, so nothing ever connects.
  test_support::AppHarness app{GetParam() ? std::vector<std::string>{"ttyS0", "ttySIM"} : std::vector<std::string>{}};
};

// All gestures share one history, so each step count is taken relative to the count just before
// that gesture.
TEST_P(UndoTest, EachGestureIsOneStepThatUndoAndRedoWriteBack) {
  for (const Gesture& g : Gestures) {
    SCOPED_TRACE(g.what);
    const int before = stored(g.address);
    const std::size_t steps = history().undoSteps();
    g.act(app);
    settle();
    const int after = stored(g.address);
    ASSERT_NE(after, before);
    EXPECT_EQ(history().undoSteps(), steps + 1) << "one gesture, one step";
    if (online()) {
      EXPECT_EQ(processorHas(g.address), after);
    }

    undo();
    EXPECT_EQ(stored(g.address), before);
    // The image is what the screen shows, the store is what was kept; an undo has to restore both.
    EXPECT_EQ(app.model.imageAt(g.address), before) << "the screen shows the old value";
    if (online()) {
      EXPECT_EQ(processorHas(g.address), before) << "the processor received the old value";
    }
    EXPECT_TRUE(history().canRedo());

    redo();
    EXPECT_EQ(stored(g.address), after);
    if (online()) {
      EXPECT_EQ(processorHas(g.address), after);
    }
  }
}

TEST_P(UndoTest, AMarkerDragUndoesFrequencyAndGainTogether) {
  const int frequency = stored(Band3Frequency), gain = stored(Band3Gain);
  DragMarker(app, 2, 80, 30);
  ASSERT_NE(stored(Band3Frequency), frequency);
  ASSERT_NE(stored(Band3Gain), gain);
  // A fresh history holds only this drag, so one step proves frequency and gain were recorded
  // together.
  EXPECT_EQ(history().undoSteps(), 1u);
  undo();
  EXPECT_EQ(stored(Band3Frequency), frequency);
  EXPECT_EQ(stored(Band3Gain), gain);
  if (online()) {
    EXPECT_EQ(processorHas(Band3Frequency), frequency);
    EXPECT_EQ(processorHas(Band3Gain), gain);
  }
}

TEST_P(UndoTest, AnEqResetIsOneStep) {
  TypeInto(app.form.get<toolkit::Edit>("MusGainEdit1"), "6");
  settle();
  const int edited = stored(Band1Gain);
  DragMarker(app, 2, 60, 20);
  const int dragged = stored(Band3Frequency);
  app.form.get<toolkit::Button>("EQResetBtn").userClick();  // "Reset all EQ parameters?" Yes
  settle();
  // The reset has to change both the typed gain and the dragged frequency, otherwise undoing it
  // would prove nothing.
  ASSERT_NE(stored(Band1Gain), edited);
  ASSERT_NE(stored(Band3Frequency), dragged);
  undo();
  EXPECT_EQ(stored(Band1Gain), edited);
  EXPECT_EQ(stored(Band3Frequency), dragged);
  if (online()) {
    EXPECT_EQ(processorHas(Band1Gain), edited);
    EXPECT_EQ(processorHas(Band3Frequency), dragged);
  }
}

TEST_P(UndoTest, ANewGestureEndsTheRedoAndTheButtonsFollow) {
  auto& undoButton = app.form.get<toolkit::Button>("UndoBtn");
  auto& redoButton = app.form.get<toolkit::Button>("RedoBtn");
  // Disabled at first because connecting or opening the file leaves the history empty.
  EXPECT_FALSE(undoButton.enabled());
  Gestures[0].act(app);
  EXPECT_TRUE(undoButton.enabled());
  undo();
  EXPECT_TRUE(redoButton.enabled());
  // A new gesture after an undo drops the redo step, and the redo button follows.
  Gestures[2].act(app);
  EXPECT_FALSE(redoButton.enabled());
  EXPECT_FALSE(history().canRedo());
}

TEST_P(UndoTest, NothingIsUndoneIntoAControlThePersonCannotUse) {
  const int before = stored(RmsSwitch);
  Gestures[0].act(app);
  settle();
  const int after = stored(RmsSwitch);
  // A locked group greys out its box; the person can no longer change what is in it.
  toolkit::Control* box = app.form.get<toolkit::ComboBox>("MusRmsSWBox").parent();
  ASSERT_NE(box, nullptr);
  box->setEnabled(false);
  app.dialogs.shown.clear();
  // Refused while the box is greyed: neither the store nor the processor changes and the refusal
  // text is shown.
  undo();
  EXPECT_EQ(stored(RmsSwitch), after);
  if (online()) {
    EXPECT_EQ(processorHas(RmsSwitch), after);
  }
  EXPECT_EQ(app.dialogs.lastText(), std::string(app::document_texts::UndoRefused.chinese));
  box->setEnabled(true);
  // The refused step was kept, so once the box is enabled again the same undo goes through.
  undo();
  EXPECT_EQ(stored(RmsSwitch), before);
}

INSTANTIATE_TEST_SUITE_P(OnlineAndOffline, UndoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

class UndoHistoryReset : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.connect()); }
  test_support::AppHarness app;
};

TEST_F(UndoHistoryReset, ADownloadStartsANewHistory) {
  Gestures[0].act(app);
  ASSERT_TRUE(app.controller.document.history().canUndo());
  // Connecting again first takes the link offline and then downloads, so the waits check both
  // changes in turn.
  app.form.LinkBtnClick();  // connects again: the processor's set is downloaded
  ASSERT_TRUE(app.runUntil([&] { return !app.online(); }, 2000));
  ASSERT_TRUE(app.runUntil([&] { return app.online(); }, 20000));
  EXPECT_FALSE(app.controller.document.history().canUndo());
}

TEST_F(UndoHistoryReset, AModeLoadStartsANewHistory) {
  Gestures[0].act(app);
  // Gives the combo's write time to go out before the mode is switched.
  app.clock.advance(500);
  ASSERT_TRUE(app.controller.document.history().canUndo());
  app.form.get<toolkit::ComboBox>("SysModeBox").userSelect(3);  // "模式切换为User4?" Yes
  // The load, its acknowledge and the reload of every block.
  EXPECT_TRUE(app.runUntil([&] { return !app.controller.document.history().canUndo(); }, 20000));
  EXPECT_FALSE(app.simLines("block read").empty());
  EXPECT_TRUE(app.online());
}

}  // namespace
