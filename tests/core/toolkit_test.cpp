/*
 * Checks the toolkit that stands in for a GUI in the other tests: forms holding named controls,
 * controls raising events, timers on a virtual scheduler, and scripted dialogs. Controls raise
 * OnChange or OnClick for user actions, a TrackBar also raises it for changes made in code, and
 * disabled controls ignore the user. VirtualScheduler fires timer ticks in time order as advance
 * moves the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/scripted_dialogs.h"
#include "toolkit/timer.h"
#include "toolkit/virtual_scheduler.h"

namespace {

using namespace toolkit;

// find is typed: a name held by a control of another kind returns nullptr, and adding a name twice
// throws.
TEST(Form, FindsControlsByNameAndKeepsCreationOrder) {
  Form form("Form1");
  auto& a = form.add<Edit>("MusFreEdit1");
  auto& b = form.add<Label>("Label77");
  EXPECT_EQ(form.find<Edit>("MusFreEdit1"), &a);
  EXPECT_EQ(form.find<Label>("MusFreEdit1"), nullptr) << "wrong kind finds nothing";
  EXPECT_EQ(form.find<Edit>("Nope"), nullptr);
  ASSERT_EQ(form.controls().size(), 2u);
  EXPECT_EQ(form.controls()[0].get(), &a);
  EXPECT_EQ(form.controls()[1].get(), &b);
  EXPECT_THROW(form.add<Label>("Label77"), std::logic_error);
}

// Only userSelect raises OnChange, and only for an existing item; setting an index past the end
// leaves no item selected (-1).
TEST(ComboBox, RaisesChangeOnlyForTheUsersChoice) {
  Form form("f");
  auto& box = form.add<ComboBox>("Box");
  box.setItems({"OFF", "ON"});
  int events = 0;
  box.OnChange = [&](ComboBox&) { ++events; };
  box.setItemIndex(1);
  EXPECT_EQ(events, 0);
  box.userSelect(0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(box.text(), "OFF");
  box.userSelect(5);
  EXPECT_EQ(events, 1) << "an item that does not exist is no choice";
  box.setItemIndex(7);
  EXPECT_EQ(box.itemIndex(), -1);
}

// The 150 from the user is clamped to the range's 100, which is a real change, so it is reported.
TEST(TrackBar, RaisesChangeOnEveryRealChangeOnly) {
  Form form("f");
  auto& bar = form.add<TrackBar>("Bar");
  bar.setRange(0, 100);
  std::vector<int> seen;
  bar.OnChange = [&](TrackBar& b) { seen.push_back(b.position()); };
  bar.setPosition(20);   // program-made: still an event
  bar.setPosition(20);   // no change: no event
  bar.userSetPosition(150);  // clamped
  EXPECT_EQ(seen, (std::vector<int>{20, 100}));
}

TEST(Edit, KeyFilterCanSwallowKeys) {
  Form form("f");
  auto& edit = form.add<Edit>("E");
  // Setting key to 0 swallows it, so 'a' neither enters the text nor counts as a change; backspace
  // removes the last character.
  edit.OnKeyPress = [](Edit&, char& key) { if ((key < '0' || key > '9') && key != '\b') key = 0; };
  int changes = 0;
  edit.OnChange = [&](Edit&) { ++changes; };
  for (char c : std::string("1a2")) edit.userKeyPress(c);
  EXPECT_EQ(edit.text(), "12");
  EXPECT_EQ(changes, 2);
  edit.userKeyPress('\b');
  EXPECT_EQ(edit.text(), "1");
}

TEST(DisabledControls, IgnoreTheUser) {
  Form form("f");
  auto& button = form.add<Button>("B");
  int clicks = 0;
  button.OnClick = [&](Control&) { ++clicks; };
  button.setEnabled(false);
  button.userClick();
  EXPECT_EQ(clicks, 0);
}

TEST(Memo, DropsTheOldestLinesPastItsCap) {
  Form form("f");
  auto& memo = form.add<Memo>("Log");
  // With a cap of 3, adding 0 to 4 keeps the newest three.
  memo.setMaxLines(3);
  for (int i = 0; i < 5; ++i) memo.addLine(std::to_string(i));
  EXPECT_EQ(memo.lines(), (std::deque<std::string>{"2", "3", "4"}));
}

TEST(VirtualScheduler, FiresDueTicksInTimeOrder) {
  VirtualScheduler clock;
  std::vector<std::string> log;
  Timer fast(clock, 20), slow(clock, 50);
  fast.OnTimer = [&] { log.push_back("20@" + std::to_string(clock.nowMs())); };
  slow.OnTimer = [&] { log.push_back("50@" + std::to_string(clock.nowMs())); };
  fast.setEnabled(true);
  slow.setEnabled(true);
  clock.advance(100);
  // At 100 ms both timers are due, and the fast one fires first.
  EXPECT_EQ(log, (std::vector<std::string>{"20@20", "20@40", "50@50", "20@60", "20@80", "20@100", "50@100"}));
  EXPECT_EQ(clock.nowMs(), 100);
}

// Disabling from inside its own tick stops the timer. Re-enabling at 5300 ms makes it due at 6300
// ms, not on the old 1000 ms phase.
TEST(Timer, StopsFromItsOwnTickAndRestartsItsPeriodOnReenable) {
  VirtualScheduler clock;
  Timer t(clock, 1000);
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; t.setEnabled(false); };
  t.setEnabled(true);
  clock.advance(5000);
  EXPECT_EQ(ticks, 1);
  clock.advance(300);
  t.setEnabled(true);  // due again 1000 ms from now, not at the old phase
  clock.advance(999);
  EXPECT_EQ(ticks, 1);
  clock.advance(1);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(clock.activeTimers(), 0u);
}

// Answers are consumed in order; once the script is empty, ask returns Yes, and every question is
// recorded in shown.
TEST(ScriptedDialogs, AnswersFromTheScriptAndRecords) {
  ScriptedDialogs dialogs;
  dialogs.answers = {DialogAnswer::No};
  EXPECT_FALSE(dialogs.ask("Confirm", "Sure?"));
  EXPECT_TRUE(dialogs.ask("Confirm", "Again?")) << "an empty script answers Yes";
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "Sure?");
}

}  // namespace
